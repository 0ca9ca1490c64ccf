// Reading a native document (and telling it from a plain SVG).
#include "NativeReader.h"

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

std::unique_ptr<Document> Reader::run() {
  std::string version = req(root_, "version");
  if (version == "1")
    version_ = 1;
  else if (version == std::to_string(kFormatVersion))
    version_ = kFormatVersion;
  else
    fail(root_, "unsupported document version \"" + version + "\"");
  auto page = numbers(root_, "page", 2);
  doc_ = std::make_unique<Document>(Document::Empty{}, checkPage(root_, page[0]),
                                    checkPage(root_, page[1]));
  auto origin = numbers(root_, "origin", 2);
  doc_->setRulerOrigin({coord(root_, origin[0]), coord(root_, origin[1])});
  Layer* current = nullptr;
  XmlTree& tree = treeAt(0);
  while (root_.open() && stream_.next(tree)) {
    XmlNode n = tree.root();
    std::string name = n.name();
    if (version_ >= 2 && name == q_ + "style") {
      readStyle(n);
      skip(n);
    } else if (name == q_ + "view") {
      if (doc_->views().size() >= limits::kMaxViews) fail(n, "too many views");
      auto c = numbers(n, "center", 2, false);
      doc_->addView({coord(n, c[0]), coord(n, c[1])});
      skip(n);
    } else if (kindOf(n) == "layer") {
      Layer& l = readLayer(n);
      if (flag(n, "current", false)) {
        if (current) fail(n, "more than one current layer");
        current = &l;
      }
    } else if (n.attribute(q_ + "kind")) {
      fail(n, "art outside a layer");
    } else {
      ignored(n);
      // The writer's own style sheets (the classes, the fonts) are the
      // visible part, made again from the model.
      if (version_ < 2 || name != "style") leftOut(n);
      leaveOut(n);
    }
  }
  stream_.finish();
  styleLate();
  if (leftOut_ && notes_)
    notes_->push_back(std::to_string(leftOut_) + " element" + (leftOut_ > 1 ? "s" : "") +
                      " the document model has no place for " + (leftOut_ > 1 ? "were" : "was") +
                      " left out (the first, " + firstLeftOut_ + "); saving the document drops " +
                      (leftOut_ > 1 ? "them" : "it"));
  if (doc_->layers().empty()) fail(root_, "the document has no layer");
  if (!current) fail(root_, "no layer is marked current");
  doc_->setCurrentLayer(*current);
  return std::move(doc_);
}

XmlTree& Reader::treeAt(size_t depth) {
  while (trees_.size() <= depth) trees_.push_back(std::make_unique<XmlTree>());
  return *trees_[depth];
}

void Reader::fail(XmlNode n, const std::string& what) { fail(n.written(), n.where(), what); }

void Reader::fail(const std::string& element, const std::string& where, const std::string& what) {
  bad(what + " (element <" + element.substr(0, 40) + "> at " + where + ")");
}

void Reader::ignored(XmlNode n) {
  // Elements of other vocabularies (an editor's metadata, say) are passed
  // over; ours must be known, and so must a part of the drawing that
  // carries our attributes (a bar of a barcode whose class was lost).
  std::string name = n.name();
  if (name.rfind(q_, 0) == 0) fail(n, "unknown element");
  for (size_t i = 0; i < n.attributeCount(); ++i)
    if (std::string_view(n.attributeName(i)).rfind(q_, 0) == 0)
      fail(n, std::string("an element carrying ") + n.attributeName(i) +
                  " whose kind cannot be read (no q:kind" +
                  (version_ >= 2 ? ", nor the class of a q:style" : "") + ")");
}

void Reader::leftOut(XmlNode n) {
  if (leftOut_++ == 0) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely of an
    // overlapping copy (-Wrestrict, in its own char_traits.h) for "<" + string.
    firstLeftOut_ = '<';
    firstLeftOut_ += std::string_view(n.written()).substr(0, 40);
    firstLeftOut_ += "> at ";
    firstLeftOut_ += n.where();
  }
}

bool Reader::ours(XmlNode n) const {
  if (std::string_view(n.name()).rfind(q_, 0) == 0) return true;
  for (size_t i = 0; i < n.attributeCount(); ++i)
    if (std::string_view(n.attributeName(i)).rfind(q_, 0) == 0) return true;
  return false;
}

void Reader::holdsNoPart(XmlNode outer, XmlNode part, const std::string& why) {
  fail(outer, (why.empty() ? std::string("an element the document model has no place for")
                           : "a <g> without q:kind carrying " + why.substr(0, 40) +
                                 ", which the document model cannot hold,") +
                  " holds a part of a barcode (<" + std::string(part.written()).substr(0, 40) +
                  "> at " + part.where() + ")");
}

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
    if (ours(c)) holdsNoPart(n, c, why);
    if (c.open()) ++depth;
  }
}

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

std::string Reader::unheld(XmlNode g) {
  for (size_t i = 0; i < g.attributeCount(); ++i) {
    std::string_view name = g.attributeName(i);
    if (name == "id" || name.rfind('{', 0) == 0 || name.rfind("xml:", 0) == 0) continue;
    return std::string(name);
  }
  return {};
}

std::string Reader::kindOf(XmlNode n) {
  if (const char* kind = n.attribute(q_ + "kind")) return kind;
  if (version_ >= 2 && n.attribute("class") &&
      (std::string_view(n.name()) == "path" || n.name() == path_))
    return "path";
  return {};
}

const char* Reader::opt(XmlNode n, const char* name, bool qualified) {
  return qualified ? n.attribute(q_ + name) : n.attribute(name);
}

std::string Reader::req(XmlNode n, const char* name, bool qualified) {
  const char* v = opt(n, name, qualified);
  if (!v) fail(n, std::string("missing attribute ") + (qualified ? q_ : "") + name);
  return v;
}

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

AIReal Reader::coordF(XmlNode n, std::string_view s, const char* what) {
  float v = parseNumber<float>(n, s, what);
  if (!limits::coordinateOk(v)) fail(n, std::string("coordinate out of range in ") + what);
  return v;
}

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
  for (size_t i = 0; i < s.size(); i += 2)
    out += static_cast<char>(digit(s[i]) * 16 + digit(s[i + 1]));
  return out;
}

std::string Reader::bytes(XmlNode n, const std::string& name, bool qualified) {
  std::string full = (qualified ? q_ : std::string()) + name;
  const char* plain = n.attribute(full);
  const char* hex = n.attribute(full + "-hex");
  if (plain && hex) fail(n, "both " + full + " and " + full + "-hex");
  if (plain) return plain;
  if (hex) return unhex(n, hex, full.c_str());
  fail(n, "missing attribute " + full);
}

int32_t Reader::attributes(XmlNode n) {
  const char* v = opt(n, "attr");
  return v ? parseNumber<int32_t>(n, v, "q:attr") : 0;
}

void Reader::readTags(XmlNode n, Art& art) {
  if (version_ >= 2)
    readTagList(n, art);
  else
    readTagElementsV1(n, art);
}

void Reader::addTag(XmlNode where, Art& art, std::unordered_set<std::string>& seen,
                    const std::string& name, const std::string& value) {
  if (name.empty() || name.find('\0') != std::string::npos)
    fail(where, "tag name empty or holding a zero byte");
  if (value.find('\0') != std::string::npos) fail(where, "tag value holds a zero byte");
  if (!seen.insert(name).second) fail(where, "tag set twice");
  art.addNewTag(name, value);
}

void Reader::readTagList(XmlNode n, Art& art) {
  for (XmlNode c : n.children(tag_)) fail(c, "tags of this version go in q:tags");
  const char* list = opt(n, "tags");
  if (!list || !*list) return;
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
      if (i + 2 >= s.size()) fail(n, "a % without two hex digits in q:tags");
      out += unhex(n, s.substr(i + 1, 2), "q:tags");
      i += 2;
    }
    return out;
  };
  std::unordered_set<std::string> seen;
  for (std::string_view item : split(list, ' ')) {
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) fail(n, "a tag of q:tags without '='");
    std::string name = decode(item.substr(0, eq)), value = decode(item.substr(eq + 1));
    addTag(n, art, seen, name, value);
  }
}

Layer& Reader::readLayer(XmlNode n) {
  if (doc_->layers().size() >= limits::kMaxLayers) fail(n, "too many layers");
  std::string title = bytes(n, "title", true);
  Layer& l = doc_->addLayer(title);
  l.visible = flag(n, "visible", true);
  l.locked = flag(n, "locked", false);
  l.root->attributes = attributes(n);
  readTags(n, *l.root);
  readChildren(n, *l.root, 1);
  return l;
}

void Reader::readChildren(XmlNode n, Art& parent, int depth) {
  if (!n.open()) return;
  XmlTree& tree = treeAt(depth);
  std::unordered_set<std::string> seen;  // version 1's tags of parent
  while (stream_.next(tree)) {
    XmlNode c = tree.root();
    std::string name = c.name();
    if (name == tag_) {
      if (version_ >= 2) fail(c, "tags of this version go in q:tags");
      stream_.rest(tree);
      readTagElementV1(c, parent, seen);
      continue;
    }
    std::string kind = kindOf(c);
    if (kind.empty()) {
      ignored(c);
      // Another editor's group (one that wraps a barcode when the user
      // grouped it there) is a group of the model when all it carries is
      // its id and that editor's own attributes.
      std::string why = name == "g" ? unheld(c) : std::string();
      if (name == "g" && why.empty() && parent.kind != ArtKind::CompoundPath) {
        if (depth > limits::kMaxNesting) fail(c, "art nested too deeply");
        readChildren(c, doc_->appendArt(ArtKind::Group, parent), depth + 1);
        continue;
      }
      leftOut(c);
      leaveOut(c, why);
      continue;
    }
    if (depth > limits::kMaxNesting) fail(c, "art nested too deeply");
    if (parent.kind == ArtKind::CompoundPath) {
      if (name != q_ + "path" || kind != "path") fail(c, "a compound path holds only paths");
      stream_.rest(tree);
      readPath(c, doc_->appendArt(ArtKind::Path, parent));
    } else if (kind == "group") {
      Art& g = doc_->appendArt(ArtKind::Group, parent);
      g.attributes = attributes(c);
      g.clipped = flag(c, "clipped", false);
      readTags(c, g);
      readChildren(c, g, depth + 1);
    } else if (kind == "path") {
      stream_.rest(tree);
      readPath(c, doc_->appendArt(ArtKind::Path, parent));
    } else if (kind == "compound") {
      Art& cp = doc_->appendArt(ArtKind::CompoundPath, parent);
      cp.attributes = attributes(c);
      readTags(c, cp);
      readChildren(c, cp, depth + 1);
    } else if (kind == "text") {
      stream_.rest(tree);
      readText(c, doc_->appendArt(ArtKind::TextFrame, parent));
    } else {
      fail(c, "unknown art kind \"" + kind.substr(0, 40) + "\"");
    }
  }
}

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

void Reader::readStyle(XmlNode n) {
  std::string id = req(n, "id", false);
  if (styles_.count(id)) fail(n, "path style defined twice");
  if (styles_.size() >= limits::kMaxSegments) fail(n, "too many path styles");
  auto parts = split(text(n, "paint"), '|');
  if (parts.size() != 2 && !(parts.size() == 3 && parts[2] == "1"))
    fail(n, "a path style needs its fill and stroke");
  styles_.emplace(id, pathStyle(n, parts[0], parts[1], parts.size() == 3));
}

void Reader::styleLate() {
  for (const Unstyled& u : unstyled_) {
    auto style = styles_.find(u.style);
    if (style == styles_.end()) fail(u.element, u.where, "a path needs the class of a q:style");
    u.path->style = style->second;
  }
}

void Reader::readPath(XmlNode n, Art& path) {
  path.attributes = attributes(n);
  // Its tags (version 1) are read below; nothing else goes inside a path.
  for (XmlNode c : n.children()) {
    if (c.name() == tag_) continue;
    leaveOutWhole(c);
    leftOut(c);
  }
  if (version_ >= 2) {
    const char* cls = text(n, "class");
    auto style = styles_.find(cls);
    if (style != styles_.end())
      path.style = style->second;
    else
      unstyled_.push_back({&path, cls, n.written(), n.where()});
    if (!opt(n, "segments")) {
      if (opt(n, "closed")) fail(n, "q:closed without q:segments");
      readDrawn(n, path);
      readTags(n, path);
      return;
    }
  }
  path.closed = flag(n, "closed", false);
  std::string segs = req(n, "segments");
  if (!segs.empty()) {
    auto list = split(segs, ';');
    if (list.size() > limits::kMaxSegments) fail(n, "too many segments");
    path.segments.reserve(list.size());
    for (auto s : list) {
      auto f = split(s, ' ');
      if (f.size() != 7) fail(n, "a segment needs seven fields");
      AIPathSegment seg{};
      seg.p = {coordF(n, f[0], "segment"), coordF(n, f[1], "segment")};
      seg.in = {coordF(n, f[2], "segment"), coordF(n, f[3], "segment")};
      seg.out = {coordF(n, f[4], "segment"), coordF(n, f[5], "segment")};
      seg.corner = bit(n, f[6], "segment");
      path.segments.push_back(seg);
    }
  }
  if (version_ < 2) readPaintV1(n, path);
  readTags(n, path);
}

void Reader::readDrawn(XmlNode n, Art& path) {
  std::string_view d = text(n, "d");
  // Built aside first: a curve goes back to set the handle of the anchor
  // before it.
  auto& segs = drawn_;
  segs.clear();
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < d.size() && d[i] == ' ') ++i;
  };
  auto number = [&]() -> AIReal {
    skipSpace();
    float f = 0;
    auto r = std::from_chars(d.data() + i, d.data() + d.size(), f);
    if (r.ec != std::errc() || !std::isfinite(f)) fail(n, "bad number in d");
    if (!limits::coordinateOk(f)) fail(n, "coordinate out of range in d");
    i = r.ptr - d.data();
    return f;
  };
  auto point = [&]() -> AIRealPoint {
    AIReal h = number();
    return {h, number()};
  };
  bool closed = false;
  while (true) {
    skipSpace();
    if (i == d.size()) break;
    if (closed) fail(n, "d goes on after Z");
    char command = d[i++];
    if (segs.empty() != (command == 'M')) fail(n, "d must start with M and hold it once");
    if (segs.size() >= limits::kMaxSegments) fail(n, "too many segments");
    switch (command) {
      case 'M':
      case 'L': {
        AIRealPoint p = point();
        segs.push_back({p, p, p, 0});
        break;
      }
      case 'H':
      case 'V': {
        AIRealPoint p = segs.back().p;
        (command == 'H' ? p.h : p.v) = number();
        segs.push_back({p, p, p, 0});
        break;
      }
      case 'C': {
        AIRealPoint out = point(), in = point(), p = point();
        segs.back().out = out;
        segs.push_back({p, in, p, 0});
        break;
      }
      case 'Z':
        closed = true;
        break;
      default:
        fail(n, "d holds a command other than M, L, H, V, C and Z");
    }
  }
  if (segs.empty()) fail(n, "a path without q:segments needs its drawing");
  path.closed = closed;
  if (const char* corners = opt(n, "corner")) {
    std::string_view c = corners;
    if (c.size() != segs.size()) fail(n, "q:corner needs one flag per segment");
    for (size_t k = 0; k < c.size(); ++k) segs[k].corner = bit(n, c.substr(k, 1), "q:corner");
  }
  path.segments.reserve(segs.size());
  for (const AIPathSegment& s : segs) path.segments.push_back(s);
}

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

CharFeatures Reader::features(XmlNode n) {
  CharFeatures f;
  f.font = bytes(n, "font", false);
  if (f.font.empty() || f.font.size() > limits::kMaxFontName) fail(n, "bad font name");
  f.size = parseNumber<double>(n, text(n, "size"), "size");
  if (!limits::fontSizeOk(f.size)) fail(n, "font size out of range");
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
  if (t.type == kPointTextType) {
    auto a = numbers(n, "anchor", 2);
    t.anchor = {coord(n, a[0]), coord(n, a[1])};
  } else if (opt(n, "anchor")) {
    fail(n, "only point text has an anchor");
  }
  if (opt(n, "matrix")) {
    if (t.type != kPointTextType) fail(n, "only point text has a matrix");
    auto m = numbers(n, "matrix", 4);
    if (!limits::textMatrixOk(m[0], m[1], m[2], m[3]))
      fail(n, "q:matrix needs a determinant other than 0 and no entry beyond " +
                  std::to_string(static_cast<int>(limits::kMaxTextMatrixEntry)) + " either way");
    t.matrix = {m[0], m[1], m[2], m[3]};
  }
  readTags(n, frame);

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
    readPath(p, doc_->appendPathObject(frame));
  }
  for (XmlNode c : n.children()) {
    std::string name = c.name();
    if (name != q_ + "tag" && name != q_ + "story" && name != q_ + "path") {
      leaveOutWhole(c);
      // The glyphs' places are the visible part, made again from the model.
      if (name != "tspan") leftOut(c);
    }
  }
}

Story Reader::readStory(XmlNode s) {
  std::string hex = text(s, "text");
  if (!s.attribute("text")) fail(s, "a story needs its text");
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
    if (len == 0 || len > units.size() - pos) fail(r, "run length beyond the text");
    story.insert(pos, std::u16string_view(units).substr(pos, len), features(r));
    pos += len;
  }
  if (pos != units.size()) fail(s, "the runs do not cover the text");
  auto paras = story.paragraphs();
  size_t i = 0;
  for (XmlNode p : s.children(para_)) {
    if (i >= paras.size()) fail(p, "more paragraphs than the text has");
    int j = parseNumber<int>(p, text(p, "just"), "justification");
    if (j < 0 || j > static_cast<int>(Justification::FullLastLineFull))
      fail(p, "unknown justification");
    story.setJustification(paras[i].begin, paras[i].end, static_cast<Justification>(j));
    ++i;
  }
  if (i != paras.size()) fail(s, "fewer paragraphs than the text has");
  for (XmlNode c : s.children()) {
    std::string name = c.name();
    if (name != q_ + "run" && name != q_ + "pending" && name != q_ + "para")
      fail(c, "unknown element");
  }
  return story;
}
std::unique_ptr<Document> readNative(XmlStream& stream, XmlNode root,
                                     std::vector<std::string>* notes) {
  return Reader(stream, root, notes).run();
}

}  // namespace native

namespace {

using native::bad;

// A document from its stream: our own is read as it comes in, and so is a
// plain SVG, so that a large one is never held whole, as bytes or as a
// tree. A fault of the model is told only once the rest of the bytes are
// known to be XML: a fault of the XML further on is the one to tell.
std::unique_ptr<Document> readFrom(native::XmlStream& stream, std::vector<std::string>* notes) {
  native::XmlTree tree;
  if (!stream.root(tree)) bad("the file holds no element");
  native::XmlNode root = tree.root();
  try {
    if (std::string_view(root.name()) != "svg")
      bad("not an SVG document (the root element is not <svg>)");
    // Ours when the root declares our namespace, under whatever prefix.
    bool ours = false;
    for (const std::string& uri : stream.declared()) {
      if (uri == kNativeNamespace) ours = true;
      if (uri.rfind("urn:quennet:", 0) == 0 && uri != kNativeNamespace)
        bad("the document is of another version of this program (" + uri + ")");
    }
    if (!ours) return native::readPlain(stream, root, notes);
    return native::readNative(stream, root, notes);
  } catch (const HostError&) {
    stream.drain();
    throw;
  }
}

}  // namespace

std::unique_ptr<Document> readDocument(std::string_view bytes, std::vector<std::string>* notes) {
  if (bytes.size() > kMaxDocumentBytes) bad("the file is too large to be a document");
  native::XmlStream stream(bytes, kMaxDocumentBytes);
  return readFrom(stream, notes);
}

std::unique_ptr<Document> readDocumentFile(const std::filesystem::path& file,
                                           std::vector<std::string>* notes) {
  // What is no regular file is refused at once, as every file the user
  // names for reading is: a pipe with no writer would never end.
  host::OpenFile in;
  try {
    in = host::openRegularFile(file, kMaxDocumentBytes);
  } catch (const host::ReadError& e) {
    if (e.error == EFBIG)
      throw HostError(kHostIOErr, file.string() + ": the file is too large to be a document");
    throw HostError(kHostIOErr, e.what());
  }
  try {
    native::XmlStream stream(in.get(), kMaxDocumentBytes);
    return readFrom(stream, notes);
  } catch (const HostError& e) {
    throw HostError(e.code, file.string() + ": " + e.what());
  }
}

}  // namespace host::doc
