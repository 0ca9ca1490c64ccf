// The information line of every filter of the family, the ISBN filter's too.
#include "AutoEdit.h"
#include "JanFamilyJob.h"

ASErr JanInfoLine(AIReal kakudai, AIReal hosei, char* line) {
  char k[kTagBufferSize];
  char h[kTagBufferSize];
  ASErr error = RealToText(kakudai, k);
  if (!error) error = RealToText(hosei, h);
  if (error) return error;
  MakeJanInfo(k, h, line);
  return kNoErr;
}
