/* Every platform header must compile as C: the ABI is a C ABI. */
#include "AISuites.h"

int main(void) {
  SPMessageData head;
  head.SPCheck = kSPValidSPMessageData;
  return head.SPCheck == kSPValidSPMessageData ? 0 : 1;
}
