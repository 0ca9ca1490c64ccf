/*
 * Carries out the Carbon-style File Manager calls by passing each one to the AI File Path suite
 * held in sAIFilePath. Every call first checks ready(); the three optional entries,
 * ExchangeObjects, OpenReplacementFork and DiscardFork, are also tested one by one. Each host
 * result goes through os() before it is returned. Each Unicode name length goes through count()
 * before it reaches the host, because the host takes an ASInt32.
 */
#include "Files.h"

#include <limits>

#include "SuiteGlobals.h"

namespace {

// Zero and negative codes within OSErr's range pass unchanged. A positive code, or a negative one
// below OSErr's minimum, becomes kFSIOErr.
OSErr os(ASErr e) {
  if (e >= std::numeric_limits<OSErr>::min() && e <= 0) return static_cast<OSErr>(e);
  return kFSIOErr;
}

// CloseFork is the only required entry tested here. The other required entries are called without
// their own test.
bool ready() { return sAIFilePath && sAIFilePath->CloseFork; }

// A length too large for ASInt32 becomes -1 rather than a wrapped value. For example, 3000000000
// gives -1 and 12 gives 12.
ASInt32 count(UniCharCount n) {
  return n > static_cast<UniCharCount>(std::numeric_limits<ASInt32>::max())
             ? -1
             : static_cast<ASInt32>(n);
}

}  // namespace

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef) {
  return ready() ? os(sAIFilePath->MakeRefFromSpec(source, newRef)) : kFSIOErr;
}

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding, FSRef* newRef) {
  return ready() ? os(sAIFilePath->MakeRefUnicode(parentRef, count(nameLength), name, newRef))
                 : kFSIOErr;
}

OSErr FSDeleteObject(const FSRef* ref) {
  return ready() ? os(sAIFilePath->DeleteObject(ref)) : kFSIOErr;
}

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap, const void*, FSRef* newRef, FSSpec* newSpec) {
  if (!ready()) return kFSIOErr;
  // This returns before the host is called, so no file is created when a spec is asked for.
  if (newSpec) return kFSParamErr;  // no file spec is made for a new file
  return os(sAIFilePath->CreateFileUnicode(parentRef, count(nameLength), name, newRef));
}

OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name, TextEncoding,
                      FSRef* newRef) {
  return ready() ? os(sAIFilePath->RenameUnicode(ref, count(nameLength), name, newRef)) : kFSIOErr;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                 int8_t permissions, FSIORefNum* forkRefNum) {
  return ready() ? os(sAIFilePath->OpenFork(ref, count(forkNameLength), forkName, permissions,
                                            forkRefNum))
                 : kFSIOErr;
}

OSErr FSReadFork(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset,
                 ByteCount requestCount, void* buffer, ByteCount* actualCount) {
  if (!ready()) return kFSIOErr;
  // The host reports into a uint32_t, which is then widened into the caller's ByteCount. The count
  // is stored even when e is an error, so a partial read is still reported, and actualCount may be
  // null.
  uint32_t actual = 0;
  OSErr e = os(sAIFilePath->ReadFork(forkRefNum, positionMode, positionOffset, requestCount, buffer,
                                     &actual));
  if (actualCount) *actualCount = actual;
  return e;
}

OSErr FSWriteFork(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset,
                  ByteCount requestCount, const void* buffer, ByteCount* actualCount) {
  if (!ready()) return kFSIOErr;
  uint32_t actual = 0;
  OSErr e = os(sAIFilePath->WriteFork(forkRefNum, positionMode, positionOffset, requestCount,
                                      buffer, &actual));
  if (actualCount) *actualCount = actual;
  return e;
}

OSErr FSCloseFork(FSIORefNum forkRefNum) {
  return ready() ? os(sAIFilePath->CloseFork(forkRefNum)) : kFSIOErr;
}

OSErr FSExchangeObjects(const FSRef* ref1, const FSRef* ref2) {
  // When the host leaves this optional entry empty, the call fails with kFSIOErr instead of
  // calling through null.
  return ready() && sAIFilePath->ExchangeObjects ? os(sAIFilePath->ExchangeObjects(ref1, ref2))
                                                 : kFSIOErr;
}

OSErr FSOpenReplacementFork(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                            FSIORefNum* forkRefNum) {
  return ready() && sAIFilePath->OpenReplacementFork
             ? os(sAIFilePath->OpenReplacementFork(parentRef, count(nameLength), name, forkRefNum))
             : kFSIOErr;
}

OSErr FSDiscardFork(FSIORefNum forkRefNum) {
  return ready() && sAIFilePath->DiscardFork ? os(sAIFilePath->DiscardFork(forkRefNum)) : kFSIOErr;
}
