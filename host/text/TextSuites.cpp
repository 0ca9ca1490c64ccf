// AI Font and AI Unicode String, and the registration of every text suite.
#include <map>
#include <memory>

#include "AIFont.h"
#include "AIUnicodeString.h"
#include "Encoding.h"
#include "Layout.h"
#include "TextObjects.h"
#include "TextRanges.h"
#include "TextSuites.h"
#include "../loader/Guard.h"

// A font key names a font of the catalogue; keys live as long as the process,
// like the host's font list they stand for.
struct _AIFontKey {
  std::string postScriptName;
};

namespace host {
namespace {

using namespace host::text;

std::map<std::string, std::unique_ptr<_AIFontKey>>& fontKeys() {
  static std::map<std::string, std::unique_ptr<_AIFontKey>> keys;
  return keys;
}

// --- AI Font -----------------------------------------------------------------

ASErr FindFont(const char* postScriptName, ASInt32 technology, ASInt32 script, ASBoolean substitute,
               AIFontKey* font) {
  return guarded(kAIFontSuite, "FindFont", [&] {
    if (!postScriptName || !font) throw HostError(kHostBadParameterErr, "null argument");
    // Technology, script and substitution do not matter: only an installed
    // font of exactly that name is found.
    if (!FontCatalogue::instance().find(postScriptName))
      throw HostError(kHostNoSuchFontErr,
                      std::string("font \"") + postScriptName + "\" is not installed");
    auto& key = fontKeys()[postScriptName];
    if (!key) key = std::make_unique<_AIFontKey>(_AIFontKey{postScriptName});
    *font = key.get();
    return kNoErr;
  });
}

ASErr FontFromFontKey(AIFontKey font, FontRef* ateFont) {
  return guarded(kAIFontSuite, "FontFromFontKey", [&] {
    if (!font || !ateFont) throw HostError(kHostBadParameterErr, "null argument");
    auto it = fontKeys().find(font->postScriptName);
    if (it == fontKeys().end() || it->second.get() != font)
      throw HostError(kHostBadParameterErr, "unknown font key");
    *ateFont = make(_Font{.postScriptName = font->postScriptName});
    return kNoErr;
  });
}

const AIFontSuite kFont = {FindFont, FontFromFontKey};

// --- AI Unicode String ---------------------------------------------------------

// A text with a character the platform encoding lacks comes back with the code
// the plug-ins give a character they cannot take ("CHAR" as it reads in memory).
constexpr ASErr kNoPlatformFormErr = AS_MEMORY_CODE('C', 'H', 'A', 'R');

ASErr PlatformToUTF16(const char* text, ASInt32 length, ASUnicode* buffer, ASInt32 capacity,
                      ASInt32* units) {
  return guarded(kAIUnicodeStringSuite, "PlatformToUTF16", [&] {
    if (!units || length < 0 || (length > 0 && !text) || (buffer && capacity < 0))
      throw HostError(kHostBadParameterErr, "bad argument");
    const std::string_view bytes(text ? text : "", static_cast<size_t>(length));
    std::u16string s;
    try {
      s = sjisToUtf16(bytes);
    } catch (const EncodingError& e) {
      const std::string what =
          "the text a plug-in reads (\"" + readableSjis(bytes) + "\"): " + e.what();
      noteRefusal(kAIUnicodeStringSuite, "PlatformToUTF16", what.c_str());
      throw HostError(kHostBadParameterErr, what);
    }
    if (buffer) {
      if (s.size() > static_cast<size_t>(capacity))
        throw HostError(kHostBadParameterErr, "buffer too small");
      std::copy(s.begin(), s.end(), buffer);
    }
    *units = static_cast<ASInt32>(s.size());
    return kNoErr;
  });
}

ASErr UTF16ToPlatform(const ASUnicode* units, ASInt32 count, char* buffer, ASInt32 capacity,
                      ASInt32* length) {
  return guarded(kAIUnicodeStringSuite, "UTF16ToPlatform", [&] {
    if (!length || count < 0 || (count > 0 && !units) || (buffer && capacity < 0))
      throw HostError(kHostBadParameterErr, "bad argument");
    std::string s;
    try {
      s = utf16ToSjis(units, static_cast<size_t>(count));
    } catch (const EncodingError& e) {
      // Refused as a character the plug-in cannot take, which every filter
      // already reports for its own characters; the host says which one.
      const std::u16string given(reinterpret_cast<const char16_t*>(units),
                                 static_cast<size_t>(count));
      const std::string whose = given == lastContents() ? "the text frame \"" : "the text \"";
      noteRefusal(kAIUnicodeStringSuite, "UTF16ToPlatform",
                  (whose + utf16ToUtf8(given) + "\": " + e.what()).c_str());
      return kNoPlatformFormErr;
    }
    if (buffer) {
      if (s.size() > static_cast<size_t>(capacity))
        throw HostError(kHostBadParameterErr, "buffer too small");
      std::copy(s.begin(), s.end(), buffer);
    }
    *length = static_cast<ASInt32>(s.size());
    return kNoErr;
  });
}

const AIUnicodeStringSuite kUnicodeString = {nullptr, PlatformToUTF16, UTF16ToPlatform};

}  // namespace

void registerTextSuites(SuiteRegistry& r) {
  text::registerATESuites(r);
  r.add(kAIFontSuite, kAIFontSuiteVersion, &kFont);
  r.add(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kUnicodeString);
}

}  // namespace host
