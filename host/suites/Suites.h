// Registration of the suite families of this room. Each is handed what its
// functions work on and keeps it for them, since C function pointers carry
// no context.
#pragma once

#include "../loader/Loader.h"

namespace host {

class DialogManager;
class FileSystem;
class Filters;
class Menus;
class Notifiers;
namespace doc {
class Documents;
}

void registerSPSuites(SuiteRegistry&, Loader&);  // SP Access, SP Blocks
// MdMemory, Runtime (answering with the version as it stands), User.
void registerCoreSuites(SuiteRegistry&, Loader&, const int& majorVersion, DialogManager&,
                        FileSystem&);
void registerMenuSuite(SuiteRegistry&, Menus&);
void registerADMSuites(SuiteRegistry&, Loader&, DialogManager&, FileSystem&);
void registerNotifierSuites(SuiteRegistry&, Notifiers&);  // AI Notifier and AI Context
void registerFilterSuite(SuiteRegistry&, Loader&, Filters&);
// Art, Group, Path, Path Style, Tag, Matching Art, Text Frame, Layer,
// Document and Document View.
void registerDocumentSuites(SuiteRegistry&, Loader&, doc::Documents&);
// Every suite of the plug-ins' tables that no family publishes gets an empty
// table, so that it can be acquired.
void registerEmptySuites(SuiteRegistry&);

}  // namespace host
