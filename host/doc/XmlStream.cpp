#include "XmlStream.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "../loader/Guard.h"
#include "../text/Utf16.h"
#include "NativeFormat.h"
#include "NativeInternal.h"

namespace host::doc::native {

// --- XmlTree / XmlNode ----------------------------------------------------------

uint32_t XmlTree::keep(std::string_view s) {
  auto at = static_cast<uint32_t>(text_.size());
  text_.append(s);
  text_.push_back('\0');
  return at;
}

void XmlTree::link(int32_t parent, int32_t index) {
  if (parent < 0) return;
  Node& p = nodes_[parent];
  if (p.lastChild < 0)
    p.firstChild = index;
  else
    nodes_[p.lastChild].next = index;
  p.lastChild = index;
}

const char* XmlNode::name() const { return tree_->text_.data() + tree_->nodes_[index_].name; }

const char* XmlNode::written() const { return tree_->text_.data() + tree_->nodes_[index_].written; }

size_t XmlNode::offset() const { return tree_->nodes_[index_].offset; }

uint32_t XmlNode::line() const { return tree_->nodes_[index_].line; }

uint32_t XmlNode::column() const { return tree_->nodes_[index_].column; }

std::string XmlNode::where() const {
  return "line " + std::to_string(line()) + ", column " + std::to_string(column());
}

bool XmlNode::open() const { return tree_->nodes_[index_].open; }

bool XmlNode::isText() const { return tree_->nodes_[index_].text; }

const char* XmlNode::text() const { return name(); }

const char* XmlNode::attribute(std::string_view name) const {
  const XmlTree::Node& n = tree_->nodes_[index_];
  const char* text = tree_->text_.data();
  for (uint32_t i = 0; i < n.attrCount; ++i) {
    const XmlTree::Attr& a = tree_->attrs_[n.firstAttr + i];
    if (name == text + a.name) return text + a.value;
  }
  return nullptr;
}

size_t XmlNode::attributeCount() const { return tree_->nodes_[index_].attrCount; }

const char* XmlNode::attributeName(size_t i) const {
  return tree_->text_.data() + tree_->attrs_[tree_->nodes_[index_].firstAttr + i].name;
}

const char* XmlNode::attributeValue(size_t i) const {
  return tree_->text_.data() + tree_->attrs_[tree_->nodes_[index_].firstAttr + i].value;
}

XmlNode XmlNode::firstItem() const {
  int32_t c = tree_->nodes_[index_].firstChild;
  return c < 0 ? XmlNode() : XmlNode(tree_, c);
}

XmlNode XmlNode::nextItem() const {
  int32_t s = tree_->nodes_[index_].next;
  return s < 0 ? XmlNode() : XmlNode(tree_, s);
}

XmlNode XmlNode::firstChild() const {
  XmlNode c = firstItem();
  while (c && c.isText()) c = c.nextItem();
  return c;
}

XmlNode XmlNode::nextSibling() const {
  XmlNode s = nextItem();
  while (s && s.isText()) s = s.nextItem();
  return s;
}

XmlNode XmlNode::child(std::string_view name) const {
  for (XmlNode c = firstChild(); c; c = c.nextSibling())
    if (name == c.name()) return c;
  return {};
}

// --- XmlStream ------------------------------------------------------------------

// Expat calls back into C++ here; nothing may be thrown through it, so a
// handler that refuses what it sees stops expat and leaves its reason.
struct XmlStream::Parser {
  // Expat gives a name in a namespace as "URI<sep>LOCAL<sep>PREFIX"; the
  // separator is a character XML 1.0 text never holds, so no URI has it.
  static constexpr XML_Char kSeparator = '\x1F';
  XML_Parser xml = XML_ParserCreateNS(nullptr, kSeparator);
  ~Parser() { XML_ParserFree(xml); }

  // Events since expat last stopped, in order: at most a start tag and the
  // end of the same element (<e/>), since expat stops at every tag.
  enum class Event { Start, End };
  Event events[2];
  size_t eventCount = 0, eventNext = 0;
  // The last start tag, copied out of expat's buffer, its names resolved
  // (see XmlNode::name) and as written.
  std::string tagName, tagWritten;
  struct Attr {
    std::string name, value;
  };
  std::vector<Attr> tagAttrs;
  // The namespaces declared since the last start tag, and by it.
  std::vector<std::string> declaring, declared;
  size_t tagAttrCount = 0;
  size_t tagOffset = 0;
  uint32_t tagLine = 0, tagColumn = 0;
  // Character data since the last tag, when kept.
  bool keepText = false;
  std::string text;

  // Why a handler stopped expat, with where.
  std::string refusal;
  // Entities declared in the document's own subset, and whether a reference
  // to another could be passed over silently: where the document type names
  // an outside subset (which is never read) or refers to parameter entities.
  std::unordered_set<std::string> entities;
  bool outsideDeclarations = false;
  // The document's bytes as read: 8-bit (UTF-8, Latin-1, ASCII) or UTF-16
  // in either byte order, as its first bytes say.
  enum class Bytes { EightBit, Utf16LE, Utf16BE } bytes = Bytes::EightBit;

  // A stretch of the input (whole units) as UTF-8, for reading its markup.
  std::string utf8Of(const char* from, size_t size) const {
    if (bytes == Bytes::EightBit) return std::string(from, size);
    std::u16string units;
    const auto* b = reinterpret_cast<const unsigned char*>(from);
    for (size_t i = 0; i + 1 < size; i += 2)
      units.push_back(static_cast<char16_t>(bytes == Bytes::Utf16LE ? b[i] | b[i + 1] << 8
                                                                    : b[i] << 8 | b[i + 1]));
    std::string out;
    for (size_t i = 0; i < units.size();) {
      const auto c = host::text::codePointAt(units, i, host::text::Unpaired::AsReplacement);
      host::text::appendUtf8(out, c.value);
      i += c.units;
    }
    return out;
  }

  std::string where() const {
    return " at line " + std::to_string(XML_GetCurrentLineNumber(xml)) + ", column " +
           std::to_string(XML_GetCurrentColumnNumber(xml) + 1);
  }
  void refuse(const std::string& what) {
    if (refusal.empty()) refusal = what + where();
    XML_StopParser(xml, XML_FALSE);
  }
  void pause() {
    XML_ParsingStatus status;
    XML_GetParsingStatus(xml, &status);
    if (status.parsing == XML_PARSING) XML_StopParser(xml, XML_TRUE);
  }
  // A reference in `s` to an entity not declared here: expat drops such a
  // reference from an attribute value without a word when the declarations
  // may lie outside the document.
  std::string undeclared(std::string_view s) const {
    for (size_t at = s.find('&'); at != std::string_view::npos; at = s.find('&', at + 1)) {
      size_t semi = s.find(';', at);
      if (semi == std::string_view::npos) break;
      std::string name(s.substr(at + 1, semi - at - 1));
      if (name.empty() || name[0] == '#' ||
          name.find_first_of(" \t\r\n<>&\"'") != std::string::npos)
        continue;
      if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot")
        continue;
      if (!entities.count(name)) return name;
    }
    return {};
  }

  static Parser& of(void* data) { return *static_cast<Parser*>(data); }

  // Expat's "URI<sep>LOCAL<sep>PREFIX" (or "LOCAL" when in no namespace)
  // as XmlNode::name gives it, and as the file writes it when `written`.
  static void resolve(const char* expat, bool element, std::string& name, std::string* written) {
    // Built by appending: GCC 12's optimiser warns falsely of an overlapping
    // copy (-Wrestrict) when a short literal is assigned to the string.
    name.clear();
    if (written) written->clear();
    const char* sep1 = std::strchr(expat, kSeparator);
    if (!sep1) {
      name += expat;
      if (written) *written += expat;
      return;
    }
    std::string_view uri(expat, static_cast<size_t>(sep1 - expat));
    const char* local = sep1 + 1;
    const char* sep2 = std::strchr(local, kSeparator);
    std::string_view localName =
        sep2 ? std::string_view(local, static_cast<size_t>(sep2 - local)) : local;
    if (uri == kNativeNamespace) {
      name += "q:";
    } else if (uri == kXmlNamespace) {
      name += "xml:";
    } else if (element && uri == kSvgNamespace) {
      // An attribute in SVG's namespace is none of SVG's own (those are in
      // no namespace): kept apart, so that it never stands for one.
    } else {
      name += '{';
      name += uri;
      name += '}';
    }
    name += localName;
    if (written) {
      if (sep2) {
        *written += sep2 + 1;
        *written += ':';
      }
      *written += localName;
    }
  }

  static void onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    Parser& p = of(data);
    if (p.outsideDeclarations && XML_GetCurrentByteCount(p.xml) > 0) {
      int offset = 0, size = 0;
      const char* context = XML_GetInputContext(p.xml, &offset, &size);
      if (context) {
        std::string raw =
            p.utf8Of(context + offset,
                     static_cast<size_t>(std::min(XML_GetCurrentByteCount(p.xml), size - offset)));
        if (std::string u = p.undeclared(raw); !u.empty())
          return p.refuse("a reference to the entity &" + u.substr(0, 40) +
                          "; that the document does not declare");
      }
    }
    resolve(name, true, p.tagName, &p.tagWritten);
    p.tagAttrCount = 0;
    for (const XML_Char** a = attrs; *a; a += 2) {
      if (p.tagAttrs.size() == p.tagAttrCount) p.tagAttrs.emplace_back();
      resolve(a[0], false, p.tagAttrs[p.tagAttrCount].name, nullptr);
      p.tagAttrs[p.tagAttrCount].value = a[1];
      ++p.tagAttrCount;
    }
    p.declared.swap(p.declaring);
    p.declaring.clear();
    p.tagOffset = static_cast<size_t>(XML_GetCurrentByteIndex(p.xml));
    p.tagLine = static_cast<uint32_t>(XML_GetCurrentLineNumber(p.xml));
    p.tagColumn = static_cast<uint32_t>(XML_GetCurrentColumnNumber(p.xml) + 1);
    p.events[p.eventCount++] = Event::Start;
    p.pause();
  }
  static void onNamespace(void* data, const XML_Char*, const XML_Char* uri) {
    of(data).declaring.emplace_back(uri ? uri : "");
  }
  static void onEnd(void* data, const XML_Char*) {
    Parser& p = of(data);
    p.events[p.eventCount++] = Event::End;
    p.pause();
  }
  static void onText(void* data, const XML_Char* s, int len) {
    Parser& p = of(data);
    if (p.keepText) p.text.append(s, static_cast<size_t>(len));
  }
  static void onDoctype(void* data, const XML_Char*, const XML_Char* system, const XML_Char* pub,
                        int) {
    // The outside subset is not read (nor fetched): what it declares is
    // unknown here.
    if (system || pub) of(data).outsideDeclarations = true;
  }
  static void onEntity(void* data, const XML_Char* name, int parameter, const XML_Char* value,
                       int valueLength, const XML_Char*, const XML_Char* system,
                       const XML_Char* pub, const XML_Char*) {
    Parser& p = of(data);
    if (system || pub)
      return p.refuse(std::string("the document type declares the outside entity ") +
                      (parameter ? "%" : "&") + std::string(name).substr(0, 40) +
                      (parameter ? "" : ";") + ", which is never read");
    if (parameter) {
      p.outsideDeclarations = true;  // conservative: its references are not followed here
      return;
    }
    if (p.outsideDeclarations)
      if (std::string u = p.undeclared(std::string_view(value, static_cast<size_t>(valueLength)));
          !u.empty())
        return p.refuse("a reference to the entity &" + u.substr(0, 40) +
                        "; that the document does not declare");
    p.entities.insert(name);
  }
  static void onSkipped(void* data, const XML_Char* name, int parameter) {
    of(data).refuse(std::string("a reference to the entity ") + (parameter ? "%" : "&") +
                    std::string(name).substr(0, 40) + "; that the document does not declare");
  }
};

XmlStream::XmlStream(std::string_view bytes, size_t limit, size_t window)
    : parser_(std::make_unique<Parser>()),
      memory_(bytes),
      limit_(limit),
      window_(std::max<size_t>(window, 64)) {
  XML_Parser x = parser_->xml;
  if (!x) throw HostError(kOutOfMemoryErr, "out of memory");
  XML_SetUserData(x, parser_.get());
  XML_SetElementHandler(x, &Parser::onStart, &Parser::onEnd);
  XML_SetCharacterDataHandler(x, &Parser::onText);
  XML_SetStartDoctypeDeclHandler(x, &Parser::onDoctype);
  XML_SetEntityDeclHandler(x, &Parser::onEntity);
  XML_SetSkippedEntityHandler(x, &Parser::onSkipped);
  XML_SetStartNamespaceDeclHandler(x, &Parser::onNamespace);
  XML_SetReturnNSTriplet(x, XML_TRUE);
  // Outside entities and subsets are never read: no handler fetches them.
  XML_SetParamEntityParsing(x, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::XmlStream(std::FILE* file, size_t limit, size_t window)
    : XmlStream(std::string_view(), limit, window) {
  file_ = file;
}

XmlStream::~XmlStream() = default;

size_t XmlStream::read(char* to, size_t room) {
  size_t got;
  if (file_) {
    got = std::fread(to, 1, room, file_);
    if (got < room && std::ferror(file_)) {
      failed_ = true;
      throw HostError(kHostIOErr, "cannot read the document");
    }
  } else {
    got = std::min(room, memory_.size());
    std::memcpy(to, memory_.data(), got);
    memory_.remove_prefix(got);
  }
  if (consumed_ == 0 && got >= 2) {
    const auto* b = reinterpret_cast<const unsigned char*>(to);
    using Bytes = Parser::Bytes;
    parser_->bytes = (b[0] == 0xFF && b[1] == 0xFE) || (b[0] == '<' && b[1] == 0) ? Bytes::Utf16LE
                     : (b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0 && b[1] == '<')
                         ? Bytes::Utf16BE
                         : Bytes::EightBit;
  }
  consumed_ += got;
  if (consumed_ > limit_) {
    failed_ = true;
    throw HostError(kHostIOErr, "the file is too large to be a document");
  }
  return got;
}

void XmlStream::fault() {
  failed_ = true;
  Parser& p = *parser_;
  if (!p.refusal.empty())
    throw HostError(kHostIOErr, "not a well-formed XML document: " + p.refusal);
  XML_Error code = XML_GetErrorCode(p.xml);
  std::string what = XML_ErrorString(code);
  if (code == XML_ERROR_NO_ELEMENTS && consumed_ == 0)
    throw HostError(kHostIOErr, "the file is empty");
  if (code == XML_ERROR_BAD_CHAR_REF) {
    // Name the reference: U+0000 and the like look like text to the user.
    int offset = 0, size = 0;
    if (const char* context = XML_GetInputContext(p.xml, &offset, &size)) {
      std::string_view rest(context + offset, static_cast<size_t>(size - offset));
      size_t semi = rest.find(';');
      if (rest.substr(0, 2) == "&#" && semi != std::string_view::npos && semi < 40)
        what = "the character reference " + std::string(rest.substr(0, semi + 1)) +
               " names no character XML can hold";
    }
  }
  // The rules namespaces add to XML's own.
  bool namespaces = false;
  switch (code) {
    case XML_ERROR_UNBOUND_PREFIX:
      namespaces = true;
      what = "a prefix that no xmlns declares (unbound prefix)";
      break;
    case XML_ERROR_UNDECLARING_PREFIX:
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI:
      namespaces = true;
      break;
    case XML_ERROR_DUPLICATE_ATTRIBUTE: {
      // Expat stands at the attribute when its name comes twice as written,
      // at the tag's start when two names differ only in a prefix bound to
      // the same namespace.
      int offset = 0, size = 0;
      const char* context = XML_GetInputContext(p.xml, &offset, &size);
      std::string head;
      if (context && offset < size)
        head = p.utf8Of(context + offset, std::min(static_cast<size_t>(size - offset), size_t{2}));
      if (!head.empty() && head[0] == '<') {
        namespaces = true;
        what = "two attributes of the same namespace and local name";
      }
      break;
    }
    default:
      break;
  }
  throw HostError(kHostIOErr, std::string(namespaces ? "not a namespace-well-formed XML document: "
                                                     : "not a well-formed XML document: ") +
                                  what + p.where());
}

void XmlStream::pump() {
  Parser& p = *parser_;
  p.eventCount = p.eventNext = 0;
  XML_Status status;
  if (suspended_) {
    status = XML_ResumeParser(p.xml);
  } else {
    void* buffer = XML_GetBuffer(p.xml, static_cast<int>(window_));
    if (!buffer) throw HostError(kOutOfMemoryErr, "out of memory reading the document");
    size_t got = read(static_cast<char*>(buffer), window_);
    last_ = got == 0;
    status = XML_ParseBuffer(p.xml, static_cast<int>(got), last_);
  }
  if (status == XML_STATUS_ERROR) fault();
  suspended_ = status == XML_STATUS_SUSPENDED;
  if (!suspended_ && last_) done_ = true;
}

XmlStream::Token XmlStream::token() {
  Parser& p = *parser_;
  while (p.eventNext == p.eventCount) {
    if (done_) return Token::Eof;
    pump();
  }
  if (p.events[p.eventNext++] == Parser::Event::Start) {
    ++depth_;
    return Token::Start;
  }
  --depth_;
  return Token::End;
}

void XmlStream::keepText(XmlTree& tree, int32_t parent) {
  Parser& p = *parser_;
  if (p.text.empty()) return;
  XmlTree::Node t{};
  t.name = t.written = tree.keep(p.text);
  t.text = true;
  tree.nodes_.push_back(t);
  tree.link(parent, static_cast<int32_t>(tree.nodes_.size()) - 1);
  p.text.clear();
}

void XmlStream::add(XmlTree& tree, int32_t parent) {
  Parser& p = *parser_;
  keepText(tree, parent);  // the character data before this tag, inside the parent
  auto index = static_cast<int32_t>(tree.nodes_.size());
  XmlTree::Node n{};
  n.offset = p.tagOffset;
  n.line = p.tagLine;
  n.column = p.tagColumn;
  n.name = tree.keep(p.tagName);
  n.written = p.tagWritten == p.tagName ? n.name : tree.keep(p.tagWritten);
  n.firstAttr = static_cast<uint32_t>(tree.attrs_.size());
  n.attrCount = static_cast<uint32_t>(p.tagAttrCount);
  // Written <e/>: its end came with its start.
  n.open = !(p.eventNext < p.eventCount && p.events[p.eventNext] == Parser::Event::End);
  for (size_t i = 0; i < p.tagAttrCount; ++i) {
    uint32_t nameAt = tree.keep(p.tagAttrs[i].name);
    tree.attrs_.push_back({nameAt, tree.keep(p.tagAttrs[i].value)});
  }
  tree.nodes_.push_back(n);
  tree.link(parent, index);
}

bool XmlStream::root(XmlTree& into) {
  into.clear();
  switch (token()) {
    case Token::Start:
      add(into, -1);
      if (!into.nodes_[0].open) token();
      return true;
    case Token::End:
      break;  // never: expat refuses an end tag with nothing open
    case Token::Eof:
      break;
  }
  return false;
}

bool XmlStream::next(XmlTree& into) {
  parser_->text.clear();
  switch (token()) {
    case Token::Start:
      into.clear();
      add(into, -1);
      if (!into.nodes_[0].open) token();
      return true;
    case Token::End:
      return false;
    case Token::Eof:
      break;
  }
  // Never: expat refuses a document that ends with elements open.
  throw HostError(kHostIOErr, "not a well-formed XML document: it ends inside an element");
}

void XmlStream::rest(XmlTree& tree, bool text) {
  if (!tree.nodes_[0].open) return;
  Parser& p = *parser_;
  p.keepText = text;
  p.text.clear();
  std::vector<int32_t> parents{0};
  while (!parents.empty()) {
    switch (token()) {
      case Token::Start: {
        add(tree, parents.back());
        auto index = static_cast<int32_t>(tree.nodes_.size()) - 1;
        if (tree.nodes_[index].open)
          parents.push_back(index);
        else
          token();
        break;
      }
      case Token::End:
        keepText(tree, parents.back());
        parents.pop_back();
        break;
      case Token::Eof:
        p.keepText = false;
        throw HostError(kHostIOErr, "not a well-formed XML document: it ends inside an element");
    }
  }
  p.keepText = false;
}

const std::vector<std::string>& XmlStream::declared() const { return parser_->declared; }

void XmlStream::skip() {
  const size_t depth = depth_;
  while (depth_ >= depth) {
    if (token() == Token::Eof)
      throw HostError(kHostIOErr, "not a well-formed XML document: it ends inside an element");
  }
}

void XmlStream::drain() {
  if (failed_) return;
  finish();
}

void XmlStream::finish() {
  while (token() != Token::Eof) {
  }
}

}  // namespace host::doc::native
