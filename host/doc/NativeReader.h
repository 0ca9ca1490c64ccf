// The native reader: versions 1 and 2 of the document. What only version 1
// has is read in NativeReaderV1.cpp.
#pragma once

#include <charconv>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Document.h"

namespace host::doc::native {

// One document, read once: each fault ends the reading with
// HostError(kHostIOErr) naming the element and the byte where it starts.
class Reader {
 public:
  Reader(pugi::xml_node root, const std::string& prefix)
      : root_(root),
        q_(prefix + ":"),
        tag_(q_ + "tag"),
        story_(q_ + "story"),
        path_(q_ + "path"),
        run_(q_ + "run"),
        para_(q_ + "para"),
        pending_(q_ + "pending") {}

  std::unique_ptr<Document> run();

 private:
  [[noreturn]] void fail(pugi::xml_node n, const std::string& what);
  void ignored(pugi::xml_node n);
  // Version 2 leaves the kind off paths: ours have the class of a path style.
  std::string kindOf(pugi::xml_node n);
  const char* opt(pugi::xml_node n, const char* name, bool qualified = true);
  std::string req(pugi::xml_node n, const char* name, bool qualified = true);
  template <class T>
  T parseNumber(pugi::xml_node n, std::string_view s, const char* what) {
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty())
      fail(n, std::string("bad number \"") + std::string(s.substr(0, 40)) + "\" in " + what);
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(v)) fail(n, std::string("number out of range in ") + what);
    return v;
  }
  std::vector<std::string_view> split(std::string_view s, char sep);
  std::vector<double> numbers(pugi::xml_node n, const char* name, size_t count,
                              bool qualified = true);
  double checkPage(pugi::xml_node n, double v);
  AIReal coord(pugi::xml_node n, double v);
  AIReal coordF(pugi::xml_node n, std::string_view s, const char* what);
  bool flag(pugi::xml_node n, const char* name, bool fallback);
  bool bit(pugi::xml_node n, std::string_view s, const char* what);
  std::string unhex(pugi::xml_node n, std::string_view s, const char* what);
  // NAME or NAME-hex (see Writer::bytesAttr).
  std::string bytes(pugi::xml_node n, const std::string& name, bool qualified);
  int32_t attributes(pugi::xml_node n);
  void readTags(pugi::xml_node n, Art& art);
  // A tag read from `where`; refused when its name is empty or came before,
  // or either holds a zero byte. `seen` holds the names so far, so that an
  // object of many tags reads in a time that grows with their number, not
  // with its square.
  void addTag(pugi::xml_node where, Art& art, std::unordered_set<std::string>& seen,
              const std::string& name, const std::string& value);
  // Version 2: q:tags="NAME=VALUE ...", bytes outside the safe set as %XX.
  void readTagList(pugi::xml_node n, Art& art);
  Layer& readLayer(pugi::xml_node n);
  // depth: how deep the children of parent are (a layer's own art is at 1).
  void readChildren(pugi::xml_node n, Art& parent, int depth);
  AIColor color(pugi::xml_node n, std::string_view s);
  // Version 2: the table of path styles, by the class their paths name.
  void readStyles();
  void readPath(pugi::xml_node n, Art& path);
  // The segments of a path from its drawing: M, then L, H or V (a straight
  // side) or C (a curve with its handles) for each further anchor, Z when
  // closed.
  void readDrawn(pugi::xml_node n, Art& path);
  AIPathStyle pathStyle(pugi::xml_node n, std::string_view fillText, std::string_view strokeText,
                        bool evenodd);
  host::text::CharFeatures features(pugi::xml_node n);
  void readText(pugi::xml_node n, Art& frame);
  host::text::Story readStory(pugi::xml_node s);

  // Version 1 only (NativeReaderV1.cpp): read, never written.
  // Tags as <q:tag name= value=> children, the value in hex.
  void readTagElementsV1(pugi::xml_node n, Art& art);
  // A path's paint in q:fill, q:stroke and q:evenodd of its own.
  void readPaintV1(pugi::xml_node n, Art& path);

  pugi::xml_node root_;
  std::string q_;
  // Element names; pugixml's named ranges keep a pointer to them.
  std::string tag_, story_, path_, run_, para_, pending_;
  std::unique_ptr<Document> doc_;
  int version_ = 1;
  std::unordered_map<std::string, AIPathStyle> styles_;
  std::vector<AIPathSegment> drawn_;  // the segments of the path being read
};

}  // namespace host::doc::native
