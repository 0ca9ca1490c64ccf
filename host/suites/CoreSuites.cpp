// SP Access, SP Blocks, AI MdMemory, AI Runtime and AI User.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "AIMdMemory.h"
#include "AIRuntime.h"
#include "AIUser.h"
#include "SPAccess.h"
#include "SPBlocks.h"
#include "Suites.h"
#include "../loader/Guard.h"
#include "../loader/Loader.h"
#include "../dialogs/DialogManager.h"
#include "../files/FileSystem.h"
#include "../text/Encoding.h"

namespace host {
namespace {

// Set by registerSPSuites and registerCoreSuites, which both store the loader they are given.
Loader* gLoader = nullptr;
// The caller's int is read on each GetAppMajorVersion call, so a change to it after registration
// is what plug-ins see.
const int* gMajorVersion = nullptr;
DialogManager* gDialogs = nullptr;
FileSystem* gFiles = nullptr;

Loader& H() { return registered(gLoader); }

// --- SP Access ---------------------------------------------------------------

// A reference names the plug-in it holds: a plug-in that never releases it
// (the memo palette holds itself until the host quits) strands no memory.
SPPlugin* heldPlugin(SPAccessRef access) {
  // A linear scan over the loader's plug-ins. An access ref is the plug-in's own address and
  // resolves only while that plug-in is in the loader's list.
  for (SPPlugin* p : H().plugins())
    if (reinterpret_cast<SPAccessRef>(p) == access) return p;
  return nullptr;
}

ASErr AcquirePlugin(SPPluginRef plugin, SPAccessRef* access) {
  return guarded(kSPAccessSuite, "AcquirePlugin", [&] {
    if (!plugin || !access || !heldPlugin(reinterpret_cast<SPAccessRef>(plugin)))
      return kHostBadParameterErr;
    // accessRefs counts outstanding acquisitions, and ReleasePlugin counts them back down.
    ++plugin->accessRefs;
    *access = reinterpret_cast<SPAccessRef>(plugin);
    return kNoErr;
  });
}
ASErr ReleasePlugin(SPAccessRef access) {
  return guarded(kSPAccessSuite, "ReleasePlugin", [&] {
    SPPlugin* p = heldPlugin(access);
    // Releasing more often than acquiring is refused, so the count does not go below 0.
    if (!p || p->accessRefs <= 0) return kHostBadParameterErr;
    --p->accessRefs;
    return kNoErr;
  });
}
const SPAccessSuite kAccess = {AcquirePlugin, ReleasePlugin};

// --- SP Blocks ---------------------------------------------------------------

ASErr BlocksAllocate(size_t size, const char*, void** block) {
  // Blocks come from the loader's memory, the same store that BlocksFree gives them back to.
  return guarded(kSPBlocksSuite, "AllocateBlock", [&] {
    if (!block) return kHostBadParameterErr;
    *block = H().memory().allocateBlock(size);
    return kNoErr;
  });
}
ASErr BlocksFree(void* block) {
  return guarded(kSPBlocksSuite, "FreeBlock", [&] { return H().memory().freeBlock(block); });
}
const SPBlocksSuite kBlocks = {BlocksAllocate, BlocksFree};

// --- AI MdMemory -------------------------------------------------------------

ASErr NewHandle(size_t size, AIMdMemoryHandle* handle) {
  // Handles share the loader's memory with blocks. Dispose, size and resize return the memory
  // manager's own codes unchanged.
  return guarded(kAIMdMemorySuite, "MdMemoryNewHandle", [&] {
    if (!handle) return kHostBadParameterErr;
    *handle = H().memory().newHandle(size);
    return kNoErr;
  });
}
ASErr DisposeHandle(AIMdMemoryHandle handle) {
  return guarded(kAIMdMemorySuite, "MdMemoryDisposeHandle",
                 [&] { return H().memory().disposeHandle(handle); });
}
ASErr GetSize(AIMdMemoryHandle handle, size_t* size) {
  return guarded(kAIMdMemorySuite, "MdMemoryGetSize",
                 [&] { return H().memory().handleSize(handle, size); });
}
ASErr Resize(AIMdMemoryHandle handle, size_t size) {
  return guarded(kAIMdMemorySuite, "MdMemoryResize",
                 [&] { return H().memory().resizeHandle(handle, size); });
}
const AIMdMemorySuite kMdMemory = {NewHandle, DisposeHandle, GetSize, Resize};

// --- AI Runtime --------------------------------------------------------------

ASErr GetAppMajorVersion(ASInt32* major) {
  return guarded(kAIRuntimeSuite, "GetAppMajorVersion", [&] {
    if (!major) return kHostBadParameterErr;
    *major = registered(gMajorVersion);
    return kNoErr;
  });
}
ASErr GetAppName(const char** name) {
  return guarded(kAIRuntimeSuite, "GetAppName", [&] {
    // The name is a string literal, so the pointer handed out stays valid for the life of the
    // program.
    if (!name) return kHostBadParameterErr;
    *name = "Quennet host";
    return kNoErr;
  });
}
const AIRuntimeSuite kRuntime = {GetAppMajorVersion, GetAppName};

// --- AI User -----------------------------------------------------------------

// The text of one value at one precision, kept for the next call: the
// filters write the same dialog values into every barcode's information line.
struct RealText {
  // A slot holds nothing until the first value is written to it.
  bool used = false;
  // The float's bit pattern is the key, so 0 and -0 are distinct entries.
  uint32_t bits = 0;
  ASInt16 precision = 0;
  // Length byte, then characters, exactly as RealToString writes its output.
  unsigned char text[64] = {};
};

ASErr RealToString(AIReal value, ASInt16 precision, unsigned char* text) {
  return guarded(kAIUserSuite, "AIRealToString", [&] {
    // The output is a length byte followed by the characters, with no terminator. Precision runs
    // from 0 to 10 places.
    if (!text || precision < 0 || precision > 10) return kHostBadParameterErr;
    // Eight slots per thread, so no locking is needed. A value landing on a used slot replaces
    // what was there.
    thread_local std::array<RealText, 8> recent;
    // The top three bits of the product choose one of the 8 slots. Value 0 (bits 0) at precision 2
    // gives (0 + 2) × 2654435761, which is 1013904226 modulo 2^32, and its top three bits select
    // slot 1.
    const auto bits = std::bit_cast<uint32_t>(value);
    // Mixed bits pick the place: a few plain values (0, 250) share their low bits.
    RealText& slot = recent[((bits + static_cast<uint32_t>(precision)) * 2654435761u) >> 29];
    if (slot.used && slot.bits == bits && slot.precision == precision) {
      // Copies the length byte plus that many characters.
      std::memcpy(text, slot.text, slot.text[0] + 1u);
      return kNoErr;
    }
    char buf[64];
    if (!std::isfinite(value)) {
      std::snprintf(buf, sizeof buf, "%s",
                    std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"));
    } else {
      std::snprintf(buf, sizeof buf, "%.*f", precision, static_cast<double>(value));
      std::string s = buf;
      // Trailing zeros are cut only when there is a point. 2.50 at precision 2 becomes "2.5", and
      // 2 at precision 1 goes from "2.0" to "2". 250 at precision 0 has no point, so it stays
      // "250" and does not become "25".
      if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
      }
      // A small negative that rounds to zero, such as -0.001 at precision 2, prints "-0.00", is
      // trimmed to "-0", and is given out as "0".
      if (s == "-0") s = "0";
      std::snprintf(buf, sizeof buf, "%s", s.c_str());
    }
    // buf holds 64 bytes, so n is at most 63 and fits in both the length byte and slot.text.
    size_t n = std::strlen(buf);
    text[0] = static_cast<unsigned char>(n);
    std::memcpy(text + 1, buf, n);
    slot.used = true;
    slot.bits = bits;
    slot.precision = precision;
    std::memcpy(slot.text, text, n + 1);
    return kNoErr;
  });
}

ASErr StringToReal(const unsigned char* text, AIReal* value) {
  return guarded(kAIUserSuite, "StringToAIReal", [&] {
    if (!text || !value) return kHostBadParameterErr;
    // The length byte gives the character count, so the text needs no terminator.
    std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
    size_t i = 0;
    // Accepted forms are an optional sign, digits, and an optional point followed by more digits,
    // with at least one digit in all. "+.5" and "5." pass; ".", "1e3" and " 5" are refused.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
      ++i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // strtod only runs on text that already passed the check, and its double is narrowed to
    // AIReal.
    if (digits == 0 || i != s.size()) return kHostBadParameterErr;
    *value = static_cast<AIReal>(std::strtod(s.c_str(), nullptr));
    return kNoErr;
  });
}
ASErr GetDirectoryDialog(const char* title, ASUnicode* path, ASInt32 capacity, ASInt32* length) {
  return guarded(kAIUserSuite, "GetDirectoryDialog", [&] {
    // Cancel gives kCanceledErr. length is written before capacity is checked, so a call with too
    // small a buffer still learns how many UTF-16 units it needs. The path is not terminated.
    if (!length) return kHostBadParameterErr;
    auto chosen = registered(gDialogs).fileDialog(DialogManager::FileDialog::Folder,
                                                  text::readableSjis(title ? title : ""));
    if (!chosen) return kCanceledErr;
    // The chosen folder is normalised by the file system, then converted from UTF-8 to UTF-16.
    std::u16string p = text::utf8ToUtf16(registered(gFiles).normal(*chosen).string());
    *length = static_cast<ASInt32>(p.size());
    if (!path || capacity < *length) return kHostBadParameterErr;
    std::memcpy(path, p.data(), p.size() * sizeof(ASUnicode));
    return kNoErr;
  });
}

const AIUserSuite kUser = {RealToString, StringToReal, GetDirectoryDialog};

}  // namespace

// Only the loader is stored, which is all the access and blocks suites use.
void registerSPSuites(SuiteRegistry& r, Loader& loader) {
  gLoader = &loader;
  r.add(kSPAccessSuite, kSPAccessSuiteVersion, &kAccess);
  r.add(kSPBlocksSuite, kSPBlocksSuiteVersion, &kBlocks);
}

void registerCoreSuites(SuiteRegistry& r, Loader& loader, const int& majorVersion,
                        DialogManager& dialogs, FileSystem& files) {
  gLoader = &loader;
  gMajorVersion = &majorVersion;
  gDialogs = &dialogs;
  gFiles = &files;
  r.add(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kMdMemory);
  r.add(kAIRuntimeSuite, kAIRuntimeSuiteVersion, &kRuntime);
  r.add(kAIUserSuite, kAIUserSuiteVersion, &kUser);
  // The same table goes in a second time under the other AI User version, so a plug-in asking for
  // either version gets identical functions.
  r.add(kAIUserSuite, kAIUserSuiteVersion6, &kUser);
}

}  // namespace host
