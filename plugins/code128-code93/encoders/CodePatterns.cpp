/*
 * Turns a string of module-count digits into alternating bar and space elements, and reads
 * fixed-width decimal groups for code-value input. Both encoders use these two helpers.
 */
#include "CodePatterns.h"

#include <cstdio>
#include <cstring>

void AppendModules(float module, const char* pattern, TDrawBlock* list, int* count, float* total) {
  uint8_t kind = kDrawBlockBar;
  for (const char* p = pattern; *p; ++p) {
    float width = module;
    // Any digit other than 2 to 4, including '1', gives one module.
    switch (*p) {
      case '2':
        width = module + module;
        break;
      case '3':
        width = static_cast<float>(3.0 * module);
        break;
      case '4':
        width = static_cast<float>(4.0 * module);
        break;
      default:
        break;
    }
    list[*count] = TDrawBlock{kind, 0, width};
    ++*count;
    *total += width;
    kind = kind == kDrawBlockBar ? kDrawBlockSpace : kDrawBlockBar;
  }
}

bool ReadCodeGroup(const char* text, long position, int width, int* value) {
  // For any width up to 7, the zeroed buffer ends the copied group, since strncpy adds no zero
  // when it copies width bytes.
  char group[8] = {0};
  // Never past the end of text, whatever the position says.
  std::strncpy(group, text + position, static_cast<size_t>(width));
  return std::sscanf(group, "%d", value) == 1;
}
