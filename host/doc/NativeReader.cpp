// Reading a native document (and telling it from a plain SVG).
#include "NativeReader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <system_error>

#include "../loader/Guard.h"
#include "NativeFormat.h"
#include "NativeInternal.h"
#include "ReadFile.h"
#include "XmlStream.h"

namespace host::doc {
namespace native {

using host::text::CharFeatures;
using host::text::Justification;
using host::text::Story;

namespace {

// Editor attributes are asked for by their expanded "{namespace}local" names, the form the stream
// gives attribute names in, so they are found whatever prefix a file binds to them.
constexpr const char* kInkscapeGroupmode = "{http://www.inkscape.org/namespaces/inkscape}groupmode";
constexpr const char* kInkscapeLabel = "{http://www.inkscape.org/namespaces/inkscape}label";
constexpr const char* kSodipodiInsensitive =
    "{http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd}insensitive";
// What the writer puts on each text: turned over again inside the turned
// layer, so that glyphs stand upright.
constexpr svg::Matrix kWriterText{1, 0, 0, -1, 0, 0};

// Only a <g> whose group-mode attribute is exactly "layer" counts. Any other element carrying that
// attribute, or a <g> with another mode, is read as ordinary content.
bool editorLayer(XmlNode n) {
  const char* mode = n.attribute(kInkscapeGroupmode);
  return mode && !std::strcmp(mode, "layer") && std::string_view(n.name()) == "g";
}

// Whether the children inherit exactly what n computed: none of the
// properties that do not inherit is set.
bool inheritsAsIs(const svg::Style& s) {
  // These five are the properties checked here that children do not inherit. When all are at their
  // initial values and the element declares nothing, enter() hands the children the parent's Style
  // object itself instead of computing a new one.
  return !s.displayNone && s.opacity == 1 && s.filter == "none" && s.mask == "none" &&
         s.clipPath == "none";
}

// What a group or a layer may carry that changes how everything inside it
// is drawn, in ways the model cannot hold.
std::string containerUnheld(const svg::Style& s) {
  // Only the first property found is reported, in this order, and an empty result means the
  // container can be held. For example, opacity 0.5 gives "opacity 0.5" through num().
  if (s.opacity != 1) return "opacity " + num(static_cast<float>(s.opacity));
  if (s.filter != "none") return "filter " + s.filter;
  if (s.mask != "none") return "mask " + s.mask;
  if (s.clipPath != "none") return "clip-path " + s.clipPath;
  return {};
}

// Whether a style sheet holds a rule beyond at-rules (the writer's fonts
// come in an @font-face at the end).
bool holdsRules(std::string_view css) {
  // `depth` counts open braces, and `start` marks where the current top-level prelude begins. For
  // "@font-face{src:x} path{fill:red}", the first '{' has the prelude "@font-face" and is passed
  // over. The '}' moves start past it, and the next '{' has the prelude " path", trimmed to
  // "path", so the result is true.
  size_t depth = 0, start = 0;
  for (size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "/*") == 0) {
      size_t end = css.find("*/", i + 2);
      i = end == std::string_view::npos ? css.size() : end + 1;
      continue;
    }
    if (css[i] == '{') {
      if (depth++ == 0) {
        std::string_view prelude = css.substr(start, i - start);
        while (!prelude.empty() && std::isspace(static_cast<unsigned char>(prelude.front())))
          prelude.remove_prefix(1);
        // A block with an empty prelude, such as a bare "{...}", counts as a rule too.
        if (prelude.empty() || prelude.front() != '@') return true;
      }
    } else if (css[i] == '}') {
      // A stray '}' at depth 0 is ignored rather than taking depth below zero.
      if (depth && --depth == 0) start = i + 1;
    } else if (css[i] == ';' && depth == 0) {
      // A top-level ';' ends an at-rule written without a block, so the next prelude starts after
      // it.
      start = i + 1;
    }
  }
  // Only at-rules, comments and whitespace were seen, which includes an empty sheet.
  return false;
}

// Parses colorDisplay's "#rrggbb" from after the '#' as hex, so "#ff0000" gives 0xff0000. This is
// the form svg::Paint holds, which lets combine() compare a model colour with a drawn one.
uint32_t displayRgb(const AIColor& c) {
  return static_cast<uint32_t>(std::strtoul(colorDisplay(c).c_str() + 1, nullptr, 16));
}

// The declarations the writer's class rule gives a path of this style.
void ownDeclarations(const AIPathStyle& st, std::vector<svg::Declaration>& out) {
  // A paint that is off, or whose colour is of the none kind, shows as "none", as the writer draws
  // it.
  auto shown = [](ASBoolean on, const AIColor& c) {
    return on && c.kind != kNoneColor ? colorDisplay(c) : std::string("none");
  };
  // The declarations are pushed in the order fill, fill-rule (only when evenodd), stroke, and
  // stroke-width (only when the stroke shows), matching what a class rule of the writer would
  // hold.
  out.push_back({"fill", shown(st.fillPaint, st.fill.color), false});
  if (st.evenodd) out.push_back({"fill-rule", "evenodd", false});
  out.push_back({"stroke", shown(st.strokePaint, st.stroke.color), false});
  if (st.strokePaint && st.stroke.color.kind != kNoneColor)
    out.push_back({"stroke-width", num(st.stroke.width), false});
}

// A number a transform gave as the sum of products that should cancel:
// 1 and 0 where they are within rounding of them.
double snapped(double v) {
  // The tolerance is 1e-12. A rotation by 90 degrees leaves cosine terms near 6e-17, and these
  // become exactly 0, so the model's matrix compares equal to the one the writer would produce.
  if (std::fabs(v) < 1e-12) return 0;
  if (std::fabs(v - 1) < 1e-12) return 1;
  if (std::fabs(v + 1) < 1e-12) return -1;
  return v;
}

// Lets svg::shapePath ask a basic shape's attributes by name straight from the streamed node,
// without copying them.
struct NodeAttributes final : svg::Attributes {
  explicit NodeAttributes(XmlNode n) : n(n) {}
  const char* get(std::string_view name) const override { return n.attribute(name); }
  XmlNode n;
};

}  // namespace

// Streams the root's children one at a time, building the model as it goes. Afterwards it styles
// deferred paths, reports left-out content, and picks the current layer. It either returns a whole
// document or throws.
std::unique_ptr<Document> Reader::run() {
  // The page geometry from the root is taken for both kinds of file. It sets the top matrix below
  // and, for a plain SVG, also the model's page size.
  page_ = plainPage(root_);
  if (plain_) {
    // A plain SVG gets an empty model of the page's size and one view at its centre. For example,
    // a 600 by 400 page gives a view at (300, 200).
    doc_ = std::make_unique<Document>(Document::Empty{}, page_.width, page_.height);
    doc_->addView({static_cast<AIReal>(page_.width / 2), static_cast<AIReal>(page_.height / 2)});
  } else {
    // A native document needs q:version. When it is missing, noneOfOurs() explains the likely
    // cause before failing.
    const char* version = opt(root_, "version");
    if (!version) noneOfOurs();
    // Only "1" and the current format version are read. Any other value, including an empty one,
    // fails.
    if (!std::strcmp(version, "1"))
      version_ = 1;
    else if (version == std::to_string(kFormatVersion))
      version_ = kFormatVersion;
    else
      fail(root_, std::string("unsupported document version \"") + version + "\"");
    // q:page must be exactly two space-separated numbers, each checked by checkPage. q:origin
    // below is two coordinates for the ruler origin.
    auto page = numbers(root_, "page", 2);
    doc_ = std::make_unique<Document>(Document::Empty{}, checkPage(root_, page[0]),
                                      checkPage(root_, page[1]));
    auto origin = numbers(root_, "origin", 2);
    doc_->setRulerOrigin({coord(root_, origin[0]), coord(root_, origin[1])});
  }
  // The page: SVG's y goes down, the model's up.
  Scope top;
  // This matrix maps SVG user units to model points and turns y over. With a page height of 792,
  // minY 0 and sy 1, SVG y 0 becomes model y 792 and SVG y 792 becomes 0. x becomes (x - minX) *
  // sx.
  top.m = {page_.sx,
           0,
           0,
           -page_.sy,
           -page_.minX * page_.sx,
           doc_->pageHeight() + page_.minY * page_.sy};
  // The initial style is in user units. With sy 2, the default font size is 6 user units, which
  // the page scale makes 12 pt.
  auto initial = std::make_shared<svg::Style>();
  // A text that names no size is 12 pt, whatever the viewBox.
  initial->fontSize = 12 / page_.sy;
  top.style = std::move(initial);
  // scopes_[0] is the page scope. ourStyle() computes class styles against its style, whatever
  // scope the path stands in.
  scopes_.push_back(enter(root_, top));
  // Points at the layer marked q:current. At most one may be marked, and a native document must
  // mark one.
  Layer* current = nullptr;
  // The depth-0 tree is reused for each top-level child. Deeper children are streamed into the
  // trees of their own depths.
  XmlTree& tree = treeAt(0);
  // A self-closing root reads no children. Otherwise the loop ends when the stream reports the
  // root's end.
  while (root_.open() && stream_.next(tree)) {
    XmlNode n = tree.root();
    std::string name = n.name();
    // A style sheet at the top level is read wherever it stands. It applies only to what follows
    // it.
    if (name == "style") {
      readStyleSheet(tree, n);
    } else if (!plain_ && version_ >= 2 && name == q_ + "style") {
      readStyle(n);
      skip(n);
    } else if (!plain_ && name == q_ + "view") {
      // The number of views is capped at limits::kMaxViews.
      if (doc_->views().size() >= limits::kMaxViews) fail(n, "too many views");
      auto c = numbers(n, "center", 2, false);
      doc_->addView({coord(n, c[0]), coord(n, c[1])});
      skip(n);
    } else if (!plain_ && kindOf(n) == "layer") {
      Layer& l = readLayer(n);
      if (flag(n, "current", false)) {
        if (current) fail(n, "more than one current layer");
        current = &l;
      }
    } else if (!plain_ && n.attribute(q_ + "kind")) {
      fail(n, "art outside a layer");
    } else if (editorLayer(n)) {
      ignored(n);
      loose_ = nullptr;
      readEditorLayer(n);
    } else if (plain_ &&
               (name == "g" || name == "path" || name == "text" || svg::isBasicShape(name))) {
      // Drawing elements of a plain SVG at the top level go into a loose layer, made on first
      // need, read at depth 1.
      readSvgArt(tree, n, *looseLayer().root, 1);
    } else {
      // Everything else is checked not to be ours, counted for the notes, and streamed past
      // without being held.
      ignored(n);
      leftOut(n);
      leaveOut(n);
    }
  }
  // Runs only after the root has ended, so any fault in what the stream still holds surfaces here.
  stream_.finish();
  // Must come after the whole root is read, since a q:style may follow the paths that name its
  // class.
  styleLate();
  std::string unapplied;
  // Each rule the sheet reports as unmatched is named in the note, cut to 40 characters.
  for (const std::string& rule : sheet_.unmatched()) {
    // The writer's own: the fonts the texts show in.
    if (rule == "@font-face") continue;
    unapplied += (unapplied.empty() ? "" : ", ") + rule.substr(0, 40);
  }
  // Any such rule marks the document as drawing something it leaves out, so the report says it is
  // not savable.
  if (!unapplied.empty()) {
    drewLeftOut_ = true;
    if (notes_)
      notes_->push_back("style rules the reader does not apply were left out (" + unapplied +
                        "); saving the document drops them");
  }
  // One note sums up every left-out element, grouped by written name. For example: "3 elements ...
  // were left out: 3 <image> (the first at ...); saving the document drops them".
  if (leftOutCount_ && notes_) {
    std::string kinds;
    for (const LeftOut& l : leftOut_)
      kinds += (kinds.empty() ? "" : ", ") + std::to_string(l.count) + " <" + l.name + "> (" +
               (l.count > 1 ? "the first at " : "at ") + l.first + ")";
    notes_->push_back(std::to_string(leftOutCount_) + " element" + (leftOutCount_ > 1 ? "s" : "") +
                      " the document model has no place for " +
                      (leftOutCount_ > 1 ? "were" : "was") + " left out: " + kinds +
                      "; saving the document drops " + (leftOutCount_ > 1 ? "them" : "it"));
  }
  // A plain SVG always ends with at least one layer, and its first layer is made current.
  if (plain_) {
    if (doc_->layers().empty()) doc_->addLayer("Layer 1");
    current = doc_->layers().front().get();
  }
  // These checks matter only for a native document, since a plain one has just been given a
  // current layer.
  if (doc_->layers().empty()) fail(root_, "the document has no layer");
  if (!current) fail(root_, "no layer is marked current");
  doc_->setCurrentLayer(*current);
  // The report is filled only when the caller asked for one, and only on success.
  if (report_) {
    report_->native = !plain_;
    report_->drewLeftOut = drewLeftOut_;
  }
  return std::move(doc_);
}

// Called when the root has no q:version. Reaching its end always fails.
void Reader::noneOfOurs() {
  // A prefix q: of another namespace, ours declared under a prefix the
  // root does not use: say so rather than that q:version is missing.
  for (size_t i = 0; i < root_.attributeCount(); ++i) {
    std::string_view name = root_.attributeName(i);
    // An attribute named "{uri}version" means the file's q: prefix is bound to another namespace.
    // The message quotes that namespace, which sits between the braces.
    if (name.size() > 1 && name[0] == '{' && name.substr(name.find('}') + 1) == "version")
      fail(root_, std::string("the root has no attribute of our namespace (") + kNativeNamespace +
                      "): its version attribute is of the namespace " +
                      std::string(name.substr(1, name.find('}') - 1)) +
                      ", which the prefix q: is bound to there");
  }
  // Otherwise no attribute of the root explains it, and the plain missing-attribute message is
  // given.
  fail(root_, std::string("the root has no attribute of our namespace (") + kNativeNamespace +
                  "): missing attribute " + q_ + "version");
}

// Made lazily, named "Layer 1", and counted against kMaxLayers. An editor layer clears loose_, so
// loose art after it gets a layer of its own.
Layer& Reader::looseLayer() {
  if (!loose_) {
    if (doc_->layers().size() >= limits::kMaxLayers) fail(root_, "too many layers");
    loose_ = &doc_->addLayer("Layer 1");
  }
  return *loose_;
}

// One tree per nesting depth, kept across siblings, so an element's node stays readable while its
// children are streamed into the deeper tree. unique_ptr keeps each tree's address fixed as the
// vector grows.
XmlTree& Reader::treeAt(size_t depth) {
  while (trees_.size() <= depth) trees_.push_back(std::make_unique<XmlTree>());
  return *trees_[depth];
}

void Reader::fail(XmlNode n, const std::string& what) { fail(n.written(), n.where(), what); }

// The element name is cut to 40 characters so that a long name cannot swamp the message.
void Reader::fail(const std::string& element, const std::string& where, const std::string& what) {
  bad(what + " (element <" + element.substr(0, 40) + "> at " + where + ")");
}

void Reader::ignored(XmlNode n) {
  // Elements of other vocabularies (an editor's metadata, say) are passed
  // over; ours must be known, and so must a part of the drawing that
  // carries our attributes (a bar of a barcode whose class was lost).
  std::string name = n.name();
  // rfind(q_, 0) == 0 is a prefix test: any element named with our prefix must be one the reader
  // knows.
  if (name.rfind(q_, 0) == 0) fail(n, "unknown element");
  for (size_t i = 0; i < n.attributeCount(); ++i)
    if (std::string_view(n.attributeName(i)).rfind(q_, 0) == 0)
      fail(n, std::string("an element carrying ") + n.attributeName(i) +
                  " whose kind cannot be read (no q:kind" +
                  (version_ >= 2 ? ", nor the class of a q:style" : "") + ")");
}

// Every left-out element is counted, but only those that draw mark the document as not savable.
// Kinds are grouped by their written name, cut to 40 characters, and each keeps the place of its
// first occurrence.
void Reader::leftOut(XmlNode n) {
  ++leftOutCount_;
  std::string_view name = n.written();
  name = name.substr(0, 40);
  // <defs>, <title>, <metadata> and other non-drawing elements are counted without making the file
  // unsavable.
  if (draws(n.name())) drewLeftOut_ = true;
  for (LeftOut& l : leftOut_)
    if (l.name == name) {
      ++l.count;
      return;
    }
  leftOut_.push_back({std::string(name), 1, n.where()});
}

// The SVG elements that produce visible output by themselves or through their content.
bool Reader::draws(std::string_view name) {
  static constexpr std::string_view kDrawing[] = {
      "a",       "circle",   "ellipse", "foreignObject", "g",      "image", "line", "path",
      "polygon", "polyline", "rect",    "svg",           "switch", "text",  "use"};
  for (std::string_view d : kDrawing)
    if (name == d) return true;
  return false;
}

// True when the element's name or any attribute name carries our prefix.
bool Reader::ours(XmlNode n) const {
  if (std::string_view(n.name()).rfind(q_, 0) == 0) return true;
  for (size_t i = 0; i < n.attributeCount(); ++i)
    if (std::string_view(n.attributeName(i)).rfind(q_, 0) == 0) return true;
  return false;
}

// Always fails. An empty `why` means the outer element is simply left out; otherwise it is a group
// whose style the model cannot hold.
void Reader::holdsNoPart(XmlNode outer, XmlNode part, const std::string& why) {
  fail(outer, (why.empty() ? std::string("an element the document model has no place for")
                           : "a <g> without q:kind carrying " + why.substr(0, 40) +
                                 ", which the document model cannot hold,") +
                  " holds a part of a barcode (<" + std::string(part.written()).substr(0, 40) +
                  "> at " + part.where() + ")");
}

// A self-closing element has nothing to skip. `depth` counts open elements, and next() returning
// false means an end tag closed one. For <defs><g><rect/></g></defs>: start at 1, <g> gives 2,
// <rect/> stays at 2, </g> gives 1, </defs> gives 0.
void Reader::leaveOut(XmlNode n, const std::string& why) {
  if (!n.open()) return;
  // Streamed through a tree of its own, so that n stays readable; however
  // deep it goes, only the element in hand is held.
  XmlTree& tree = passed_;
  size_t depth = 1;
  while (depth > 0) {
    if (!stream_.next(tree)) {
      --depth;
      continue;
    }
    XmlNode c = tree.root();
    // Anything of ours inside left-out content fails, so a barcode part is never dropped silently.
    if (ours(c)) holdsNoPart(n, c, why);
    // A style sheet applies wherever it stands, inside <defs> say.
    if (std::string_view(c.name()) == "style") {
      // readStyleSheet() reads the whole <style> element, so depth is not raised for it.
      readStyleSheet(tree, c);
      continue;
    }
    if (c.open()) ++depth;
  }
}

// Used on an element already held whole as a tree. Every descendant is visited with an explicit
// stack rather than recursion, so a deep subtree cannot exhaust the call stack, and anything of
// ours fails.
void Reader::leaveOutWhole(XmlNode n) {
  ignored(n);
  std::vector<XmlNode> stack;
  for (XmlNode c = n.firstChild(); c; c = c.nextSibling()) stack.push_back(c);
  while (!stack.empty()) {
    XmlNode c = stack.back();
    stack.pop_back();
    if (ours(c)) holdsNoPart(n, c, {});
    for (XmlNode d = c.firstChild(); d; d = d.nextSibling()) stack.push_back(d);
  }
}

// An explicit q:kind wins. Version 2 writes plain paths without q:kind, so a <path> or q:path with
// a class attribute is taken to be a path.
std::string Reader::kindOf(XmlNode n) {
  if (const char* kind = n.attribute(q_ + "kind")) return kind;
  // An empty result means the element is not ours and is read as SVG, if at all.
  if (version_ >= 2 && n.attribute("class") &&
      (std::string_view(n.name()) == "path" || n.name() == path_))
    return "path";
  return {};
}

const char* Reader::opt(XmlNode n, const char* name, bool qualified) {
  return qualified ? n.attribute(q_ + name) : n.attribute(name);
}

// Fails when the attribute is absent but returns an empty value as it is.
std::string Reader::req(XmlNode n, const char* name, bool qualified) {
  const char* v = opt(n, name, qualified);
  if (!v) fail(n, std::string("missing attribute ") + (qualified ? q_ : "") + name);
  return v;
}

// Empty fields are kept: "a  b" gives {"a", "", "b"} and "" gives {""}. A doubled or trailing
// separator therefore makes a field that fails to parse.
std::vector<std::string_view> Reader::split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t p = s.find(sep, start);
    out.push_back(
        s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

// Exactly `count` numbers separated by single spaces. Each number is parsed on its own, and a
// wrong count fails before any is parsed.
std::vector<double> Reader::numbers(XmlNode n, const char* name, size_t count, bool qualified) {
  std::string v = req(n, name, qualified);
  auto parts = split(v, ' ');
  if (parts.size() != count)
    fail(n, std::string("expected ") + std::to_string(count) + " numbers in " + name);
  std::vector<double> out;
  for (auto p : parts) out.push_back(parseNumber<double>(n, p, name));
  return out;
}

double Reader::checkPage(XmlNode n, double v) {
  if (!limits::pageSizeOk(v)) fail(n, "page size out of range");
  return v;
}

AIReal Reader::coord(XmlNode n, double v) {
  if (!limits::coordinateOk(v)) fail(n, "coordinate out of range");
  return static_cast<AIReal>(v);
}

// Parsed as float, the model's precision, then range-checked.
AIReal Reader::coordF(XmlNode n, std::string_view s, const char* what) {
  float v = parseNumber<float>(n, s, what);
  if (!limits::coordinateOk(v)) fail(n, std::string("coordinate out of range in ") + what);
  return v;
}

// Only "1" and "0" are flags. An absent attribute gives the fallback, and anything else fails.
bool Reader::flag(XmlNode n, const char* name, bool fallback) {
  const char* v = opt(n, name);
  if (!v) return fallback;
  if (!std::strcmp(v, "1")) return true;
  if (!std::strcmp(v, "0")) return false;
  fail(n, std::string("bad flag ") + q_ + name);
}

bool Reader::bit(XmlNode n, std::string_view s, const char* what) {
  if (s == "1") return true;
  if (s == "0") return false;
  fail(n, std::string("bad flag in ") + what);
}

// Two digits per byte, in either case: "4aFF" gives the bytes 0x4a and 0xff. An odd length fails
// before any digit is read.
std::string Reader::unhex(XmlNode n, std::string_view s, const char* what) {
  if (s.size() % 2) fail(n, std::string("odd number of hex digits in ") + what);
  auto digit = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    fail(n, std::string("bad hex digit in ") + what);
  };
  std::string out;
  out.reserve(s.size() / 2);
  // The high digit is multiplied by 16 and the low one added.
  for (size_t i = 0; i < s.size(); i += 2)
    out += static_cast<char>(digit(s[i]) * 16 + digit(s[i + 1]));
  return out;
}

// A value comes either as it is or, under the name with "-hex" appended, as hex bytes, for values
// that cannot stand in an attribute as they are. Having both, or neither, fails.
std::string Reader::bytes(XmlNode n, const std::string& name, bool qualified) {
  std::string full = (qualified ? q_ : std::string()) + name;
  const char* plain = n.attribute(full);
  const char* hex = n.attribute(full + "-hex");
  if (plain && hex) fail(n, "both " + full + " and " + full + "-hex");
  if (plain) return plain;
  if (hex) return unhex(n, hex, full.c_str());
  fail(n, "missing attribute " + full);
}

// A missing q:attr means no attributes, 0.
int32_t Reader::attributes(XmlNode n) {
  const char* v = opt(n, "attr");
  return v ? parseNumber<int32_t>(n, v, "q:attr") : 0;
}

// Version 2 keeps tags in one q:tags attribute, and version 1 in child elements.
void Reader::readTags(XmlNode n, Art& art) {
  if (version_ >= 2)
    readTagList(n, art);
  else
    readTagElementsV1(n, art);
}

// A name must be non-empty, and neither a name nor a value may hold a zero byte. `seen` carries
// the names already given to this art, so a second tag of the same name fails rather than
// overwriting the first.
void Reader::addTag(XmlNode where, Art& art, std::unordered_set<std::string>& seen,
                    const std::string& name, const std::string& value) {
  if (name.empty() || name.find('\0') != std::string::npos)
    fail(where, "tag name empty or holding a zero byte");
  if (value.find('\0') != std::string::npos) fail(where, "tag value holds a zero byte");
  if (!seen.insert(name).second) fail(where, "tag set twice");
  art.addNewTag(name, value);
}

// Version 2 tag elements are refused outright, even when q:tags is absent.
void Reader::readTagList(XmlNode n, Art& art) {
  for (XmlNode c : n.children(tag_)) fail(c, "tags of this version go in q:tags");
  const char* list = opt(n, "tags");
  if (!list || !*list) return;
  // Since ' ' and '=' are not tag-safe, they appear only %-encoded, so the first '=' of an item
  // always splits name from value. For example, "note=a%20b" gives the name "note" and the value
  // "a b".
  auto decode = [&](std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      unsigned char c = s[i];
      if (c != '%') {
        if (!tagSafe(c)) fail(n, "a byte of q:tags that should be %-encoded");
        out += static_cast<char>(c);
        continue;
      }
      // A '%' needs two more characters after it. The hex digits themselves are checked by
      // unhex().
      if (i + 2 >= s.size()) fail(n, "a % without two hex digits in q:tags");
      out += unhex(n, s.substr(i + 1, 2), "q:tags");
      i += 2;
    }
    return out;
  };
  std::unordered_set<std::string> seen;
  // Empty items, from doubled or trailing spaces, have no '=' and fail.
  for (std::string_view item : split(list, ' ')) {
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) fail(n, "a tag of q:tags without '='");
    std::string name = decode(item.substr(0, eq)), value = decode(item.substr(eq + 1));
    addTag(n, art, seen, name, value);
  }
}

// Reads a layer of ours: its title, visibility, lock, attributes and tags, then its art at depth
// 1.
Layer& Reader::readLayer(XmlNode n) {
  if (doc_->layers().size() >= limits::kMaxLayers) fail(n, "too many layers");
  std::string title = bytes(n, "title", true);
  // Renamed in another editor, which shows the label the writer gave it.
  const char* label = n.attribute(kInkscapeLabel);
  // The editor's label replaces the title only when both can stand as plain text, so a title
  // written in hex keeps its bytes.
  if (label && plainText(title) && plainText(label)) title = label;
  Layer& l = doc_->addLayer(title);
  // A layer of ours without a transform is read as the writer turns it.
  Scope s = enter(n, scope());
  // Without a transform, the matrix is reset to the default one instead of inheriting the page's
  // turn, so the layer's numbers are taken as the model's own.
  if (!n.attribute("transform")) s.m = {};
  l.visible = !s.style->displayNone;
  // Locked by our flag or by the editor's lock attribute.
  l.locked = flag(n, "locked", false) || (shownAttributes(n, *s.style, true) & kArtLocked);
  (void)flag(n, "visible", true);  // the display property says it, as a viewer reads it
  // Hiding and locking pass on to everything inside, through the scope.
  s.hidden = s.hidden || !l.visible;
  s.locked = s.locked || l.locked;
  l.root->attributes = attributes(n);
  readTags(n, *l.root);
  scopes_.push_back(std::move(s));
  readChildren(n, *l.root, 1);
  scopes_.pop_back();
  return l;
}

// A layer from another editor, also met in plain SVG. Its title comes from the editor's label,
// else its id, else "Layer N" with N one past the current count: with 2 layers it is "Layer 3".
Layer& Reader::readEditorLayer(XmlNode n) {
  if (doc_->layers().size() >= limits::kMaxLayers) fail(n, "too many layers");
  // Layers inside layers are read by recursion, as groups are.
  if (scopes_.size() > limits::kMaxNesting) fail(n, "art nested too deeply");
  const char* label = n.attribute(kInkscapeLabel);
  if (!label) label = n.attribute("id");
  std::string title = label ? label : "Layer " + std::to_string(doc_->layers().size() + 1);
  if (!plainText(title)) title = "Layer " + std::to_string(doc_->layers().size() + 1);
  Layer& l = doc_->addLayer(title);
  Scope s = enter(n, scope());
  s.hidden = s.hidden || s.style->displayNone;
  s.locked = s.locked || (shownAttributes(n, *s.style, true) & kArtLocked);
  // A sublayer is hidden or locked when any container around it is.
  l.visible = !s.hidden;
  l.locked = s.locked;
  scopes_.push_back(std::move(s));
  // Its art starts again at depth 1. Its nesting is bounded by the scope check above.
  readChildren(n, *l.root, 1);
  scopes_.pop_back();
  // From here on, a style sheet with rules fails, since it may have applied to art already read.
  readArt_ = true;
  return l;
}

// A self-closing element has no children. The tree for `depth` is reused for each child in turn.
void Reader::readChildren(XmlNode n, Art& parent, int depth) {
  if (!n.open()) return;
  XmlTree& tree = treeAt(depth);
  while (stream_.next(tree)) readChild(tree, tree.root(), parent, depth);
}

void Reader::readChild(XmlTree& tree, XmlNode c, Art& parent, int depth) {
  std::string name = c.name();
  // A version 1 tag element. It is read whole, and `seen` is rebuilt from the parent's tags, so
  // duplicate names across several tag elements still fail.
  if (name == tag_) {
    if (version_ >= 2) fail(c, "tags of this version go in q:tags");
    stream_.rest(tree);
    std::unordered_set<std::string> seen;  // version 1's tags of parent
    for (const Tag& t : parent.tags) seen.insert(*t.name);
    readTagElementV1(c, parent, seen);
    return;
  }
  if (name == "style") {
    readStyleSheet(tree, c);
    return;
  }
  // A plain SVG never consults q:kind.
  std::string kind = plain_ ? std::string() : kindOf(c);
  if (kind.empty()) {
    ignored(c);
    // Inside a compound path, non-art elements are only left out; sublayers and SVG art are not
    // read there.
    if (parent.kind != ArtKind::CompoundPath) {
      if (editorLayer(c)) {
        // A sublayer: a layer of the model of its own, after the one it is in.
        readEditorLayer(c);
        return;
      }
      // readSvgArt() returns false for elements that do not draw, and those are left out below.
      if (readSvgArt(tree, c, parent, depth)) return;
    }
    leftOut(c);
    leaveOut(c);
    return;
  }
  // Bounds recursion through nested groups.
  if (depth > limits::kMaxNesting) fail(c, "art nested too deeply");
  readArt_ = true;
  // A compound's children must be q:path of kind path. Their d attributes are joined with spaces
  // in compoundDrawn_, so readCompound() can compare them with the compound's own d.
  if (parent.kind == ArtKind::CompoundPath) {
    if (name != q_ + "path" || kind != "path") fail(c, "a compound path holds only paths");
    stream_.rest(tree);
    readPath(c, &parent, nullptr, scope(), compoundStyle_.get());
    if (const char* d = c.attribute("d")) {
      if (!compoundDrawn_.empty() && *d) compoundDrawn_ += ' ';
      compoundDrawn_ += d;
    }
  } else if (kind == "group") {
    Art& g = doc_->appendArt(ArtKind::Group, parent);
    Scope s = enter(c, scope());
    // The hidden bit comes from what SVG shows rather than from q:attr, so a display change made
    // in another editor sticks. The editor's lock is added in the same way.
    g.attributes = (attributes(c) & ~kArtHidden) | shownAttributes(c, *s.style, true);
    g.clipped = flag(c, "clipped", false);
    readTags(c, g);
    scopes_.push_back(std::move(s));
    readChildren(c, g, depth + 1);
    scopes_.pop_back();
  } else if (kind == "path") {
    stream_.rest(tree);
    readPath(c, &parent, nullptr, scope(), nullptr);
  } else if (kind == "compound") {
    readCompound(tree, c, parent, depth);
  } else if (kind == "text") {
    stream_.rest(tree);
    readText(c, doc_->appendArt(ArtKind::TextFrame, parent));
  } else {
    fail(c, "unknown art kind \"" + kind.substr(0, 40) + "\"");
  }
}

// A compound path: its paths are read as children, and its own d may replace their segments when
// another editor rewrote it.
void Reader::readCompound(XmlTree& tree, XmlNode c, Art& parent, int depth) {
  (void)tree;
  Art& cp = doc_->appendArt(ArtKind::CompoundPath, parent);
  // The scope is built by hand, so that only the transform applies. The compound's style reaches
  // its paths through compoundStyle_ instead.
  Scope s;
  s.m = matrixOf(c, scope().m);
  s.style = scope().style;
  s.clean = scope().clean;
  std::shared_ptr<const svg::Style> computed;
  const char* cls = c.attribute("class");
  auto own = cls ? styles_.find(cls) : styles_.end();
  // Hidden and locked bits are taken from the writer's own attributes when the element is plain
  // ours in a clean scope. Otherwise the full style is computed.
  int32_t shown = hiddenByWriter(c);
  if (!(scope().clean && plainOurs(c, false, nullptr))) {
    computed = styleOf(c, scope(), own != styles_.end() ? &own->second : nullptr);
    checkDrawn(c, *computed);
    // Kept only when SVG draws the compound otherwise than its class. When the combined style
    // equals the class style it is dropped just below, and the paths keep their own styles.
    shown = shownAttributes(c, *computed, false);
    // Its paths keep their own styles unless SVG draws it otherwise than
    // its own class says.
    if (own != styles_.end() && sameStyle(combine(c, own->second, *computed, s.m), own->second))
      computed = nullptr;
  }
  cp.attributes = (attributes(c) & ~kArtHidden) | shown;
  readTags(c, cp);
  const std::string drawn = text(c, "d");
  // The outer state is saved and restored after the children, so the children see only this
  // compound's style and drawing.
  auto outerStyle = std::move(compoundStyle_);
  std::string outerDrawn = std::move(compoundDrawn_);
  compoundStyle_ = computed;
  compoundDrawn_.clear();
  scopes_.push_back(std::move(s));
  readChildren(c, cp, depth + 1);
  // The paths the model holds are what the drawing shows, unless another
  // editor drew it anew: then the drawing is what the file says.
  if (version_ >= 2 && c.attribute("d") && compoundDrawn_ != drawn) {
    // Reached when the compound's d is not the concatenation of its paths' d: "M0 0L1 0" and "M5
    // 5L6 6" would have to give exactly "M0 0L1 0 M5 5L6 6".
    readDrawn(c, scope().m);
    std::vector<Art*> kids;
    for (Art* k = cp.first; k; k = k->next)
      if (!k->segments.empty()) kids.push_back(k);
    AIPathStyle style = cp.first ? AIPathStyle(cp.first->style) : defaultPathStyle();
    // When the subpath count matches, the existing paths are reused with their own styles.
    // Otherwise all are disposed of and one path per subpath is made, in the first path's style or
    // the default.
    if (kids.size() != pathData_.subpaths.size()) {
      while (cp.first) doc_->dispose(*cp.first);
      kids.clear();
      for (size_t i = 0; i < pathData_.subpaths.size(); ++i) {
        Art& p = doc_->appendArt(ArtKind::Path, cp);
        p.style = style;
        kids.push_back(&p);
      }
    }
    for (size_t i = 0; i < kids.size(); ++i) {
      // Cleared because takeSubpath() appends.
      kids[i]->segments.resize(0);
      takeSubpath(*kids[i], pathData_, i);
    }
  }
  // The compound's scope is popped and the outer compound state restored, even when d replaced the
  // paths.
  scopes_.pop_back();
  compoundStyle_ = std::move(outerStyle);
  compoundDrawn_ = std::move(outerDrawn);
}

// SVG ---------------------------------------------------------------------------

void Reader::failSvg(XmlNode n, const std::string& what, const std::string& attribute,
                     const svg::SvgError& e) {
  // Says where in the attribute the SVG parser stopped, as a byte offset.
  fail(n, what + ": " + e.what() + " at byte " + std::to_string(e.offset) + " of " + attribute);
}

svg::PathLimits Reader::pathLimits() const {
  return {limits::kMaxCoordinate, limits::kMaxSegments};
}

// With no transform, the parent's matrix is returned as it is. Otherwise the element's transform
// is applied within the parent's, and the result must be finite with a translation in coordinate
// range.
svg::Matrix Reader::matrixOf(XmlNode n, const svg::Matrix& parent) {
  const char* t = n.attribute("transform");
  // The common case returns without parsing anything.
  if (!t) return parent;
  svg::Matrix m;
  try {
    m = parent * svg::parseTransform(t);
  } catch (const svg::SvgError& e) {
    failSvg(n, "bad transform", "transform", e);
  }
  if (!m.finite() || !limits::coordinateOk(m.e) || !limits::coordinateOk(m.f))
    fail(n, "a transform out of range");
  return m;
}

// True when the element has a style attribute, a presentation attribute, or any matching sheet
// rule. It also leaves the sheet's matches in declarations_.
bool Reader::declares(XmlNode n) {
  for (size_t i = 0; i < n.attributeCount(); ++i) {
    std::string_view name = n.attributeName(i);
    if (name == "style" || svg::isPresentationAttribute(name)) return true;
  }
  if (sheet_.empty()) return false;
  const char* id = n.attribute("id");
  const char* cls = n.attribute("class");
  declarations_.clear();
  sheet_.match(n.name(), id ? id : "", cls ? cls : "", declarations_);
  return !declarations_.empty();
}

// Collects declarations in rising SVG precedence (presentation attributes, matched sheet rules,
// the path's own class style, the style attribute) and computes them over the parent's style.
std::shared_ptr<const svg::Style> Reader::styleOf(XmlNode n, const Scope& parent,
                                                  const AIPathStyle* own) {
  declarations_.clear();
  for (size_t i = 0; i < n.attributeCount(); ++i) {
    std::string_view name = n.attributeName(i);
    if (svg::isPresentationAttribute(name))
      declarations_.push_back({std::string(name), n.attributeValue(i), false});
  }
  // Marks where the sheet's matches begin, so it can tell whether any rule matched.
  const size_t before = declarations_.size();
  const char* id = n.attribute("id");
  const char* cls = n.attribute("class");
  if (!sheet_.empty()) sheet_.match(n.name(), id ? id : "", cls ? cls : "", declarations_);
  // The q:style of the path's class stands in for the writer's class rule only when the sheet gave
  // no rule, so a sheet's rule wins over it.
  if (own && declarations_.size() == before) ownDeclarations(*own, declarations_);
  // A malformed style attribute fails the whole read.
  if (const char* style = n.attribute("style")) {
    try {
      svg::parseDeclarations(style, declarations_);
    } catch (const svg::SvgError& e) {
      failSvg(n, "bad style", "style", e);
    }
  }
  try {
    return std::make_shared<svg::Style>(svg::computeStyle(*parent.style, declarations_));
  } catch (const svg::SvgError& e) {
    fail(n, std::string("bad style: ") + e.what());
  }
}

// The scope of a container: its matrix, lock, hidden state, style, and whether its style can be
// taken as the writer's.
Scope Reader::enter(XmlNode n, const Scope& parent) {
  Scope s;
  s.m = matrixOf(n, parent.m);
  // A layer inside a hidden or locked container is read as a layer of its
  // own, after it: it is hidden or locked with it, as the editor shows it.
  const char* insensitive = n.attribute(kSodipodiInsensitive);
  // An editor lock of "true" locks the container and everything inside it.
  s.locked = parent.locked || (insensitive && !std::strcmp(insensitive, "true"));
  // Nothing is declared and nothing non-inherited applies, so the parent's style object,
  // cleanliness and hidden state carry over unchanged.
  if (!declares(n) && inheritsAsIs(*parent.style)) {
    s.style = parent.style;
    s.clean = parent.clean;
    s.hidden = parent.hidden;
    return s;
  }
  // Leaves declarations_ holding what this element declared, which the loop below reads.
  s.style = styleOf(n, parent);
  s.hidden = parent.hidden || s.style->displayNone;
  // What is not inherited leaves the children's style as it was.
  bool inherited = false;
  // The scope stays clean only when nothing but display was declared. For example, <g
  // display="none"> keeps it clean, but <g fill="red"> does not.
  for (const svg::Declaration& d : declarations_) inherited = inherited || d.name != "display";
  s.clean = parent.clean && !inherited;
  // A group's opacity, filter, mask or clip-path changes everything inside it, and the model has
  // no place for these.
  if (std::string what = containerUnheld(*s.style); !what.empty())
    fail(n, "the document model has no place for " + what);
  return s;
}

// Fails when the computed style uses anything svg::unheld reports as beyond the model.
void Reader::checkDrawn(XmlNode n, const svg::Style& s) {
  if (std::string what = svg::unheld(s); !what.empty())
    fail(n, "the document model has no place for " + what);
}

// The model draws every text black without an outline. A text painted any other way cannot be
// held.
void Reader::checkTextPaint(XmlNode n, const svg::Style& s) {
  checkDrawn(n, s);
  // Black means an explicit colour of 0, or currentColor while color is 0.
  const bool black = (s.fill.kind == svg::Paint::Color && s.fill.rgb == 0) ||
                     (s.fill.kind == svg::Paint::CurrentColor && s.color == 0);
  if (!black || s.stroke.kind != svg::Paint::None)
    fail(n,
         "a text painted other than black without an outline: the document model draws every "
         "text so, and has no place for its fill or stroke");
}

// Derives the model's hidden and locked bits from what SVG shows. A container is hidden only by
// display:none, since visibility is inherited and its children may set it back. Art is hidden by
// either property.
int32_t Reader::shownAttributes(XmlNode n, const svg::Style& s, bool container) {
  int32_t a = 0;
  // visibility is not taken for a container.
  if (s.displayNone || (!container && !s.visible)) a |= kArtHidden;
  const char* insensitive = n.attribute(kSodipodiInsensitive);
  if (insensitive && !std::strcmp(insensitive, "true")) a |= kArtLocked;
  return a;
}

// Reads a <style> element's text. The text is parsed into a throwaway sheet first, so a malformed
// sheet fails before anything is added.
void Reader::readStyleSheet(XmlTree& tree, XmlNode n) {
  // A self-closing <style> holds nothing to read.
  if (n.open()) stream_.rest(tree, true);
  std::string css;
  for (XmlNode c = n.firstItem(); c; c = c.nextItem())
    if (c.isText()) css += c.text();
  svg::StyleSheet probe;
  try {
    probe.add(css);
  } catch (const svg::SvgError& e) {
    failSvg(n, "bad style sheet", "its text", e);
  }
  // A sheet holding real rules after art was read fails, since it could restyle art already read.
  // @font-face alone is allowed.
  if (readArt_ && holdsRules(css))
    fail(n,
         "a style sheet after art it may style: the reader applies style sheets only to what "
         "follows them");
  sheet_.add(css);
  // New rules can change class and text results, so the caches are cleared.
  classStyles_.clear();
  lastClass_ = nullptr;
  textRules_ = -1;
}

// Takes a stroke width through a transform, which the model can hold only when the transform
// scales equally both ways.
AIReal Reader::strokeThrough(XmlNode n, double width, const svg::Matrix& m) {
  double w = width;
  if (!m.identity()) {
    // p and q are the squared lengths of the matrix's columns, and r is their dot product. The
    // scaling is uniform exactly when p equals q and r is 0.
    const double p = m.a * m.a + m.b * m.b, q = m.c * m.c + m.d * m.d, r = m.a * m.c + m.b * m.d;
    const double big = std::max(p, q);
    if (width > 0 && (std::fabs(p - q) > 1e-9 * big || std::fabs(r) > 1e-9 * big))
      fail(n,
           "a stroke under a transform that stretches it more one way than another, which the "
           "document model cannot hold");
    // For a uniform scale by k, the determinant is k squared. Scaling by 2 gives p = q = 4, r = 0
    // and det 4, so the width doubles, while scaling by (2, 1) fails unless the width is 0.
    w = width * std::sqrt(std::fabs(m.determinant()));
  }
  if (!limits::strokeWidthOk(w)) fail(n, "stroke width out of range");
  return static_cast<AIReal>(w);
}

// Adjusts the path's own model style to what SVG computes. The model's colour is kept where it
// already shows as the computed one, so a CMYK colour survives.
AIPathStyle Reader::combine(XmlNode n, const AIPathStyle& own, const svg::Style& s,
                            const svg::Matrix& m) {
  AIPathStyle st = own;
  // Paint none, or a url paint that is not read, turns the model paint off. A colour equal to what
  // shows already is kept; otherwise the paint is turned on with a colour made from the drawn RGB.
  auto paint = [&](const svg::Paint& p, ASBoolean& on, AIColor& c) {
    const bool shows = on && c.kind != kNoneColor;
    if (p.kind == svg::Paint::None || p.kind == svg::Paint::Url) {
      if (shows) on = false;
      return;
    }
    // currentColor resolves through the computed color property.
    const uint32_t rgb = p.kind == svg::Paint::Color ? p.rgb : s.color;
    if (shows && displayRgb(c) == rgb) return;
    on = true;
    c = svg::modelColor(rgb);
  };
  paint(s.fill, st.fillPaint, st.fill.color);
  paint(s.stroke, st.strokePaint, st.stroke.color);
  // The width is recomputed unless there is no transform and it is unchanged, which avoids float
  // round-off.
  if (st.strokePaint && st.stroke.color.kind != kNoneColor &&
      !(m.identity() && static_cast<AIReal>(s.strokeWidth) == own.stroke.width))
    st.stroke.width = strokeThrough(n, s.strokeWidth, m);
  // The fill rule always follows the drawing.
  st.evenodd = s.evenOdd;
  return normalizedStyle(st);
}

// Reads hidden and locked from the writer's own attributes without computing any style:
// display="none" and the editor lock.
int32_t Reader::hiddenByWriter(XmlNode n) {
  const char* display = n.attribute("display");
  int32_t a = display && !std::strcmp(display, "none") ? kArtHidden : 0;
  const char* insensitive = n.attribute(kSodipodiInsensitive);
  if (insensitive && !std::strcmp(insensitive, "true")) a |= kArtLocked;
  return a;
}

// True when every attribute is one the writer puts: namespaced ones, our own, class, d and
// display, plus the font attributes and transform for a text. Any other attribute makes the caller
// compute the full style.
bool Reader::plainOurs(XmlNode n, bool text, int32_t* shown) const {
  // One pass over the attributes: a document of ours holds millions.
  int32_t a = 0;
  // Only the editor lock among namespaced attributes has any effect here.
  for (size_t i = 0; i < n.attributeCount(); ++i) {
    const char* name = n.attributeName(i);
    if (name[0] == '{') {
      if (!std::strcmp(name, kSodipodiInsensitive) && !std::strcmp(n.attributeValue(i), "true"))
        a |= kArtLocked;
      continue;
    }
    // Our own attributes, class and d say nothing about how SVG styles the element.
    if (!std::strncmp(name, q_.data(), q_.size()) || !std::strcmp(name, "class") ||
        !std::strcmp(name, "d"))
      continue;
    // The writer's own for hidden art.
    if (!std::strcmp(name, "display")) {
      if (!std::strcmp(n.attributeValue(i), "none")) a |= kArtHidden;
      continue;
    }
    // A text's font is its story's; the writer shows it to viewers only.
    std::string_view v = name;
    // For a text, its font comes from its story and its place from readText's own matrix work, so
    // these attributes are not style changes.
    if (text && (v == "transform" || v == "xml:space" || v == "font-family" || v == "font-size"))
      continue;
    return false;
  }
  if (shown) *shown = a;
  return true;
}

// Copies the segments [begin, end) of subpath i and its closed flag.
void Reader::takeSubpath(Art& path, const svg::PathData& data, size_t i) {
  const auto& sub = data.subpaths[i];
  path.closed = sub.closed;
  path.segments.reserve(sub.end - sub.begin);
  for (size_t k = sub.begin; k < sub.end; ++k) path.segments.push_back(data.segments[k]);
}

// An empty drawing adds nothing. One subpath becomes a path in the parent carrying attrs. Several
// subpaths become a compound path carrying attrs, holding one path per subpath.
void Reader::addDrawnPaths(Art& parent, const svg::PathData& data, const AIPathStyle& style,
                           int32_t attrs) {
  if (data.subpaths.empty()) return;  // SVG draws nothing of it
  Art* into = &parent;
  // The inner paths of the compound take no attributes of their own.
  if (data.subpaths.size() > 1) {
    into = &doc_->appendArt(ArtKind::CompoundPath, parent);
    into->attributes = attrs;
  }
  for (size_t i = 0; i < data.subpaths.size(); ++i) {
    Art& p = doc_->appendArt(ArtKind::Path, *into);
    p.style = style;
    if (into == &parent) p.attributes = attrs;
    takeSubpath(p, data, i);
  }
}

// Reads SVG art of a plain SVG or any unkinded drawing element: a group recurses, a <text> becomes
// a point text, and a path or shape becomes model paths. Returns false, reading nothing, for other
// elements.
bool Reader::readSvgArt(XmlTree& tree, XmlNode c, Art& parent, int depth) {
  // A copy: taking the element whole moves what its tree holds.
  const std::string name = c.name();
  const bool shape = svg::isBasicShape(name);
  if (name != "g" && name != "path" && name != "text" && !shape) return false;
  if (depth > limits::kMaxNesting) fail(c, "art nested too deeply");
  readArt_ = true;
  if (name == "g") {
    // A group gets its scope, and with it a failure for a container style the model cannot hold,
    // before the model group is made.
    Scope s = enter(c, scope());
    Art& g = doc_->appendArt(ArtKind::Group, parent);
    g.attributes = shownAttributes(c, *s.style, true);
    scopes_.push_back(std::move(s));
    readChildren(c, g, depth + 1);
    scopes_.pop_back();
    return true;
  }
  // What is inside a shape (a title, say) draws nothing.
  stream_.rest(tree, name == "text");
  if (name == "text") {
    readPlainText(c, parent);
    return true;
  }
  // A shape's points are taken through its transform into model numbers while they are parsed.
  const svg::Matrix m = matrixOf(c, scope().m);
  auto st = styleOf(c, scope());
  checkDrawn(c, *st);
  try {
    if (shape)
      svg::shapePath(name, NodeAttributes(c), m, pathLimits(), pathData_);
    else
      svg::parsePath(text(c, "d"), m, pathLimits(), pathData_);
  } catch (const svg::SvgError& e) {
    if (shape) fail(c, std::string("bad <") + std::string(name) + ">: " + e.what());
    failSvg(c, "bad path data", "d", e);
  }
  AIPathStyle style = svg::modelStyle(*st);
  // The stroke width goes through the transform as the points do, and fails under a non-uniform
  // scale.
  if (style.strokePaint && style.stroke.color.kind != kNoneColor)
    style.stroke.width = strokeThrough(c, st->strokeWidth, m);
  addDrawnPaths(parent, pathData_, normalizedStyle(style), shownAttributes(c, *st, false));
  return true;
}

// Our colour syntax: "none", "gray:g", or "cmyk:c,m,y,k", for example "cmyk:0,1,1,0". Anything
// else fails.
AIColor Reader::color(XmlNode n, std::string_view s) {
  AIColor c{};
  if (s == "none") {
    c.kind = kNoneColor;
  } else if (s.rfind("gray:", 0) == 0) {
    c.kind = kGrayColor;
    c.c.g.gray = parseNumber<float>(n, s.substr(5), "gray");
  } else if (s.rfind("cmyk:", 0) == 0) {
    c.kind = kFourColor;
    auto parts = split(s.substr(5), ',');
    if (parts.size() != 4) fail(n, "cmyk needs four numbers");
    c.c.f.cyan = parseNumber<float>(n, parts[0], "cmyk");
    c.c.f.magenta = parseNumber<float>(n, parts[1], "cmyk");
    c.c.f.yellow = parseNumber<float>(n, parts[2], "cmyk");
    c.c.f.black = parseNumber<float>(n, parts[3], "cmyk");
  } else {
    fail(n, "unknown colour");
  }
  return c;
}

// One entry of the version 2 path-style table, keyed by id. The number of entries is capped.
void Reader::readStyle(XmlNode n) {
  std::string id = req(n, "id", false);
  if (styles_.count(id)) fail(n, "path style defined twice");
  if (styles_.size() >= limits::kMaxSegments) fail(n, "too many path styles");
  // The paint value is "fill|stroke", or "fill|stroke|1" for the even-odd rule. For example, "1
  // cmyk:0,0,0,1 0|0 none 0 1" is a black fill with no stroke of width 1.
  auto parts = split(text(n, "paint"), '|');
  if (parts.size() != 2 && !(parts.size() == 3 && parts[2] == "1"))
    fail(n, "a path style needs its fill and stroke");
  styles_.emplace(id, pathStyle(n, parts[0], parts[1], parts.size() == 3));
}

// Settles paths whose class named a q:style not yet read at the time.
void Reader::styleLate() {
  for (const Unstyled& u : unstyled_) {
    // A class that no q:style ever defined fails with the path's own name and place.
    auto style = styles_.find(u.style);
    if (style == styles_.end()) fail(u.element, u.where, "a path needs the class of a q:style");
    // Its drawing said no more than its class: the q:style as it is.
    u.path->style = style->second;
  }
}

// Reads a path of ours. `parent` receives new art; `pathObject`, when given, is a text frame's
// path to fill instead. `owner` gives the matrix and style, and `ownerStyle` the computed style of
// an enclosing compound, for a q:path.
void Reader::readPath(XmlNode n, Art* parent, Art* pathObject, const Scope& owner,
                      const svg::Style* ownerStyle) {
  // Only a <path> is drawn by SVG. A q:path, inside a compound or a text, takes its style from
  // what holds it.
  const bool drawn = std::string_view(n.name()) == "path";
  // Its tags (version 1) are read below; nothing else goes inside a path.
  for (XmlNode c : n.children()) {
    // Anything besides tags is left out whole, and fails if it holds anything of ours.
    if (c.name() == tag_) continue;
    leaveOutWhole(c);
    leftOut(c);
  }
  // Its own model: the q:style its class names (version 2), its paint
  // (version 1).
  AIPathStyle own{};
  bool known = true;
  const char* cls = text(n, "class");
  // An unknown class in version 2 is not yet an error: its q:style may come later, and styleLate()
  // settles it.
  if (version_ >= 2) {
    auto style = styles_.find(cls);
    known = style != styles_.end();
    if (known) own = style->second;
  } else {
    // Version 1 writes the fill and stroke on the path itself.
    std::string fill = req(n, "fill"), stroke = req(n, "stroke");
    own = pathStyle(n, fill, stroke, flag(n, "evenodd", false));
  }
  svg::Matrix m = owner.m;
  std::shared_ptr<const svg::Style> computed;
  int32_t shown = 0;
  // The full style is computed only when the scope is not clean or the path carries attributes the
  // writer does not put.
  if (drawn && !(owner.clean && plainOurs(n, false, &shown))) {
    m = matrixOf(n, owner.m);
    computed = styleOf(n, owner, known ? &own : nullptr);
    checkDrawn(n, *computed);
    shown = shownAttributes(n, *computed, false);
  } else if (!drawn && ownerStyle) {
    computed = std::make_shared<svg::Style>(*ownerStyle);
  }
  // For a drawn path, the hidden bit comes from what SVG shows. A q:path keeps q:attr as written.
  const int32_t attrs = drawn ? (attributes(n) & ~kArtHidden) | shown : attributes(n);

  // The segments: q:segments where the writer gave them, else the drawing.
  bool segmented = version_ < 2 || opt(n, "segments");
  std::vector<AIPathSegment> segs;
  bool closed = false;
  if (segmented) {
    closed = flag(n, "closed", false);
    std::string list = req(n, "segments");
    if (!list.empty()) {
      auto items = split(list, ';');
      if (items.size() > limits::kMaxSegments) fail(n, "too many segments");
      segs.reserve(items.size());
      // Each segment is seven fields: anchor h and v, in handle h and v, out handle h and v, then
      // a corner flag. For example, "10 20 10 20 10 20 1" is a corner with both handles on its
      // anchor.
      for (auto item : items) {
        auto f = split(item, ' ');
        if (f.size() != 7) fail(n, "a segment needs seven fields");
        AIPathSegment seg{};
        seg.p = {coordF(n, f[0], "segment"), coordF(n, f[1], "segment")};
        seg.in = {coordF(n, f[2], "segment"), coordF(n, f[3], "segment")};
        seg.out = {coordF(n, f[4], "segment"), coordF(n, f[5], "segment")};
        seg.corner = bit(n, f[6], "segment");
        segs.push_back(seg);
      }
    }
    // Listed segments are in the scope's numbers, so any matrix other than the identity moves each
    // anchor and handle, with a range check.
    if (!m.identity()) {
      auto through = [&](AIRealPoint& p) {
        svg::Point q = m.apply({p.h, p.v});
        if (!limits::coordinateOk(q.x) || !limits::coordinateOk(q.y))
          fail(n, "coordinate out of range in segment");
        p = {static_cast<AIReal>(q.x), static_cast<AIReal>(q.y)};
      };
      for (AIPathSegment& seg : segs) {
        through(seg.p);
        through(seg.in);
        through(seg.out);
      }
    }
  } else {
    // In this branch closedness comes from the drawing alone.
    if (opt(n, "closed")) fail(n, "q:closed without q:segments");
    readDrawn(n, m);
    if (pathData_.subpaths.empty()) fail(n, "a path without q:segments needs its drawing");
    // A drawing of several subpaths can become a compound only for a standalone path. A text's
    // path, or a path already inside a compound, must be a single subpath.
    if (pathData_.subpaths.size() > 1 && (pathObject || parent->kind == ArtKind::CompoundPath))
      fail(n, std::string("a path of ") + std::to_string(pathData_.subpaths.size()) +
                  " subpaths where the document model holds one (" +
                  (pathObject ? "the path of a text" : "a path inside a compound path") + ")");
  }

  // Several subpaths in one drawing are a compound path of one path each.
  Art* holder = nullptr;
  // With several subpaths a compound holder is made, with one path per subpath. Otherwise a single
  // path is made, or the text's path is filled.
  Art* single = pathObject;
  if (!single && (segmented || pathData_.subpaths.size() == 1))
    single = &doc_->appendArt(ArtKind::Path, *parent);
  else if (!single)
    holder = &doc_->appendArt(ArtKind::CompoundPath, *parent);
  Art& first = holder ? *holder : *single;
  first.attributes = attrs;
  const size_t count = holder ? pathData_.subpaths.size() : 1;
  for (size_t i = 0; i < count; ++i) {
    Art& path = holder ? doc_->appendArt(ArtKind::Path, *holder) : *single;
    if (segmented) {
      path.closed = closed;
      path.segments.reserve(segs.size());
      for (const AIPathSegment& seg : segs) path.segments.push_back(seg);
    } else {
      takeSubpath(path, pathData_, i);
    }
    // A deferred path keeps its computed style and matrix for styleLate.
    if (known)
      path.style = ourStyle(n, own, computed.get(), m);
    else
      unstyled_.push_back({&path, cls, n.written(), n.where(), computed, m});
  }
  // Tags go on the holder when one was made, so a compound made from one drawing carries them
  // once.
  readTags(n, first);
}

// Parses a path's d into pathData_, keeping each anchor of the model as its own segment.
void Reader::readDrawn(XmlNode n, const svg::Matrix& m) {
  std::string_view d = text(n, "d");
  // The writer closes a path with a straight side only, and lists every
  // anchor of the model, also a last one on the first: read without its
  // one Z, which would join those two, each anchor is the model's (and
  // stays so in the form another editor rewrites it in).
  size_t z = d.size();
  // Trailing whitespace is trimmed, so a final Z is found after it.
  while (z > 0 && (d[z - 1] == ' ' || d[z - 1] == '\t' || d[z - 1] == '\r' || d[z - 1] == '\n'))
    --z;
  // The Z is stripped only when it is the last command and no other Z occurs. For "M0 0L10 0L10
  // 10L0 0Z", the path parses to four anchors, the last on the first, and is then marked closed.
  bool closedOnce = z > 0 && (d[z - 1] == 'Z' || d[z - 1] == 'z');
  // A plain loop: find_first_of asks memchr once a byte.
  for (size_t i = 0; closedOnce && i + 1 < z; ++i) closedOnce = d[i] != 'Z' && d[i] != 'z';
  // Drops just the Z, leaving what came before it as written.
  if (closedOnce) --z;
  try {
    svg::parsePath(closedOnce ? d.substr(0, z) : d, m, pathLimits(), pathData_);
  } catch (const svg::SvgError& e) {
    failSvg(n, "bad path data", "d", e);
  }
  // The closed mark is restored only when a single subpath was read.
  if (closedOnce && pathData_.subpaths.size() == 1) pathData_.subpaths[0].closed = true;
  // q:corner is one '0' or '1' per segment, for example "1001". It needs a single subpath with
  // exactly that many segments.
  if (const char* corners = opt(n, "corner")) {
    std::string_view c = corners;
    if (pathData_.subpaths.size() != 1 || c.size() != pathData_.segments.size())
      fail(n, "q:corner needs one flag per segment");
    for (size_t k = 0; k < c.size(); ++k)
      pathData_.segments[k].corner = bit(n, c.substr(k, 1), "q:corner");
  }
}

// Gives a path of ours its model style: its own q:style adjusted by what SVG computes. Paths that
// carry nothing but their class share one result per class, cached in classStyles_.
AIPathStyle Reader::ourStyle(XmlNode n, const AIPathStyle& own, const svg::Style* computed,
                             const svg::Matrix& m, bool asOwn) {
  if (!computed && version_ >= 2 && !asOwn) {
    // Nothing but its class: what the document's rules for that class
    // compute, worked out once for every path of the class.
    std::string_view cls = text(n, "class");
    // Paths of one class come one after another.
    if (lastClass_ && lastClassName_ == cls) {
      // Paths of a class usually come in a run, so the last class found is tried before the map.
      ClassStyle& cs = *lastClass_;
      if (cs.combined && m.identity()) return cs.style;
    }
    auto it = classStyles_.find(std::string(cls));
    if (it == classStyles_.end()) {
      ClassStyle cs;
      declarations_.clear();
      // Rules are matched as for a <path> with this class and no id.
      if (!sheet_.empty()) sheet_.match("path", "", cls, declarations_);
      if (!declarations_.empty()) {
        try {
          // Computed over the page scope's style, not the path's own scope, so it is shared by
          // every path of the class.
          cs.computed =
              std::make_shared<svg::Style>(svg::computeStyle(*scopes_[0].style, declarations_));
        } catch (const svg::SvgError& e) {
          fail(n, std::string("bad style: ") + e.what());
        }
        checkDrawn(n, *cs.computed);
      }
      it = classStyles_.emplace(std::string(cls), std::move(cs)).first;
    }
    ClassStyle& cs = it->second;
    lastClass_ = &cs;
    lastClassName_.assign(cls);
    // No rule names the class: the path's own style, with its stroke width taken through the
    // matrix (asOwn) when there is one.
    if (!cs.computed) return m.identity() ? own : ourStyle(n, own, nullptr, m, true);
    // Our own documents: every path of a class in place, worked out once.
    if (m.identity()) {
      // Combined once with the identity matrix and reused for every path of the class.
      if (!cs.combined) {
        cs.style = combine(n, own, *cs.computed, m);
        cs.combined = true;
      }
      return cs.style;
    }
    // Under a transform, the cached computed style is combined afresh for this path, since the
    // stroke width depends on the matrix.
    computed = cs.computed.get();
  }
  if (computed) return combine(n, own, *computed, m);
  // Without a computed style, only the stroke width changes, and only when a stroke shows and the
  // matrix is not the identity.
  if (m.identity() || !own.strokePaint || own.stroke.color.kind == kNoneColor) return own;
  AIPathStyle st = own;
  st.stroke.width = strokeThrough(n, own.stroke.width, m);
  return normalizedStyle(st);
}

// Parses our fill "paint colour overprint" and stroke "paint colour overprint width". Each flag is
// a strict '0' or '1', and the width is range-checked.
AIPathStyle Reader::pathStyle(XmlNode n, std::string_view fillText, std::string_view strokeText,
                              bool evenodd) {
  AIPathStyle st{};
  auto fill = split(fillText, ' ');
  if (fill.size() != 3) fail(n, "q:fill needs paint, colour and overprint");
  st.fillPaint = bit(n, fill[0], "q:fill");
  st.fill.color = color(n, fill[1]);
  st.fill.overprint = bit(n, fill[2], "q:fill");
  auto stroke = split(strokeText, ' ');
  if (stroke.size() != 4) fail(n, "q:stroke needs paint, colour, overprint and width");
  st.strokePaint = bit(n, stroke[0], "q:stroke");
  st.stroke.color = color(n, stroke[1]);
  st.stroke.overprint = bit(n, stroke[2], "q:stroke");
  st.stroke.width = parseNumber<float>(n, stroke[3], "stroke width");
  if (!limits::strokeWidthOk(st.stroke.width)) fail(n, "stroke width out of range");
  st.evenodd = evenodd;
  return normalizedStyle(st);
}

// A run's character features, from unprefixed attributes. The font may come in its -hex form, and
// every value is range-checked.
CharFeatures Reader::features(XmlNode n) {
  CharFeatures f;
  f.font = bytes(n, "font", false);
  if (f.font.empty() || f.font.size() > limits::kMaxFontName) fail(n, "bad font name");
  f.size = parseNumber<double>(n, text(n, "size"), "size");
  if (!limits::fontSizeOk(f.size)) fail(n, "font size out of range");
  // Tracking is a whole number; leading is optional.
  f.tracking = parseNumber<int>(n, text(n, "tracking"), "tracking");
  if (!limits::trackingOk(f.tracking)) fail(n, "tracking out of range");
  if (const char* a = n.attribute("leading")) {
    f.leading = parseNumber<double>(n, a, "leading");
    if (!limits::leadingOk(*f.leading)) fail(n, "leading out of range");
  }
  f.styleRunAlignment = parseNumber<int>(n, text(n, "align"), "align");
  if (f.styleRunAlignment < 0 || f.styleRunAlignment > limits::kMaxStyleRunAlignment)
    fail(n, "align out of range");
  return f;
}

// Reads a text frame of ours: its type, orientation, anchor and matrix, its story, and for area
// and path text its path. It adjusts the anchor and matrix by whatever another editor did to it.
void Reader::readText(XmlNode n, Art& frame) {
  frame.attributes = attributes(n);
  TextFrame& t = *frame.text;
  std::string type = req(n, "type");
  if (type == "point")
    t.type = kPointTextType;
  else if (type == "area")
    t.type = kInPathTextType;
  else if (type == "path")
    t.type = kOnPathTextType;
  else
    fail(n, "unknown text type");
  std::string orient = req(n, "orientation");
  if (orient == "horizontal")
    t.orientation = kHorizontalTextOrientation;
  else if (orient == "vertical")
    t.orientation = kVerticalTextOrientation;
  else
    fail(n, "unknown text orientation");
  // Only point text has an anchor: required there, refused elsewhere.
  if (t.type == kPointTextType) {
    auto a = numbers(n, "anchor", 2);
    t.anchor = {coord(n, a[0]), coord(n, a[1])};
  } else if (opt(n, "anchor")) {
    fail(n, "only point text has an anchor");
  }
  // Point text may carry a 2x2 matrix, which must be invertible with bounded entries.
  if (opt(n, "matrix")) {
    if (t.type != kPointTextType) fail(n, "only point text has a matrix");
    auto m = numbers(n, "matrix", 4);
    if (!limits::textMatrixOk(m[0], m[1], m[2], m[3]))
      fail(n, "q:matrix needs a determinant other than 0 and no entry beyond " +
                  std::to_string(static_cast<int>(limits::kMaxTextMatrixEntry)) + " either way");
    t.matrix = {m[0], m[1], m[2], m[3]};
  }
  readTags(n, frame);

  // Where SVG puts it: the writer turns each text over again inside the
  // turned layer, so what another editor did to it is what lies beyond
  // that turn (the identity for a text it left alone). A text of ours
  // without a transform is read as the writer turns it.
  const Scope& s = scope();
  // kWriterText turns y over, so applying it twice is the identity. For a text of ours that no
  // editor touched, `moved` is the scope's matrix.
  const svg::Matrix m = n.attribute("transform") ? matrixOf(n, s.m) : s.m * kWriterText;
  const svg::Matrix moved = m * kWriterText;
  int32_t shown = 0;
  // textRules_ caches, per sheet, whether any rule matches a bare <text>: -1 means not yet asked,
  // 0 none, 1 some. readStyleSheet resets it.
  const bool plain = s.clean && plainOurs(n, true, &shown);
  if (plain) {
    if (textRules_ < 0) {
      declarations_.clear();
      if (!sheet_.empty()) sheet_.match("text", "", "", declarations_);
      textRules_ = !declarations_.empty();
    }
  }
  // A plain text in a clean scope, with no text rules, needs no style computed.
  if (!(plain && textRules_ == 0)) {
    auto st = styleOf(n, s);
    checkTextPaint(n, *st);
    shown = shownAttributes(n, *st, false);
  }
  frame.attributes = (frame.attributes & ~kArtHidden) | shown;

  // A text needs exactly one q:story. Point text has no q:path, and area and path text exactly
  // one.
  size_t stories = 0, count = 0;
  for (XmlNode c : n.children()) {
    stories += c.name() == story_;
    count += c.name() == path_;
  }
  if (stories != 1) fail(n, "a text needs one q:story");
  t.story = std::make_shared<Story>(readStory(n.child(story_)));

  if (t.type == kPointTextType) {
    if (count) fail(n, "a point text has no path");
  } else {
    if (count != 1) fail(n, "area and path text need one q:path");
    XmlNode p = n.child(path_);
    if (kindOf(p) != "path") fail(p, "a text's path must be of kind path");
    // Its numbers are the model's where the text stands: moved as the
    // text is, but the model cannot turn the lines of such a text.
    if (moved.a != 1 || moved.b != 0 || moved.c != 0 || moved.d != 1)
      fail(n,
           "an area or path text under a transform that turns, scales or skews it, which the "
           "document model cannot hold for such a text");
    // The path's numbers are moved by `moved`, which here is a pure translation.
    Scope at;
    at.m = moved;
    at.style = s.style;
    // The path goes into the frame's own path object, not into the art tree.
    readPath(p, nullptr, &doc_->appendPathObject(frame), at, nullptr);
  }
  if (t.type == kPointTextType) {
    // A turned text of ours carries its turn in its transform too: only what
    // lies beyond the transform the writer gives it was done elsewhere. Its
    // anchor and matrix stay exactly as written when nothing was.
    const TextTransform w = aboutPoint(t.matrix, t.anchor.h, t.anchor.v);
    // The transform the writer would give this anchor and matrix. Equality is checked exactly, so
    // unmoved numbers stay bit for bit.
    const svg::Matrix own{w.a, w.b, w.c, w.d, w.e, w.f};
    if (moved.a != own.a || moved.b != own.b || moved.c != own.c || moved.d != own.d ||
        moved.e != own.e || moved.f != own.f) {
      // `extra` is what another editor added. For example, moving the text by (5, 0) makes extra a
      // translation: the anchor shifts by 5 and the matrix stays as it was.
      const svg::Matrix extra = moved * own.inverted();
      svg::Point a = extra.apply({t.anchor.h, t.anchor.v});
      t.anchor = {coord(n, a.x), coord(n, a.y)};
      const svg::Matrix turn =
          extra * svg::Matrix{t.matrix.a, t.matrix.b, t.matrix.c, t.matrix.d, 0, 0};
      // Snapping keeps near-zero and near-one entries from products exact.
      t.matrix = {snapped(turn.a), snapped(turn.b), snapped(turn.c), snapped(turn.d)};
      if (!limits::textMatrixOk(t.matrix.a, t.matrix.b, t.matrix.c, t.matrix.d))
        fail(n, "a text turned, scaled or skewed further than the document model can hold");
    }
  }
  // Children other than tags, the story and the path are checked and left out. <tspan>s are the
  // writer's rendered glyph positions, rebuilt from the model, so they are not counted.
  for (XmlNode c : n.children()) {
    std::string name = c.name();
    if (name != q_ + "tag" && name != q_ + "story" && name != q_ + "path") {
      leaveOutWhole(c);
      // The glyphs' places are the visible part, made again from the model.
      if (name != "tspan") leftOut(c);
    }
  }
}

// The story's text is hex of big-endian UTF-16, four hex digits per unit: "00410042" is u"AB".
// Runs give features to consecutive units, and para elements give each paragraph its
// justification.
Story Reader::readStory(XmlNode s) {
  std::string hex = text(s, "text");
  if (!s.attribute("text")) fail(s, "a story needs its text");
  // Whole units only, checked before decoding.
  if (hex.size() % 4) fail(s, "story text must be whole UTF-16 units");
  std::string raw = unhex(s, hex, "story text");
  std::u16string units;
  units.reserve(raw.size() / 2);
  for (size_t i = 0; i < raw.size(); i += 2)
    units += static_cast<char16_t>((static_cast<unsigned char>(raw[i]) << 8) |
                                   static_cast<unsigned char>(raw[i + 1]));
  XmlNode pending = s.child(pending_);
  if (!pending) fail(s, "a story needs its pending features");
  // Built by insertion: each run's characters get exactly their features,
  // and the pending features stay as given.
  Story story(u"", features(pending), Justification::Left);
  size_t pos = 0;
  for (XmlNode r : s.children(run_)) {
    size_t len = parseNumber<size_t>(r, text(r, "length"), "run length");
    // A run must be non-empty and fit in what is left. pos never exceeds the size, so the
    // subtraction cannot wrap.
    if (len == 0 || len > units.size() - pos) fail(r, "run length beyond the text");
    story.insert(pos, std::u16string_view(units).substr(pos, len), features(r));
    pos += len;
  }
  // The runs must cover the text exactly, with no gap.
  if (pos != units.size()) fail(s, "the runs do not cover the text");
  auto paras = story.paragraphs();
  size_t i = 0;
  // One q:para per paragraph, in order. The justification is an index from 0 to FullLastLineFull.
  for (XmlNode p : s.children(para_)) {
    if (i >= paras.size()) fail(p, "more paragraphs than the text has");
    int j = parseNumber<int>(p, text(p, "just"), "justification");
    if (j < 0 || j > static_cast<int>(Justification::FullLastLineFull))
      fail(p, "unknown justification");
    story.setJustification(paras[i].begin, paras[i].end, static_cast<Justification>(j));
    ++i;
  }
  if (i != paras.size()) fail(s, "fewer paragraphs than the text has");
  // A story holds only runs, its pending features and paragraphs.
  for (XmlNode c : s.children()) {
    std::string name = c.name();
    if (name != q_ + "run" && name != q_ + "pending" && name != q_ + "para")
      fail(c, "unknown element");
  }
  return story;
}
// A fresh Reader per document, so no state carries over between reads.
std::unique_ptr<Document> readSvg(XmlStream& stream, XmlNode root, bool plain,
                                  std::vector<std::string>* notes, ReadReport* report) {
  return Reader(stream, root, notes, report, plain).run();
}

}  // namespace native

namespace {

using native::bad;

// A document from its stream: our own is read as it comes in, and so is a
// plain SVG, so that a large one is never held whole, as bytes or as a
// tree. A fault of the model is told only once the rest of the bytes are
// known to be XML: a fault of the XML further on is the one to tell.
std::unique_ptr<Document> readFrom(native::XmlStream& stream, std::vector<std::string>* notes,
                                   ReadReport* report) {
  // The root's start tag is read first, to tell native from plain by its namespace declarations.
  native::XmlTree tree;
  if (!stream.root(tree)) bad("the file holds no element");
  native::XmlNode root = tree.root();
  try {
    if (std::string_view(root.name()) != "svg")
      bad("not an SVG document (the root element is not <svg>)");
    // Ours when the root declares our namespace, under whatever prefix.
    bool ours = false;
    // Any other namespace that shares our namespace's prefix means another version of this
    // program, which is refused.
    for (const std::string& uri : stream.declared()) {
      if (uri == kNativeNamespace) ours = true;
      if (uri.rfind("urn:quennet:", 0) == 0 && uri != kNativeNamespace)
        bad("the document is of another version of this program (" + uri + ")");
    }
    return native::readSvg(stream, root, !ours, notes, report);
  } catch (const HostError&) {
    // On any HostError, the rest of the stream is read through first, as the comment above
    // requires.
    stream.drain();
    throw;
  }
}

}  // namespace

std::unique_ptr<Document> readDocument(std::string_view bytes, std::vector<std::string>* notes,
                                       ReadReport* report) {
  // Refused before any parsing. The stream is given the same limit.
  if (bytes.size() > kMaxDocumentBytes) bad("the file is too large to be a document");
  native::XmlStream stream(bytes, kMaxDocumentBytes);
  return readFrom(stream, notes, report);
}

std::unique_ptr<Document> readDocumentFile(const std::filesystem::path& file,
                                           std::vector<std::string>* notes, ReadReport* report) {
  // What is no regular file is refused at once, as every file the user
  // names for reading is: a pipe with no writer would never end.
  host::OpenFile in;
  // A file that is not regular, or too large, fails when it is opened.
  try {
    in = host::openRegularFile(file, kMaxDocumentBytes);
  } catch (const host::ReadError& e) {
    // EFBIG, from the size limit, gets the document's own message. Other open failures keep their
    // own message.
    if (e.error == EFBIG)
      throw HostError(kHostIOErr, file.string() + ": the file is too large to be a document");
    throw HostError(kHostIOErr, e.what());
  }
  try {
    native::XmlStream stream(in.get(), kMaxDocumentBytes);
    return readFrom(stream, notes, report);
  } catch (const HostError& e) {
    // The file's name is put before every error of the read, keeping its code.
    throw HostError(e.code, file.string() + ": " + e.what());
  }
}

}  // namespace host::doc
