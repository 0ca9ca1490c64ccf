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
#include "NativeFormat.h"
#include "XmlStream.h"
#include "svg/Paint.h"
#include "svg/PathData.h"
#include "svg/Shapes.h"
#include "svg/Transform.h"

namespace host::doc::native {

// An attribute's value, empty when there is none.
inline const char* text(XmlNode n, std::string_view name) {
  const char* v = n.attribute(name);
  return v ? v : "";
}

// Where a plain SVG's user space lies on the page: the page size in points,
// and the scale and origin of the viewBox (PlainSvgImport.cpp).
struct PlainPage {
  double width = Document::kA4Width, height = Document::kA4Height;
  double sx = 1, sy = 1, minX = 0, minY = 0;
  bool sized = false;  // width, height or viewBox given
};
PlainPage plainPage(XmlNode root);

// What SVG says about an element that holds others: its user space in the
// model's coordinates (y up) and the style its children inherit.
struct Scope {
  svg::Matrix m;
  std::shared_ptr<const svg::Style> style;
  // Nothing from the root down declared a property: the style is SVG's
  // initial one, and a path of ours takes its own q:style as it is.
  bool clean = true;
  // A layer or group around it is hidden, or locked: what a layer inside
  // it, read as a layer of its own, takes over.
  bool hidden = false, locked = false;
};

// One document, native or plain, read once as it streams in: SVG as SVG
// defines it (transforms, path data, paint by the cascade), with the model
// of our own elements read on top of it. Each fault ends the reading with
// HostError(kHostIOErr) naming the element and the byte where it starts.
// Containers are read a start tag at a time; a path or a text is taken
// whole.
class Reader {
 public:
  Reader(XmlStream& stream, XmlNode root, std::vector<std::string>* notes, ReadReport* report,
         bool plain)
      : stream_(stream),
        notes_(notes),
        report_(report),
        plain_(plain),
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
  // The root of a native document without q:version.
  [[noreturn]] void noneOfOurs();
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
  // An element of the drawing that is neither ours nor of the visible part
  // the writer adds: counted by its name, and the run says so.
  void leftOut(XmlNode n);
  // Whether an element left out would have drawn something: what draws
  // nothing (definitions, metadata, an editor's own elements) a save may drop.
  static bool draws(std::string_view name);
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
  // A layer an editor made (<g inkscape:groupmode="layer">), in any document.
  Layer& readEditorLayer(XmlNode n);
  // depth: how deep the children of parent are (a layer's own art is at 1).
  // They come from the stream; n is the container's start tag, whose scope
  // is the last of scopes_.
  void readChildren(XmlNode n, Art& parent, int depth);
  void readCompound(XmlTree& tree, XmlNode c, Art& parent, int depth);
  // One child c of parent, from tree (its start tag only, so far).
  void readChild(XmlTree& tree, XmlNode c, Art& parent, int depth);
  // Art of a plain SVG, or SVG another editor drew in ours: groups, paths,
  // basic shapes and texts. False when c is none of these.
  bool readSvgArt(XmlTree& tree, XmlNode c, Art& parent, int depth);
  // The layer a plain SVG's art outside any layer goes into.
  Layer& looseLayer();

  // SVG --------------------------------------------------------------------
  const Scope& scope() const { return scopes_.back(); }
  // The matrix of n's user space: its transform after the parent's.
  svg::Matrix matrixOf(XmlNode n, const svg::Matrix& parent);
  // Whether n declares anything that cascades: a presentation attribute, a
  // style attribute, a rule of the document's style sheets.
  bool declares(XmlNode n);
  // n's computed style, inheriting from `parent`.
  // For a path of ours, `own` is its q:style: where no rule of the
  // document's style sheets names its class, the writer's class rule is
  // taken as given.
  std::shared_ptr<const svg::Style> styleOf(XmlNode n, const Scope& parent,
                                            const AIPathStyle* own = nullptr);
  // The scope of a container n inside `parent`; refuses what a container
  // may carry that the model cannot hold (an opacity, a filter, a mask, a
  // clip path).
  Scope enter(XmlNode n, const Scope& parent);
  // Refuses, naming it, the first property of what draws that the model
  // has no place for.
  void checkDrawn(XmlNode n, const svg::Style& s);
  // Refuses a text whose paint differs from how the model draws texts.
  void checkTextPaint(XmlNode n, const svg::Style& s);
  // Hidden and locked as SVG and an editor say them.
  static int32_t shownAttributes(XmlNode n, const svg::Style& s, bool container);
  // A <style> element's rules, taken whole from the stream.
  void readStyleSheet(XmlTree& tree, XmlNode n);
  // Paths from path data or a basic shape, drawn through m: one path, or a
  // compound path of one per subpath. `own` gives their attributes, tags
  // and corners where they are ours; null for plain SVG.
  void addDrawnPaths(Art& parent, const svg::PathData& data, const AIPathStyle& style,
                     int32_t attrs);
  // Whether an element of ours carries only what the writer gives it (see
  // plainOurs in the .cpp).
  // `shown`: its hidden and locked bits then (see hiddenByWriter).
  bool plainOurs(XmlNode n, bool text, int32_t* shown) const;
  // Hidden and locked of an element of ours that carries nothing else: the
  // writer's display="none", an editor's sodipodi:insensitive.
  static int32_t hiddenByWriter(XmlNode n);
  // The segments of one subpath into a path.
  void takeSubpath(Art& path, const svg::PathData& data, size_t i);
  // A path's stroke width through m: the model strokes evenly, so a
  // matrix that stretches one way more than another cannot carry a stroke.
  AIReal strokeThrough(XmlNode n, double width, const svg::Matrix& m);
  // The model's style of a path of ours whose q:style is `own`, as SVG
  // computes it `s` through m: own where SVG shows the same.
  AIPathStyle combine(XmlNode n, const AIPathStyle& own, const svg::Style& s, const svg::Matrix& m);
  svg::PathLimits pathLimits() const;
  [[noreturn]] void failSvg(XmlNode n, const std::string& what, const std::string& attribute,
                            const svg::SvgError& e);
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
    std::shared_ptr<const svg::Style> computed;  // null: q:style as it is
    svg::Matrix m;
  };
  void styleLate();
  // A path of ours inside parent: a drawn <path>, or (model only) a <q:path>
  // of a compound path or a text, whose numbers are those of its owner's
  // user space `owner`. Its drawing with several subpaths becomes a
  // compound path where the model allows one.
  void readPath(XmlNode n, Art* parent, Art* pathObject, const Scope& owner,
                const svg::Style* ownerStyle);
  // The subpaths of a path from its drawing `d` through m, into pathData_.
  void readDrawn(XmlNode n, const svg::Matrix& m);
  // The model's style of a path of ours whose q:style is `own`: a drawn
  // <path> in `owner` (computed: what SVG computes for it, null when nothing
  // but its class declares anything), or a path the model alone holds,
  // drawn as its owner computes it (null: as its own style says).
  // asOwn: its own style as it is (no rule names its class).
  AIPathStyle ourStyle(XmlNode n, const AIPathStyle& own, const svg::Style* computed,
                       const svg::Matrix& m, bool asOwn = false);
  AIPathStyle pathStyle(XmlNode n, std::string_view fillText, std::string_view strokeText,
                        bool evenodd);
  host::text::CharFeatures features(XmlNode n);
  void readText(XmlNode n, Art& frame);
  // A <text> of SVG as a point text (PlainSvgImport.cpp).
  void readPlainText(XmlNode n, Art& parent);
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
  ReadReport* report_;
  bool plain_;
  // What was left out, by element name in the order first met.
  struct LeftOut {
    std::string name;
    size_t count;
    std::string first;
  };
  std::vector<LeftOut> leftOut_;
  size_t leftOutCount_ = 0;
  bool drewLeftOut_ = false;
  bool readArt_ = false;  // art read so far (a later style sheet would miss it)
  XmlNode root_;
  PlainPage page_;
  Layer* loose_ = nullptr;
  std::vector<Scope> scopes_;
  svg::StyleSheet sheet_;
  std::vector<svg::Declaration> declarations_;
  svg::PathData pathData_;
  // A path of ours in a clean scope, by its class: the style SVG computes
  // for it once.
  struct ClassStyle {
    std::shared_ptr<const svg::Style> computed;  // null: no rule names the class
    bool combined = false;                       // style holds it with the class's q:style
    AIPathStyle style{};
  };
  std::unordered_map<std::string, ClassStyle> classStyles_;
  ClassStyle* lastClass_ = nullptr;  // the class of the last path looked up
  std::string lastClassName_;
  int textRules_ = -1;
  // The compound path being read: what SVG computes for it (null when only
  // its class declares anything) and its paths' drawings so far.
  std::shared_ptr<const svg::Style> compoundStyle_;
  std::string compoundDrawn_;  // whether a rule of the sheets applies to every <text>: unknown
  std::vector<std::unique_ptr<XmlTree>> trees_;
  XmlTree passed_;  // what leaveOut streams through
  std::vector<Unstyled> unstyled_;
  std::string q_;
  // Element names.
  std::string tag_, story_, path_, run_, para_, pending_;
  std::unique_ptr<Document> doc_;
  int version_ = 1;
  std::unordered_map<std::string, AIPathStyle> styles_;
};

}  // namespace host::doc::native
