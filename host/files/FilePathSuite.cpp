// "AI File Path Suite": file specs, references and forks over the host's
// file system.
#include <algorithm>
#include <cstring>

#include "FilePathSuite.h"
#include "AtomicFile.h"
#include "FileSystem.h"
#include "../loader/Guard.h"
#include "../text/Encoding.h"

namespace host {
namespace {

constexpr const char* kSuite = kAIFilePathSuite;

Loader* gLoader = nullptr;
FileSystem* gFiles = nullptr;

Loader& loader() { return registered(gLoader); }
FileSystem& files() { return registered(gFiles); }

std::u16string units(const ASUnicode* text, ASInt32 length) {
  if (length < 0 || (length > 0 && !text)) throw HostError(kFSParamErr, "bad text");
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
}

template <class T>
T& out(T* p) {
  if (!p) throw HostError(kFSParamErr, "null argument");
  return *p;
}

ASErr Reserved() { return kHostBadParameterErr; }

// The plug-in only passes a code on: the host says what was wrong with the
// file, as a user would read it in the system's alert.
ASErr told(ASErr code, const std::string& what) {
  loader().record({"host", "", kCannotWriteTheFile, {what}});
  return code;
}

ASErr PathFromSpec(const SPPlatformFileSpecification* spec, ASUnicode* path, ASInt32 capacity,
                   ASInt32* length) {
  return guarded(kSuite, "PathFromSpec", [&] {
    std::u16string p = text::utf8ToUtf16(
        files().pathOf(out(const_cast<SPPlatformFileSpecification*>(spec))).string());
    out(length) = static_cast<ASInt32>(p.size());
    if (!path) return kNoErr;
    if (capacity < static_cast<ASInt32>(p.size())) return kHostBadParameterErr;
    std::memcpy(path, p.data(), p.size() * sizeof(ASUnicode));
    return kNoErr;
  });
}

ASErr SpecFromPath(const ASUnicode* path, ASInt32 length, SPPlatformFileSpecification* spec) {
  return guarded(kSuite, "SpecFromPath", [&] {
    try {
      out(spec) = files().specOf(text::utf16ToUtf8(units(path, length)));
    } catch (const HostError& e) {
      // A file spec holds a platform (Shift-JIS) name: the plug-in only
      // learns that there is none, and then cannot find the file or folder.
      if (e.code != kFSBadNameErr) throw;
      loader().record({"host", "", "Cannot name the file", {e.what()}});
      return e.code;
    }
    return kNoErr;
  });
}

ASErr RefFromPath(const ASUnicode* path, ASInt32 length, FSRef* ref) {
  return guarded(kSuite, "RefFromPath", [&] {
    out(ref) = files().refOf(text::utf16ToUtf8(units(path, length)));
    return kNoErr;
  });
}

ASErr MakeRefFromSpec(const SPPlatformFileSpecification* spec, FSRef* ref) {
  return guarded(kSuite, "MakeRefFromSpec", [&] {
    out(ref) = files().refOf(files().pathOf(out(const_cast<SPPlatformFileSpecification*>(spec))));
    return kNoErr;
  });
}

ASErr MakeRefUnicode(const FSRef* parent, ASInt32 nameLength, const ASUnicode* name, FSRef* ref) {
  return guarded(kSuite, "MakeRefUnicode", [&] {
    out(ref) =
        files().refOf(files().child(out(const_cast<FSRef*>(parent)), units(name, nameLength)));
    return kNoErr;
  });
}

ASErr DeleteObject(const FSRef* ref) {
  return guarded(kSuite, "DeleteObject", [&] {
    files().remove(out(const_cast<FSRef*>(ref)));
    return kNoErr;
  });
}

ASErr CreateFileUnicode(const FSRef* parent, ASInt32 nameLength, const ASUnicode* name,
                        FSRef* ref) {
  return guarded(kSuite, "CreateFileUnicode", [&] {
    try {
      FSRef made = files().createFile(out(const_cast<FSRef*>(parent)), units(name, nameLength));
      if (ref) *ref = made;
    } catch (const HostError& e) {
      return told(e.code, e.what());
    }
    return kNoErr;
  });
}

ASErr RenameUnicode(const FSRef* ref, ASInt32 nameLength, const ASUnicode* name, FSRef* newRef) {
  return guarded(kSuite, "RenameUnicode", [&] {
    FSRef made = files().rename(out(const_cast<FSRef*>(ref)), units(name, nameLength));
    if (newRef) *newRef = made;
    return kNoErr;
  });
}

ASErr OpenFork(const FSRef* ref, ASInt32 forkNameLength, const ASUnicode*, ASInt32 permissions,
               FSIORefNum* fork) {
  return guarded(kSuite, "OpenFork", [&] {
    if (forkNameLength != 0) return kFSNotFoundErr;  // only the data fork exists
    try {
      out(fork) = files().openFork(out(const_cast<FSRef*>(ref)), permissions);
    } catch (const HostError& e) {
      // The plug-in's own message cannot say which file or why.
      loader().record({"host", "", "Cannot open the file", {e.what()}});
      return e.code;
    }
    return kNoErr;
  });
}

ASErr ReadFork(FSIORefNum fork, ASInt32 mode, int64_t offset, uint32_t request, void* buffer,
               uint32_t* actual) {
  return guarded(kSuite, "ReadFork",
                 [&] { return files().readFork(fork, mode, offset, request, buffer, actual); });
}

ASErr WriteFork(FSIORefNum fork, ASInt32 mode, int64_t offset, uint32_t request, const void* buffer,
                uint32_t* actual) {
  return guarded(kSuite, "WriteFork", [&] {
    try {
      files().writeFork(fork, mode, offset, request, buffer, actual);
    } catch (const HostError& e) {
      return told(e.code, e.what());
    }
    return kNoErr;
  });
}

ASErr ExchangeObjects(const FSRef* a, const FSRef* b) {
  return guarded(kSuite, "ExchangeObjects", [&] {
    files().exchange(out(const_cast<FSRef*>(a)), out(const_cast<FSRef*>(b)));
    return kNoErr;
  });
}

ASErr OpenReplacementFork(const FSRef* parent, ASInt32 nameLength, const ASUnicode* name,
                          FSIORefNum* fork) {
  return guarded(kSuite, "OpenReplacementFork", [&] {
    try {
      out(fork) = files().openReplacement(out(const_cast<FSRef*>(parent)), units(name, nameLength));
    } catch (const HostError& e) {
      return told(e.code, e.what());
    }
    return kNoErr;
  });
}

ASErr CloseFork(FSIORefNum fork) {
  return guarded(kSuite, "CloseFork", [&] {
    try {
      files().closeFork(fork);
    } catch (const HostError& e) {
      // Closing is when a replacement is put in place, and when a delayed
      // write shows it failed.
      return told(e.code, e.what());
    }
    return kNoErr;
  });
}

ASErr DiscardFork(FSIORefNum fork) {
  return guarded(kSuite, "DiscardFork", [&] {
    files().discardFork(fork);
    return kNoErr;
  });
}

const AIFilePathSuite kFilePathSuite = {
    Reserved,       PathFromSpec, SpecFromPath,      RefFromPath,     MakeRefFromSpec,
    MakeRefUnicode, DeleteObject, CreateFileUnicode, RenameUnicode,   OpenFork,
    ReadFork,       WriteFork,    CloseFork,         ExchangeObjects, OpenReplacementFork,
    DiscardFork,
};

}  // namespace

void registerFilePathSuite(SuiteRegistry& r, Loader& loader, FileSystem& files) {
  gLoader = &loader;
  gFiles = &files;
  r.add(kAIFilePathSuite, kAIFilePathSuiteVersion, &kFilePathSuite);
}

}  // namespace host
