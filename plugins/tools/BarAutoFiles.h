// What automatic generation needs of the host's files: reading the barcode
// information file, the output folder's path and the file dialogs.
#pragma once

#include "BarAuto.h"
#include "IAIUnicodeString.h"

struct TInfoFile {
  ASInt16 fork;
  bool open;
};

// kOpenErr when the file cannot be reached, kSizeErr when it cannot be
// opened for reading.
ASErr OpenInfoFile(const TFileSpec& spec, TInfoFile* file);
// Up to size bytes at the mark: 0, or kFSEOFErr once the end is reached
// (with the bytes read before it), or the host's code of a failed read.
ASErr ReadInfoFile(TInfoFile file, unsigned char* buffer, ASInt32 size, ASInt32* count);
void CloseInfoFile(TInfoFile& file);

bool FolderReachable(const TFileSpec& folder);
// The folder's full path. Throws ai::Error.
ASErr FolderPath(const TFileSpec& folder, ai::UnicodeString& path);
// The put-file dialog; kOpenErr when the user cancels.
ASErr PutFilePath(const char* message, ai::UnicodeString& path);

// The dialog's file and folder buttons: true with the choice, false when the
// user cancelled (the file spec is then left alone).
bool ChooseInfoFile(const char* message, TFileSpec& spec);
bool ChooseFolder(const char* title, TFileSpec& spec);
