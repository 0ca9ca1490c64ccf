// Reading a native document (and telling it from a plain SVG).
#include "NativeReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "../loader/Guard.h"
#include "NativeFormat.h"
#include "NativeInternal.h"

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
  if (version_ >= 2) readStyles();
  Layer* current = nullptr;
  for (pugi::xml_node n : root_.children()) {
    if (n.type() != pugi::node_element) continue;
    std::string name = n.name();
    if (version_ >= 2 && name == q_ + "style") {
      continue;  // read above
    } else if (name == q_ + "view") {
      if (doc_->views().size() >= limits::kMaxViews) fail(n, "too many views");
      auto c = numbers(n, "center", 2, false);
      doc_->addView({coord(n, c[0]), coord(n, c[1])});
    } else if (kindOf(n) == "layer") {
      Layer& l = readLayer(n);
      if (flag(n, "current", false)) {
        if (current) fail(n, "more than one current layer");
        current = &l;
      }
    } else if (n.attribute((q_ + "kind").c_str())) {
      fail(n, "art outside a layer");
    } else {
      ignored(n);
    }
  }
  if (doc_->layers().empty()) fail(root_, "the document has no layer");
  if (!current) fail(root_, "no layer is marked current");
  doc_->setCurrentLayer(*current);
  return std::move(doc_);
}

void Reader::fail(pugi::xml_node n, const std::string& what) {
  bad(what + " (element <" + std::string(n.name()) + "> at byte " +
      std::to_string(n.offset_debug()) + ")");
}

void Reader::ignored(pugi::xml_node n) {
  // Elements of other vocabularies (an editor's metadata, say) are passed
  // over; ours must be known.
  std::string name = n.name();
  if (name.rfind(q_, 0) == 0) fail(n, "unknown element");
}

std::string Reader::kindOf(pugi::xml_node n) {
  if (auto kind = n.attribute((q_ + "kind").c_str())) return kind.value();
  if (version_ >= 2 && n.attribute("class") &&
      (std::string_view(n.name()) == "path" || n.name() == path_))
    return "path";
  return {};
}

const char* Reader::opt(pugi::xml_node n, const char* name, bool qualified) {
  auto a = n.attribute(qualified ? (q_ + name).c_str() : name);
  return a ? a.value() : nullptr;
}

std::string Reader::req(pugi::xml_node n, const char* name, bool qualified) {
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

std::vector<double> Reader::numbers(pugi::xml_node n, const char* name, size_t count,
                                    bool qualified) {
  std::string v = req(n, name, qualified);
  auto parts = split(v, ' ');
  if (parts.size() != count)
    fail(n, std::string("expected ") + std::to_string(count) + " numbers in " + name);
  std::vector<double> out;
  for (auto p : parts) out.push_back(parseNumber<double>(n, p, name));
  return out;
}

double Reader::checkPage(pugi::xml_node n, double v) {
  if (!limits::pageSizeOk(v)) fail(n, "page size out of range");
  return v;
}

AIReal Reader::coord(pugi::xml_node n, double v) {
  if (!limits::coordinateOk(v)) fail(n, "coordinate out of range");
  return static_cast<AIReal>(v);
}

AIReal Reader::coordF(pugi::xml_node n, std::string_view s, const char* what) {
  float v = parseNumber<float>(n, s, what);
  if (!limits::coordinateOk(v)) fail(n, std::string("coordinate out of range in ") + what);
  return v;
}

bool Reader::flag(pugi::xml_node n, const char* name, bool fallback) {
  const char* v = opt(n, name);
  if (!v) return fallback;
  if (!std::strcmp(v, "1")) return true;
  if (!std::strcmp(v, "0")) return false;
  fail(n, std::string("bad flag ") + q_ + name);
}

bool Reader::bit(pugi::xml_node n, std::string_view s, const char* what) {
  if (s == "1") return true;
  if (s == "0") return false;
  fail(n, std::string("bad flag in ") + what);
}

std::string Reader::unhex(pugi::xml_node n, std::string_view s, const char* what) {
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

std::string Reader::bytes(pugi::xml_node n, const std::string& name, bool qualified) {
  std::string full = (qualified ? q_ : std::string()) + name;
  auto plain = n.attribute(full.c_str());
  auto hex = n.attribute((full + "-hex").c_str());
  if (plain && hex) fail(n, "both " + full + " and " + full + "-hex");
  if (plain) return plain.value();
  if (hex) return unhex(n, hex.value(), full.c_str());
  fail(n, "missing attribute " + full);
}

int32_t Reader::attributes(pugi::xml_node n) {
  const char* v = opt(n, "attr");
  return v ? parseNumber<int32_t>(n, v, "q:attr") : 0;
}

void Reader::readTags(pugi::xml_node n, Art& art) {
  if (version_ >= 2)
    readTagList(n, art);
  else
    readTagElementsV1(n, art);
}

void Reader::addTag(pugi::xml_node where, Art& art, std::unordered_set<std::string>& seen,
                    const std::string& name, const std::string& value) {
  if (name.empty() || name.find('\0') != std::string::npos)
    fail(where, "tag name empty or holding a zero byte");
  if (value.find('\0') != std::string::npos) fail(where, "tag value holds a zero byte");
  if (!seen.insert(name).second) fail(where, "tag set twice");
  art.addNewTag(name, value);
}

void Reader::readTagList(pugi::xml_node n, Art& art) {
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
  for (pugi::xml_node c : n.children(tag_.c_str())) fail(c, "tags of this version go in q:tags");
}

Layer& Reader::readLayer(pugi::xml_node n) {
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

void Reader::readChildren(pugi::xml_node n, Art& parent, int depth) {
  for (pugi::xml_node c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string name = c.name();
    if (name == q_ + "tag") continue;
    if (kindOf(c).empty()) {
      ignored(c);
      continue;
    }
    if (depth > limits::kMaxNesting) fail(c, "art nested too deeply");
    std::string kind = kindOf(c);
    if (parent.kind == ArtKind::CompoundPath) {
      if (name != q_ + "path" || kind != "path") fail(c, "a compound path holds only paths");
      readPath(c, doc_->appendArt(ArtKind::Path, parent));
    } else if (kind == "group") {
      Art& g = doc_->appendArt(ArtKind::Group, parent);
      g.attributes = attributes(c);
      g.clipped = flag(c, "clipped", false);
      readTags(c, g);
      readChildren(c, g, depth + 1);
    } else if (kind == "path") {
      readPath(c, doc_->appendArt(ArtKind::Path, parent));
    } else if (kind == "compound") {
      Art& cp = doc_->appendArt(ArtKind::CompoundPath, parent);
      cp.attributes = attributes(c);
      readTags(c, cp);
      readChildren(c, cp, depth + 1);
    } else if (kind == "text") {
      readText(c, doc_->appendArt(ArtKind::TextFrame, parent));
    } else {
      fail(c, "unknown art kind \"" + kind.substr(0, 40) + "\"");
    }
  }
}

AIColor Reader::color(pugi::xml_node n, std::string_view s) {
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

void Reader::readStyles() {
  const std::string style = q_ + "style";  // outlives the range, which keeps a pointer
  for (pugi::xml_node n : root_.children(style.c_str())) {
    std::string id = req(n, "id", false);
    if (styles_.count(id)) fail(n, "path style defined twice");
    if (styles_.size() >= limits::kMaxSegments) fail(n, "too many path styles");
    auto parts = split(n.attribute("paint").value(), '|');
    if (parts.size() != 2 && !(parts.size() == 3 && parts[2] == "1"))
      fail(n, "a path style needs its fill and stroke");
    styles_.emplace(id, pathStyle(n, parts[0], parts[1], parts.size() == 3));
  }
}

void Reader::readPath(pugi::xml_node n, Art& path) {
  path.attributes = attributes(n);
  if (version_ >= 2) {
    auto style = styles_.find(n.attribute("class").value());
    if (style == styles_.end()) fail(n, "a path needs the class of a q:style");
    path.style = style->second;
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

void Reader::readDrawn(pugi::xml_node n, Art& path) {
  std::string_view d = n.attribute("d").value();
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

AIPathStyle Reader::pathStyle(pugi::xml_node n, std::string_view fillText,
                              std::string_view strokeText, bool evenodd) {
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

CharFeatures Reader::features(pugi::xml_node n) {
  CharFeatures f;
  f.font = bytes(n, "font", false);
  if (f.font.empty() || f.font.size() > limits::kMaxFontName) fail(n, "bad font name");
  f.size = parseNumber<double>(n, n.attribute("size").value(), "size");
  if (!limits::fontSizeOk(f.size)) fail(n, "font size out of range");
  f.tracking = parseNumber<int>(n, n.attribute("tracking").value(), "tracking");
  if (!limits::trackingOk(f.tracking)) fail(n, "tracking out of range");
  if (auto a = n.attribute("leading")) {
    f.leading = parseNumber<double>(n, a.value(), "leading");
    if (!limits::leadingOk(*f.leading)) fail(n, "leading out of range");
  }
  f.styleRunAlignment = parseNumber<int>(n, n.attribute("align").value(), "align");
  if (f.styleRunAlignment < 0 || f.styleRunAlignment > limits::kMaxStyleRunAlignment)
    fail(n, "align out of range");
  return f;
}

void Reader::readText(pugi::xml_node n, Art& frame) {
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
  readTags(n, frame);

  pugi::xml_node story = n.child(story_.c_str());
  if (!story || story.next_sibling(story_.c_str())) fail(n, "a text needs one q:story");
  t.story = std::make_shared<Story>(readStory(story));

  auto paths = n.children(path_.c_str());
  size_t count = std::distance(paths.begin(), paths.end());
  if (t.type == kPointTextType) {
    if (count) fail(n, "a point text has no path");
  } else {
    if (count != 1) fail(n, "area and path text need one q:path");
    pugi::xml_node p = n.child(path_.c_str());
    if (kindOf(p) != "path") fail(p, "a text's path must be of kind path");
    readPath(p, doc_->appendPathObject(frame));
  }
  for (pugi::xml_node c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string name = c.name();
    if (name != q_ + "tag" && name != q_ + "story" && name != q_ + "path") ignored(c);
  }
}

Story Reader::readStory(pugi::xml_node s) {
  std::string hex = s.attribute("text").value();
  if (!s.attribute("text")) fail(s, "a story needs its text");
  if (hex.size() % 4) fail(s, "story text must be whole UTF-16 units");
  std::string raw = unhex(s, hex, "story text");
  std::u16string units;
  units.reserve(raw.size() / 2);
  for (size_t i = 0; i < raw.size(); i += 2)
    units += static_cast<char16_t>((static_cast<unsigned char>(raw[i]) << 8) |
                                   static_cast<unsigned char>(raw[i + 1]));
  pugi::xml_node pending = s.child(pending_.c_str());
  if (!pending) fail(s, "a story needs its pending features");
  // Built by insertion: each run's characters get exactly their features,
  // and the pending features stay as given.
  Story story(u"", features(pending), Justification::Left);
  size_t pos = 0;
  for (pugi::xml_node r : s.children(run_.c_str())) {
    size_t len = parseNumber<size_t>(r, r.attribute("length").value(), "run length");
    if (len == 0 || len > units.size() - pos) fail(r, "run length beyond the text");
    story.insert(pos, std::u16string_view(units).substr(pos, len), features(r));
    pos += len;
  }
  if (pos != units.size()) fail(s, "the runs do not cover the text");
  auto paras = story.paragraphs();
  size_t i = 0;
  for (pugi::xml_node p : s.children(para_.c_str())) {
    if (i >= paras.size()) fail(p, "more paragraphs than the text has");
    int j = parseNumber<int>(p, p.attribute("just").value(), "justification");
    if (j < 0 || j > static_cast<int>(Justification::FullLastLineFull))
      fail(p, "unknown justification");
    story.setJustification(paras[i].begin, paras[i].end, static_cast<Justification>(j));
    ++i;
  }
  if (i != paras.size()) fail(s, "fewer paragraphs than the text has");
  for (pugi::xml_node c : s.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string name = c.name();
    if (name != q_ + "run" && name != q_ + "pending" && name != q_ + "para")
      fail(c, "unknown element");
  }
  return story;
}
std::unique_ptr<Document> readNative(pugi::xml_node root, const std::string& prefix) {
  return Reader(root, prefix).run();
}

}  // namespace native

namespace {

using native::bad;
using native::localName;

// XML has no character U+0000, but the parser turns &#0; into a zero byte
// that silently ends the text it is in; say so instead of losing the rest.
void refuseNulReferences(std::string_view bytes) {
  for (size_t at = bytes.find("&#"); at != std::string_view::npos; at = bytes.find("&#", at + 2)) {
    size_t i = at + 2;
    bool hex = i < bytes.size() && (bytes[i] == 'x' || bytes[i] == 'X');
    if (hex) ++i;
    size_t digits = i;
    while (i < bytes.size() && bytes[i] == '0') ++i;
    if (i > digits && i < bytes.size() && bytes[i] == ';')
      bad("the character reference " + std::string(bytes.substr(at, i + 1 - at)) + " at byte " +
          std::to_string(at) +
          " stands for U+0000, which XML cannot hold; remove it from the text");
  }
}

// The text of a document parsed where it lies when it is ours to change
// (`writable`, the same bytes), else in a copy.
std::unique_ptr<Document> parseDocument(std::string_view bytes, char* writable,
                                        std::vector<std::string>* notes) {
  if (bytes.size() > kMaxDocumentBytes) bad("the file is too large to be a document");
  if (bytes.empty()) bad("the file is empty");
  refuseNulReferences(bytes);
  pugi::xml_document xml;
  pugi::xml_parse_result r =
      writable
          ? xml.load_buffer_inplace(writable, bytes.size(), pugi::parse_default,
                                    pugi::encoding_utf8)
          : xml.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r)
    bad(std::string("not a well-formed XML document: ") + r.description() + " at byte " +
        std::to_string(r.offset));
  pugi::xml_node root = xml.document_element();
  if (!root || localName(root.name()) != "svg")
    bad("not an SVG document (the root element is not <svg>)");
  // Our namespace, under whatever prefix the root declares for it.
  std::string prefix;
  for (pugi::xml_attribute a : root.attributes()) {
    std::string_view name = a.name();
    if (name.rfind("xmlns:", 0) == 0 && std::string_view(a.value()) == kNativeNamespace) {
      prefix = std::string(name.substr(6));
      break;
    }
  }
  for (pugi::xml_attribute a : root.attributes()) {
    std::string_view name = a.name();
    std::string_view value = a.value();
    if (name.rfind("xmlns:", 0) == 0 && value.rfind("urn:quennet:", 0) == 0 &&
        value != kNativeNamespace)
      bad("the document is of another version of this program (" + std::string(value) + ")");
  }
  if (prefix.empty()) return native::readPlain(root, notes);
  return native::readNative(root, prefix);
}

}  // namespace

std::unique_ptr<Document> readDocument(std::string_view bytes, std::vector<std::string>* notes) {
  return parseDocument(bytes, nullptr, notes);
}

std::unique_ptr<Document> readDocumentFile(const std::filesystem::path& file,
                                           std::vector<std::string>* notes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Say why, so the user knows what to change: the name, the permissions,
    // or the kind of file.
    const int cause = errno;
    std::error_code kind;
    if (std::filesystem::is_directory(file, kind))
      throw HostError(kHostIOErr,
                      "cannot open " + file.string() + ": it is a folder, not a document");
    throw HostError(kHostIOErr, "cannot open " + file.string() + ": " +
                                    (cause ? std::generic_category().message(cause)
                                           : std::string("it cannot be read")));
  }
  if (std::error_code kind; std::filesystem::is_directory(file, kind))
    throw HostError(kHostIOErr,
                    "cannot open " + file.string() + ": it is a folder, not a document");
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxDocumentBytes)
    throw HostError(kHostIOErr, file.string() + ": the file is too large to be a document");
  // Read once into a buffer of the file's size and parsed there: a large
  // document is not held twice while its model is built.
  std::string bytes;
  if (!ec) bytes.reserve(size);
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxDocumentBytes)
      throw HostError(kHostIOErr, file.string() + ": the file is too large to be a document");
  }
  if (in.bad()) throw HostError(kHostIOErr, "cannot read " + file.string());
  try {
    return parseDocument(bytes, bytes.data(), notes);
  } catch (const HostError& e) {
    throw HostError(e.code, file.string() + ": " + e.what());
  }
}

}  // namespace host::doc
