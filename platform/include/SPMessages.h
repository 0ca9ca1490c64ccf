/* The entry point and the message records the host hands to it. */
#ifndef QUENNET_SPMESSAGES_H
#define QUENNET_SPMESSAGES_H

#include "ASTypes.h"
#include "SPBasic.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPPlugin* SPPluginRef; /* the host's record of one loaded module */

typedef struct _AIMenuItem* AIMenuItemHandle;
typedef struct _AIFilter* AIFilterHandle;
typedef struct _AINotifier* AINotifierHandle;
typedef struct _AIActionParamValue* AIActionParamValueRef;
typedef void** AIMdMemoryHandle; /* a pointer to the pointer to the block */

#define kSPValidSPMessageData 0x5350434B /* 'SPCK' */

/* Head of every message. */
typedef struct SPMessageData {
  ASInt32 SPCheck;           /* kSPValidSPMessageData */
  SPPluginRef self;          /* the receiving plug-in */
  void* globals;             /* plug-in's globals: read on Reload, written on Unload/Shutdown */
  const SPBasicSuite* basic; /* valid for the duration of the call */
} SPMessageData;

typedef struct SPInterfaceMessage {
  SPMessageData d;
} SPInterfaceMessage;

typedef struct SPAccessMessage {
  SPMessageData d;
} SPAccessMessage;

typedef struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem; /* the item chosen or to update */
} AIMenuMessage;

typedef struct AIFilterMessage {
  SPMessageData d;
  AIFilterHandle filter; /* null when a plug-in builds the message itself (playback) */
  /* The filter's parameter block. The host keeps whatever handle the plug-in
   * leaves here, per filter, and hands it back in later messages of that filter. */
  AIMdMemoryHandle parameters;
} AIFilterMessage;

typedef struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier; /* the subscription that fired */
  const char* type;          /* its notifier type name */
  void* notifyData;
} AINotifierMessage;

typedef struct DoActionMessage {
  SPMessageData d;
  ASBoolean showDialog;        /* ask the user for parameters first */
  AIActionParamValueRef param; /* the played keys; owned by the host */
} DoActionMessage;

/* Caller and selector strings. */
#define kSPAccessCaller "SP Access"
#define kSPAccessUnloadSelector "Unload"
#define kSPAccessReloadSelector "Reload"
#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceAboutSelector "About"
#define kSPInterfaceShutdownSelector "Shutdown"
#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"
#define kCallerAIFilter "AI Filter"
#define kSelectorAIGetFilterParameters "AI Get Parameters"
#define kSelectorAIGoFilter "AI Go"
#define kActionCaller "Action Manager"
#define kDoActionSelector "Do Action"
#define kCallerAINotify "AI Notifier"
#define kSelectorAINotify "AI Notify"

/* The one symbol every plug-in module exports. */
#define kPluginMainSymbol "PluginMain"
typedef ASErr (*SPPluginMainProc)(const char* caller, const char* selector, void* message);

#ifdef __cplusplus
}
#endif

#endif
