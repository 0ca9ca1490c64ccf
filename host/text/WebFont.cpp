/*
 * Builds a CSS @font-face rule that embeds a cut-down copy of one font face, holding only the
 * glyphs for a given set of characters, as a base64 data URL. embeddedFontFace normalises the
 * characters and looks them up in a process-wide cache under a mutex; on a miss it calls makeRule,
 * which subsets the face with HarfBuzz and encodes the result. The lock is not held while
 * subsetting, so two threads may build the same rule; emplace then keeps the first. An empty
 * string comes back, and is cached, when the file cannot be read or the subset fails.
 */
#include "WebFont.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace host::text {

namespace {

// Each 3 bytes become 4 digits, and bytes past the end read as zero and are padded with '='. For
// example, the single byte 0x4D gives v = 0x4D0000, which becomes "TQ==".
std::string base64(const char* data, size_t size) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  auto byte = [&](size_t i) { return i < size ? static_cast<unsigned char>(data[i]) : 0u; };
  for (size_t i = 0; i < size; i += 3) {
    const unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < size ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < size ? kDigits[v & 63] : '=';
  }
  return out;
}

// Layout tables go (a document's text picks its glyphs by character alone)
// and so do hints (a browser scales outlines its own way).
constexpr const char* kDroppedTables[] = {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern",
                                          "vhea", "vmtx", "VORG", "DSIG", "hdmx", "LTSH", "VDMX"};

std::string makeRule(const FontFace& face, const std::u32string& characters) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(face.file.c_str());
  if (!blob) return {};
  // The face keeps its own reference to the blob, so the blob can be released at once.
  hb_face_t* source = hb_face_create(blob, static_cast<unsigned>(face.faceIndex));
  hb_blob_destroy(blob);
  std::string rule;
  if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
    hb_set_t* unicodes = hb_subset_input_unicode_set(input);
    for (char32_t c : characters) hb_set_add(unicodes, c);
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : kDroppedTables) hb_set_add(drop, hb_tag_from_string(tag, 4));
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
    if (hb_face_t* cut = hb_subset_or_fail(source, input)) {
      hb_blob_t* font = hb_face_reference_blob(cut);
      unsigned size = 0;
      const char* bytes = hb_blob_get_data(font, &size);
      // A CFF table means PostScript outlines, so the data URL is labelled otf instead of ttf.
      hb_blob_t* cffTable = hb_face_reference_table(cut, HB_TAG('C', 'F', 'F', ' '));
      const bool cff = hb_blob_get_length(cffTable) > 0;
      hb_blob_destroy(cffTable);
      if (bytes && size) {
        std::string family;
        // Quotes, backslashes, angle brackets and ampersands are dropped, so the name cannot close
        // the CSS string or the markup around it.
        for (char c : face.family)
          if (c != '"' && c != '\\' && c != '<' && c != '>' && c != '&') family += c;
        rule = "@font-face{font-family:\"" + family + "\";src:url(data:font/" +
               (cff ? "otf" : "ttf") + ";base64," + base64(bytes, size) + ")}";
      }
      hb_blob_destroy(font);
      hb_face_destroy(cut);
    }
    hb_subset_input_destroy(input);
  }
  hb_face_destroy(source);
  return rule;
}

}  // namespace

std::string embeddedFontFace(const FontFace& face, std::u32string_view characters) {
  // Sorting and removing duplicates let the same characters, in any order or repeated, share one
  // cache key.
  std::u32string set(characters);
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  // Documents are written one after another with the same few characters
  // (a barcode's digits): the rules are kept, a bounded few.
  static std::mutex lock;
  static std::map<std::tuple<std::string, int, std::u32string>, std::string> rules;
  auto key = std::make_tuple(face.file.string(), face.faceIndex, set);
  {
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = rules.find(key); it != rules.end()) return it->second;
  }
  std::string rule = makeRule(face, set);
  std::lock_guard<std::mutex> hold(lock);
  // At 64 rules the whole cache is emptied instead of evicting one entry, which bounds its size.
  if (rules.size() >= 64) rules.clear();
  return rules.emplace(std::move(key), std::move(rule)).first->second;
}

}  // namespace host::text
