// The File Path suite and the File Manager calls, handed the host's files and
// the loader that tells the user what failed.
#pragma once

#include "../loader/Loader.h"

namespace host {

class FileSystem;

void registerFilePathSuite(SuiteRegistry&, Loader&, FileSystem&);

}  // namespace host
