// The host's files as automatic generation uses them: the information file
// read through the File Manager, paths of the chosen folder and file.
#include "BarAutoFiles.h"

#include "Files.h"
#include "IAIFilePath.h"
#include "Plugin.h"
#include "Guard.h"

// Clears *file before anything else, so a failed open leaves open false and a later CloseInfoFile
// closes nothing.
ASErr OpenInfoFile(const TFileSpec& spec, TInfoFile* file) {
  *file = {};
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != kNoErr) return kOpenErr;
  FSIORefNum fork = 0;
  if (FSOpenFork(&ref, 0, nullptr, fsRdPerm, &fork) != kNoErr) return kSizeErr;
  file->fork = fork;
  file->open = true;
  return kNoErr;
}

ASErr ReadInfoFile(TInfoFile file, unsigned char* buffer, ASInt32 size, ASInt32* count) {
  ByteCount actual = 0;
  // Reading at the mark makes each call continue where the last one stopped; *count is set even
  // when the end is reached, so the final bytes are not lost.
  OSErr error = FSReadFork(file.fork, fsAtMark, 0, static_cast<ByteCount>(size), buffer, &actual);
  *count = static_cast<ASInt32>(actual);
  return error;
}

// Resetting open lets this be called twice without closing the fork again.
void CloseInfoFile(TInfoFile& file) {
  if (file.open) FSCloseFork(file.fork);
  file.open = false;
}

// Reachable only means the spec resolves to an FSRef; the ref itself is discarded.
bool FolderReachable(const TFileSpec& folder) {
  FSRef ref;
  return FSpMakeFSRef(&folder, &ref) == kNoErr;
}

ASErr FolderPath(const TFileSpec& folder, ai::UnicodeString& path) {
  path = ai::FilePath(folder).GetFullPath();
  return kNoErr;
}

ASErr PutFilePath(const char* message, ai::UnicodeString& path) {
  TFileSpec chosen = {};
  if (!sADMBasic->StandardPutFileDialog(message, nullptr, nullptr, &chosen)) return kOpenErr;
  path = ai::FilePath(chosen).GetFullPath();
  return kNoErr;
}

bool ChooseInfoFile(const char* message, TFileSpec& spec) {
  return sADMBasic->StandardGetFileDialog(message, nullptr, nullptr, nullptr, &spec) != 0;
}

bool ChooseFolder(const char* title, TFileSpec& spec) {
  return Guarded([&]() -> ASErr {
           ai::FilePath folder;
           if (ASErr error = ai::GetDirectoryDialog(title, folder)) return error;
           // The spec is written only after the dialog succeeds, so any nonzero result leaves it
           // untouched.
           folder.GetAsSPPlatformFileSpec(spec);
           return kNoErr;
         }) == kNoErr;
}
