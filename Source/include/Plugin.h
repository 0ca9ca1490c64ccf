// The shell's globals, suite table and entry points shared by all deliverables.
#pragma once

#include "AISuites.h"
#include "ErrorCodes.h"
#include "PluginValues.h"
#include "SuiteGlobals.h"

#define kMaxFilters 10

// The string lists and dialogs every deliverable carries.
#define kFilterStringsID 16000
#define kErrorStringsID 16050
#define kActionStringsID 16200
#define kAboutDialogID 16050
#define kErrorDialogID 16051
#define kParameterDialogID 16100

// The notifiers a palette subscribes to.
#define kPaletteNotifierCount 5

struct TPluginGlobals {
  AIMenuItemHandle aboutPluginMenu;
  AIFilterHandle filterHandle[kMaxFilters];
  // A palette deliverable's: its menu item, the palette, its hold on itself
  // and its notifiers.
  AIMenuItemHandle paletteMenu;
  ADMDialogRef palette;
  SPAccessRef access;
  AINotifierHandle notifiers[kPaletteNotifierCount];
};

struct ImportSuites {
  const char* name;
  ASInt32 version;
  const void** suite;
};

extern TPluginGlobals* g;
extern ASInt16 gAcquireCount;
extern const ImportSuites* imports;

extern "C" ASErr PluginMain(const char* caller, const char* selector, void* message);

// pluginHandler
ASErr handlePluginCaller(const char* caller, const char* selector, void* message);
ASErr pluginStartup(SPInterfaceMessage* message);
ASErr pluginShutdown(SPInterfaceMessage* message);
ASErr reloadPluginSuiteFunctions(SPAccessMessage* message);
void unloadPluginSuiteFunctions(SPAccessMessage* message);
ASErr CheckAppVersion();

// filterHandler
ASErr addFilters(SPInterfaceMessage* message);
ASErr filterGetParms(AIFilterMessage* message);
ASErr goFilter(AIFilterMessage* message);
ASErr DoAction(DoActionMessage* message);

// shellMain: acquires the deliverable's suite table through sSPBasic as every
// message does (the count is the caller's business).
ASErr acquireSuiteTable();

// reportError
void report_error(SPInterfaceMessage* message, ASErr error);
// A message made where the error arose, shown for the next report of that
// code in place of the string list's; one at a time.
#define kMaxErrorDetail 1024
void SetErrorDetail(ASErr error, const char* text);
// What the next report of that code is about (the text a filter could not
// encode), put before the string list's message; one at a time.
void SetErrorSubject(ASErr error, const char* subject);
// The next report of that code shows nothing: another plug-in's dialog has
// already said it (a filter played by automatic generation).
void SetErrorReported(ASErr error);

// menuHandler
ASErr addMenu(SPInterfaceMessage* message);
ASErr goMenuItem(AIMenuMessage* message);
ASErr updateMenuItem(AIMenuMessage* message);

// About
ASInt32 goAbout(SPInterfaceMessage* message);

// stringUtils
unsigned char* SUctopstr(char* s);
char* SUptocstr(unsigned char* s);
unsigned char* SUpstrcpy(unsigned char* dst, const unsigned char* src);
// Replaces every byte `from` (below 0x80) of the Shift-JIS string by `to`,
// leaving the second bytes of two-byte characters alone; true when it
// replaced any.
bool strrep(char* string, char from, char to);
