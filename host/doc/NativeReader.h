// The native reader: versions 1 and 2 of the document. What only version 1
// has is read in NativeReaderV1.cpp.
#pragma once

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Document.h"
#include "XmlStream.h"

namespace host::doc::native {

// An attribute's value, empty when there is none.
inline const char* text(XmlNode n, std::string_view name) {
  const char* v = n.attribute(name);
  return v ? v : "";
}

// One document, read once as it streams in: each fault ends the reading
// with HostError(kHostIOErr) naming the element and the byte where it
// starts. Containers are read a start tag at a time; a path or a text is
// taken whole.
class Reader {
 public:
  Reader(XmlStream& stream, XmlNode root, std::vector<std::string>* notes)
      : stream_(stream),
        notes_(notes),
        root_(root),
        q_("q:"),
        tag_(q_ + "tag"),
        story_(q_ + "story"),
        path_(q_ + "path"),
        run_(q_ + "run"),
        para_(q_ + "para"),
        pending_(q_ + "pending") {}

  std::unique_ptr<Document> run();

 private:
  [[noreturn]] void fail(XmlNode n, const std::string& what);
  // An element the model has no place for: refused when it is ours, else
  // passed over and counted for the notes.
  void ignored(XmlNode n);
  // Whether n is a part of a barcode: ours, or carrying an attribute of ours.
  bool ours(XmlNode n) const;
  // Past the content of n, an element left out (the stream gave it last):
  // nothing under it may be a part of a barcode. `why`: the attribute that
  // kept a <g> from being read as a group, if that is why.
  void leaveOut(XmlNode n, const std::string& why = {});
  // The same for an element taken whole: neither it nor anything under it
  // may be a part of a barcode.
  void leaveOutWhole(XmlNode n);
  [[noreturn]] void holdsNoPart(XmlNode outer, XmlNode part, const std::string& why);
  // The first attribute of a <g> without q:kind that keeps it from being a
  // group of the model: any beyond its id and attributes of other
  // vocabularies (an editor's label), since those it may carry (a
  // transform, a style, a clip path, an opacity...) change what is drawn in
  // ways the model cannot hold. Empty when it can be one.
  static std::string unheld(XmlNode g);
  // An element of the drawing that is neither ours nor of the visible part
  // the writer adds: counted, and the run says so.
  void leftOut(XmlNode n);
  // Version 2 leaves the kind off paths: ours have the class of a path style.
  std::string kindOf(XmlNode n);
  const char* opt(XmlNode n, const char* name, bool qualified = true);
  std::string req(XmlNode n, const char* name, bool qualified = true);
  template <class T>
  T parseNumber(XmlNode n, std::string_view s, const char* what) {
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty())
      fail(n, std::string("bad number \"") + std::string(s.substr(0, 40)) + "\" in " + what);
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(v)) fail(n, std::string("number out of range in ") + what);
    return v;
  }
  std::vector<std::string_view> split(std::string_view s, char sep);
  std::vector<double> numbers(XmlNode n, const char* name, size_t count, bool qualified = true);
  double checkPage(XmlNode n, double v);
  AIReal coord(XmlNode n, double v);
  AIReal coordF(XmlNode n, std::string_view s, const char* what);
  bool flag(XmlNode n, const char* name, bool fallback);
  bool bit(XmlNode n, std::string_view s, const char* what);
  std::string unhex(XmlNode n, std::string_view s, const char* what);
  // NAME or NAME-hex (see Writer::bytesAttr).
  std::string bytes(XmlNode n, const std::string& name, bool qualified);
  int32_t attributes(XmlNode n);
  void readTags(XmlNode n, Art& art);
  // A tag read from `where`; refused when its name is empty or came before,
  // or either holds a zero byte. `seen` holds the names so far, so that an
  // object of many tags reads in a time that grows with their number, not
  // with its square.
  void addTag(XmlNode where, Art& art, std::unordered_set<std::string>& seen,
              const std::string& name, const std::string& value);
  // Version 2: q:tags="NAME=VALUE ...", bytes outside the safe set as %XX.
  void readTagList(XmlNode n, Art& art);
  Layer& readLayer(XmlNode n);
  // depth: how deep the children of parent are (a layer's own art is at 1).
  // They come from the stream; n is the container's start tag.
  void readChildren(XmlNode n, Art& parent, int depth);
  // The start tags of the elements open at each depth, kept while their
  // children are read.
  XmlTree& treeAt(size_t depth);
  // Past the content of n, the element the stream gave last.
  void skip(XmlNode n) {
    if (n.open()) stream_.skip();
  }
  AIColor color(XmlNode n, std::string_view s);
  // Version 2: the table of path styles, by the class their paths name.
  void readStyle(XmlNode n);
  // Paths whose class named a style not read yet (a style may come anywhere
  // among the root's children): looked up once the whole document is in.
  struct Unstyled {
    Art* path;
    std::string style;
    std::string element;
    std::string where;
  };
  void styleLate();
  void readPath(XmlNode n, Art& path);
  // The segments of a path from its drawing: M, then L, H or V (a straight
  // side) or C (a curve with its handles) for each further anchor, Z when
  // closed.
  void readDrawn(XmlNode n, Art& path);
  AIPathStyle pathStyle(XmlNode n, std::string_view fillText, std::string_view strokeText,
                        bool evenodd);
  host::text::CharFeatures features(XmlNode n);
  void readText(XmlNode n, Art& frame);
  host::text::Story readStory(XmlNode s);

  // Version 1 only (NativeReaderV1.cpp): read, never written.
  // Tags as <q:tag name= value=> children, the value in hex.
  void readTagElementsV1(XmlNode n, Art& art);
  void readTagElementV1(XmlNode c, Art& art, std::unordered_set<std::string>& seen);
  // A path's paint in q:fill, q:stroke and q:evenodd of its own.
  void readPaintV1(XmlNode n, Art& path);

  [[noreturn]] void fail(const std::string& element, const std::string& where,
                         const std::string& what);

  XmlStream& stream_;
  std::vector<std::string>* notes_;
  size_t leftOut_ = 0;
  std::string firstLeftOut_;
  XmlNode root_;
  std::vector<std::unique_ptr<XmlTree>> trees_;
  XmlTree passed_;  // what leaveOut streams through
  std::vector<Unstyled> unstyled_;
  std::string q_;
  // Element names.
  std::string tag_, story_, path_, run_, para_, pending_;
  std::unique_ptr<Document> doc_;
  int version_ = 1;
  std::unordered_map<std::string, AIPathStyle> styles_;
  std::vector<AIPathSegment> drawn_;  // the segments of the path being read
};

}  // namespace host::doc::native
