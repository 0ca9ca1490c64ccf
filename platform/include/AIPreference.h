/* "AI Preference Suite" v1004: values kept between host sessions, addressed by
 * a section (prefix) and a key (suffix). */
#ifndef QUENNET_AIPREFERENCE_H
#define QUENNET_AIPREFERENCE_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 1004

typedef struct AIPoint {
  ASInt32 v, h;
} AIPoint;

/* Every getter leaves *value untouched and returns kHostNoSuchKeyErr when the
 * key is missing or holds another type: callers preset their default. Every
 * setter writes the preferences file before it returns. */
typedef struct AIPreferenceSuite {
  ASErr (*GetBooleanPreference)(const char* prefix, const char* suffix, ASBoolean* value);
  ASErr (*PutBooleanPreference)(const char* prefix, const char* suffix, ASBoolean value);
  ASErr (*GetIntegerPreference)(const char* prefix, const char* suffix, ASInt32* value);
  ASErr (*PutIntegerPreference)(const char* prefix, const char* suffix, ASInt32 value);
  ASErr (*GetRealPreference)(const char* prefix, const char* suffix, double* value);
  ASErr (*PutRealPreference)(const char* prefix, const char* suffix, double value);
  /* Copies at most size - 1 bytes and a zero. */
  ASErr (*GetStringPreference)(const char* prefix, const char* suffix, char* value, ASInt32 size);
  ASErr (*PutStringPreference)(const char* prefix, const char* suffix, const char* value);
  ASErr (*GetPointPreference)(const char* prefix, const char* suffix, AIPoint* value);
  ASErr (*PutPointPreference)(const char* prefix, const char* suffix, const AIPoint* value);
} AIPreferenceSuite;

#ifdef __cplusplus
}
#endif

#endif
