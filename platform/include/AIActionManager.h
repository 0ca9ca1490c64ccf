/* "AI Action Manager Suite" v1003: action events, their parameters, recording
 * and playback. */
#ifndef QUENNET_AIACTIONMANAGER_H
#define QUENNET_AIACTIONMANAGER_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIActionManagerSuite "AI Action Manager Suite"
#define kAIActionManagerSuiteVersion 1003

typedef struct _AIActionParamType* AIActionParamTypeRef;
typedef uint32_t ActionParamKeyID;  /* 'aa01' = 0x61613031 */
typedef uint32_t ActionParamTypeID; /* one of the type ids below */
typedef void* AIActionUserData;
typedef ASErr (*AIActionCallbackProc)(void* message);

#define actionTypeReal AS_HOST_CODE('r', 'e', 'a', 'l')    /* 32-bit float */
#define actionTypeBool AS_HOST_CODE('b', 'o', 'o', 'l')    /* one byte, 0 or 1 */
#define actionTypeInteger AS_HOST_CODE('l', 'o', 'n', 'g') /* 32-bit integer */
#define actionTypeString AS_HOST_CODE('s', 't', 'r', 'n')  /* zero-terminated platform bytes */

typedef enum ActionDialogStatus {
  kDialogNone = 0,
  kDialogOn = 1,
  kDialogPartialOn = 2,
  kDialogOff = 3,
} ActionDialogStatus;

typedef struct AIActionManagerSuite {
  /* A new, empty parameter type; *type may come back null with 0. */
  ASErr (*AINewActionParamType)(AIActionParamTypeRef* type);
  ASErr (*AIDeleteActionParamType)(AIActionParamTypeRef type);
  /* Adds a key to the type, in order. name is its display name. */
  ASErr (*AIActionSetTypeKey)(AIActionParamTypeRef type, ActionParamKeyID key, const char* name,
                              ActionParamTypeID typeID, ASBoolean show);
  /* Makes eventName playable by anyone; playing it sends "Action Manager"/
   * "Do Action" to plugin. The host keeps its own copy of the type.
   * kHostBadParameterErr when the name is registered already. */
  ASErr (*RegisterActionEvent)(const char* eventName, const char* localizedName, ASInt32 version,
                               ASInt32 flag, AIActionCallbackProc callback, SPPluginRef plugin,
                               AIActionUserData userData, AIActionParamTypeRef parameters);
  /* True while the host records an action. */
  ASBoolean (*InRecordMode)(void);
  /* A new, empty parameter value; *value may come back null with 0. */
  ASErr (*AINewActionParamValue)(AIActionParamValueRef* value);
  ASErr (*AIDeleteActionParamValue)(AIActionParamValueRef value);
  /* Getters fail with kHostNoSuchKeyErr for an absent key and kHostWrongTypeErr
   * for a key of another type, leaving *value untouched. */
  ASErr (*AIActionGetReal)(AIActionParamValueRef value, ActionParamKeyID key, AIReal* v);
  ASErr (*AIActionSetReal)(AIActionParamValueRef value, ActionParamKeyID key, AIReal v);
  ASErr (*AIActionGetBoolean)(AIActionParamValueRef value, ActionParamKeyID key, ASBoolean* v);
  ASErr (*AIActionSetBoolean)(AIActionParamValueRef value, ActionParamKeyID key, ASBoolean v);
  ASErr (*AIActionGetInteger)(AIActionParamValueRef value, ActionParamKeyID key, ASInt32* v);
  ASErr (*AIActionSetInteger)(AIActionParamValueRef value, ActionParamKeyID key, ASInt32 v);
  /* Copies at most bufferSize - 1 bytes and a zero. */
  ASErr (*AIActionGetString)(AIActionParamValueRef value, ActionParamKeyID key, char* buffer,
                             ASInt32 bufferSize);
  ASErr (*AIActionSetString)(AIActionParamValueRef value, ActionParamKeyID key, const char* v);
  /* Appends the event with a copy of the value to the action being recorded;
   * does nothing when the host is not recording. */
  ASErr (*RecordActionEvent)(const char* eventName, ActionDialogStatus dialogStatus,
                             AIActionParamValueRef parameters);
  /* Plays the event now, synchronously, and returns the code of the plug-in
   * that handles it. kDialogOn asks it to show its dialog first.
   * kHostNoSuchEventErr for an unregistered name. */
  ASErr (*PlayActionEvent)(const char* eventName, ActionDialogStatus dialogStatus,
                           AIActionParamValueRef parameters);
} AIActionManagerSuite;

#ifdef __cplusplus
}
#endif

#endif
