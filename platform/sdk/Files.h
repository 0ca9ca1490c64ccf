// The Carbon File Manager calls the plug-ins make, over the host's AI File
// Path suite. Codes are the File Manager's (AIFilePath.h); a host code that
// does not fit an OSErr (an injected failure, say) comes back as kFSIOErr.
#pragma once

#include "AIFilePath.h"

typedef uint16_t UniChar;
typedef uint32_t UniCharCount;
typedef uint32_t TextEncoding;
typedef uint32_t FSCatalogInfoBitmap;
typedef uint32_t ByteCount;

#define kTextEncodingUnknown 0xFFFF
#define kFSCatInfoNone 0

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);
OSErr FSDeleteObject(const FSRef* ref);
// The catalog information is not kept; pass kFSCatInfoNone and null.
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const void* catalogInfo, FSRef* newRef,
                          FSSpec* newSpec);
OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name,
                      TextEncoding textEncodingHint, FSRef* newRef);
// The data fork has the empty name: forkNameLength 0.
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                 int8_t permissions, FSIORefNum* forkRefNum);
OSErr FSReadFork(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset,
                 ByteCount requestCount, void* buffer, ByteCount* actualCount);
OSErr FSWriteFork(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset,
                  ByteCount requestCount, const void* buffer, ByteCount* actualCount);
OSErr FSCloseFork(FSIORefNum forkRefNum);
// Swaps the contents of two files (the safe way to replace one).
OSErr FSExchangeObjects(const FSRef* ref1, const FSRef* ref2);
// The safe way to write a file whole: a fork that replaces the named file
// when FSCloseFork closes it, and is dropped by FSDiscardFork.
OSErr FSOpenReplacementFork(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                            FSIORefNum* forkRefNum);
OSErr FSDiscardFork(FSIORefNum forkRefNum);
