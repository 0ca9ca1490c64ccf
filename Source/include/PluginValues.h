// What a deliverable supplies to the shared shell: its identity and its
// tables. Every deliverable defines exactly one `gPluginValues`.
#pragma once

#include "ASTypes.h"

// Which suite table the deliverable acquires.
enum TSuiteTable {
  kFilterSuiteTable = 0,  // the symbology filters and information output
  kAutoSuiteTable = 1,    // automatic generation: adds the document suites
  kMemoSuiteTable = 2,    // the memo palette
};

struct TPluginValues {
  const char* pluginName;  // "Quennet_JAN_CS3": also the action event and dialog name
  const char* kindName;    // "JAN": the value of "TB_KIND"; null for the tools
  const char* aboutTitle;  // Shift-JIS bytes
  const char* aboutText;   // Shift-JIS bytes shown in the about box
  TSuiteTable suiteTable;
  const struct TFrontEnd* frontEnd;               // null: the deliverable registers no filter
  const struct TPaletteHooks* palette = nullptr;  // null: the deliverable has no palette
};

extern const TPluginValues gPluginValues;
