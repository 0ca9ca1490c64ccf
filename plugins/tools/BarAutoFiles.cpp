// The host's file side for automatic generation.
#include "BarAutoFiles.h"

#include "Plugin.h"

// Until the host offers its files to the plug-ins, no file can be reached.
ASErr OpenInfoFile(const TFileSpec&, TInfoFile* file) {
  *file = {};
  return kOpenErr;
}
ASErr ReadInfoFile(TInfoFile, unsigned char*, ASInt32, ASInt32* count) {
  *count = 0;
  return kEndOfFileErr;
}
void CloseInfoFile(TInfoFile& file) { file.open = false; }
bool FolderReachable(const TFileSpec&) { return false; }
ASErr FolderPath(const TFileSpec&, ai::UnicodeString&) { return kNoFolderErr; }
ASErr PutFilePath(const char*, ai::UnicodeString&) { return kOpenErr; }
bool ChooseInfoFile(const char*, TFileSpec&) { return false; }
bool ChooseFolder(const char*, TFileSpec&) { return false; }
