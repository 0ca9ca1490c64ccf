/* "AI Unicode String Suite" v1006: the platform encoding, for ai::UnicodeString.
 * Further functions are added at the end of the table as the plug-ins come to
 * call them. */
#ifndef QUENNET_AIUNICODESTRING_H
#define QUENNET_AIUNICODESTRING_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIUnicodeStringSuite "AI Unicode String Suite"
#define kAIUnicodeStringSuiteVersion 1006

typedef struct AIUnicodeStringSuite {
  ASErr (*Reserved)(void); /* placeholder: C has no empty records */
  /* Converts `length` bytes of platform text (Shift-JIS, 0x5C the yen sign)
   * to UTF-16. kHostBadParameterErr, writing nothing, for bytes that are no
   * character of it (the host says which). With a null buffer only *units
   * is set (never more than length); otherwise kHostBadParameterErr, writing
   * nothing, when capacity is below the count. */
  ASErr (*PlatformToUTF16)(const char* text, ASInt32 length, ASUnicode* buffer, ASInt32 capacity,
                           ASInt32* units);
  /* Converts `count` UTF-16 units to platform text; a character outside it
   * becomes '?'. With a null buffer only *length is set (never more than
   * 2 x count); otherwise kHostBadParameterErr, writing nothing, when capacity
   * is below the length. No terminating zero is written. */
  ASErr (*UTF16ToPlatform)(const ASUnicode* units, ASInt32 count, char* buffer, ASInt32 capacity,
                           ASInt32* length);
} AIUnicodeStringSuite;

#ifdef __cplusplus
}
#endif

#endif
