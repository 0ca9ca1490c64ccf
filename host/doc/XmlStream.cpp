#include "XmlStream.h"

#include <algorithm>
#include <cstring>

#include "../loader/Guard.h"

namespace host::doc::native {

// --- XmlTree / XmlNode ----------------------------------------------------------

uint32_t XmlTree::keep(std::string_view s) {
  auto at = static_cast<uint32_t>(text_.size());
  text_.append(s);
  text_.push_back('\0');
  return at;
}

const char* XmlNode::name() const { return tree_->text_.data() + tree_->nodes_[index_].name; }

size_t XmlNode::offset() const { return tree_->nodes_[index_].offset; }

bool XmlNode::open() const { return tree_->nodes_[index_].open; }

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

XmlNode XmlNode::firstChild() const {
  int32_t c = tree_->nodes_[index_].firstChild;
  return c < 0 ? XmlNode() : XmlNode(tree_, c);
}

XmlNode XmlNode::nextSibling() const {
  int32_t s = tree_->nodes_[index_].next;
  return s < 0 ? XmlNode() : XmlNode(tree_, s);
}

XmlNode XmlNode::child(std::string_view name) const {
  for (XmlNode c = firstChild(); c; c = c.nextSibling())
    if (name == c.name()) return c;
  return {};
}

// --- XmlStream ------------------------------------------------------------------

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes that end a name (or may not be in one).
bool nameEnd(char c) {
  return space(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'' ||
         c == '\0';
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

XmlStream::XmlStream(std::string_view bytes, size_t limit, size_t window)
    : memory_(bytes), limit_(limit), window_(std::max<size_t>(window, 64)) {}

XmlStream::XmlStream(std::FILE* file, size_t limit, size_t window)
    : file_(file), limit_(limit), window_(std::max<size_t>(window, 64)) {}

void XmlStream::fault(const std::string& what, size_t at) {
  failed_ = true;
  throw HostError(kHostIOErr,
                  "not a well-formed XML document: " + what + " at byte " + std::to_string(at));
}

bool XmlStream::more() {
  if (eof_) return false;
  // What was read before pos_ is done with: the window keeps only what is
  // still to come, so it stays the size of the longest piece of markup.
  if (pos_) {
    buf_.erase(0, pos_);
    base_ += pos_;
    end_ -= pos_;
    pos_ = 0;
  }
  size_t room = std::max(window_, end_);  // a long tag doubles the window
  buf_.resize(end_ + room);
  size_t got;
  if (file_) {
    got = std::fread(buf_.data() + end_, 1, room, file_);
    if (got < room && std::ferror(file_)) {
      failed_ = true;
      throw HostError(kHostIOErr, "cannot read the document");
    }
  } else {
    got = std::min(room, memory_.size());
    std::memcpy(buf_.data() + end_, memory_.data(), got);
    memory_.remove_prefix(got);
  }
  end_ += got;
  buf_.resize(end_);
  if (base_ + end_ > limit_) {
    failed_ = true;
    throw HostError(kHostIOErr, "the file is too large to be a document");
  }
  if (got == 0) eof_ = true;
  return got > 0;
}

size_t XmlStream::want(size_t n) {
  while (end_ - pos_ < n && more()) {
  }
  return std::min(n, end_ - pos_);
}

size_t XmlStream::find(std::string_view s, size_t from) {
  while (true) {
    std::string_view have(buf_.data() + pos_, end_ - pos_);
    size_t at = have.find(s, from);
    if (at != std::string_view::npos) return at;
    // Look again from where a match could still start.
    if (have.size() >= s.size()) from = std::max(from, have.size() - s.size() + 1);
    if (!more()) return std::string_view::npos;
  }
}

size_t XmlStream::closing(bool brackets) {
  char quote = 0;
  int depth = 0;
  size_t i = 1;
  while (true) {
    for (; pos_ + i < end_; ++i) {
      char c = buf_[pos_ + i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (brackets && c == '[') {
        ++depth;
      } else if (brackets && c == ']') {
        --depth;
      } else if (c == '>' && depth <= 0) {
        return i;
      }
    }
    if (!more()) return std::string_view::npos;
  }
}

void XmlStream::push(std::string_view name) {
  openStarts_.push_back(static_cast<uint32_t>(openNames_.size()));
  openNames_.append(name);
}

void XmlStream::pop() {
  openNames_.resize(openStarts_.back());
  openStarts_.pop_back();
}

std::string_view XmlStream::top() const {
  return std::string_view(openNames_).substr(openStarts_.back());
}

bool XmlStream::passTo(std::string_view s) {
  while (true) {
    std::string_view have(buf_.data() + pos_, end_ - pos_);
    size_t at = have.find(s);
    if (at != std::string_view::npos) {
      pos_ += at + s.size();
      return true;
    }
    // What cannot begin `s` is done with, so that a long run of text or a
    // long comment never fills the window.
    if (have.size() >= s.size()) pos_ += have.size() - s.size() + 1;
    if (!more()) return false;
  }
}

XmlStream::Token XmlStream::token() {
  while (true) {
    if (!passTo("<")) {
      pos_ = end_;
      return Token::Eof;
    }
    --pos_;  // back on the '<'; the text before it is not read
    const size_t start = consumed();
    want(9);
    std::string_view at(buf_.data() + pos_, end_ - pos_);
    if (at.substr(0, 2) == "<?") {
      pos_ += 2;
      if (!passTo("?>")) fault("the file ends inside a processing instruction", start);
    } else if (at.substr(0, 4) == "<!--") {
      pos_ += 4;
      if (!passTo("-->")) fault("the file ends inside a comment", start);
    } else if (at.substr(0, 9) == "<![CDATA[") {
      if (openStarts_.empty()) fault("character data outside the root element", start);
      pos_ += 9;
      if (!passTo("]]>")) fault("the file ends inside character data", start);
    } else if (at.substr(0, 9) == "<!DOCTYPE") {
      if (seenRoot_) fault("a document type declaration after the root element", start);
      size_t e = closing(true);
      if (e == std::string_view::npos)
        fault("the file ends inside the document type declaration", start);
      pos_ += e + 1;
    } else if (at.substr(0, 2) == "<!") {
      fault("markup that is neither a comment nor character data", start);
    } else if (at.substr(0, 2) == "</") {
      endTag();
      return Token::End;
    } else {
      startTag();
      return Token::Start;
    }
  }
}

void XmlStream::startTag() {
  const size_t start = consumed();
  size_t close = closing(false);
  if (close == std::string_view::npos) fault("the file ends inside a start tag", start + 1);
  char* p = buf_.data() + pos_ + 1;
  char* const tagEnd = buf_.data() + pos_ + close;  // the '>'
  auto at = [&](const char* q) { return base_ + static_cast<size_t>(q - buf_.data()); };
  char* name = p;
  while (p < tagEnd && !nameEnd(*p)) ++p;
  if (p == name) fault("a start tag without a name", at(name));
  tagName_ = std::string_view(name, p - name);
  tagOffset_ = at(name);
  tagAttrs_.clear();
  tagOpen_ = true;
  while (true) {
    char* before = p;
    while (p < tagEnd && space(*p)) ++p;
    if (p == tagEnd) break;
    if (*p == '/') {
      if (p + 1 != tagEnd) fault("a '/' inside a start tag", at(p));
      tagOpen_ = false;
      break;
    }
    if (p == before) fault("attributes not set apart by white space", at(p));
    char* aname = p;
    while (p < tagEnd && !nameEnd(*p)) ++p;
    if (p == aname) fault("a start tag that cannot be read", at(p));
    std::string_view attrName(aname, p - aname);
    while (p < tagEnd && space(*p)) ++p;
    if (p == tagEnd || *p != '=') fault("an attribute without '='", at(aname));
    ++p;
    while (p < tagEnd && space(*p)) ++p;
    if (p == tagEnd || (*p != '"' && *p != '\'')) fault("an attribute value not in quotes", at(p));
    char quote = *p++;
    char* value = p;
    while (p < tagEnd && *p != quote) ++p;
    if (p == tagEnd) fault("an attribute value not in quotes", at(value));
    char* valueEnd = decode(value, p, at(value));
    tagAttrs_.emplace_back(attrName, std::string_view(value, valueEnd - value));
    ++p;
  }
  pos_ += close + 1;
  seenRoot_ = true;
}

char* XmlStream::decode(char* from, char* to, size_t at) {
  char* out = from;
  for (char* p = from; p < to;) {
    char c = *p;
    if (c == '\r') {
      *out++ = ' ';
      p += p + 1 < to && p[1] == '\n' ? 2 : 1;
      continue;
    }
    if (c == '\n' || c == '\t') {
      *out++ = ' ';
      ++p;
      continue;
    }
    if (c == '\0') fault("a zero byte in an attribute value", at + static_cast<size_t>(p - from));
    if (c != '&') {
      *out++ = c;
      ++p;
      continue;
    }
    // The longest reference read is "&#x0010FFFF;".
    auto semi = static_cast<char*>(std::memchr(p, ';', std::min<ptrdiff_t>(to - p, 16)));
    std::string_view ref(p, semi ? semi + 1 - p : 0);
    const char* named = ref == "&lt;"     ? "<"
                        : ref == "&gt;"   ? ">"
                        : ref == "&amp;"  ? "&"
                        : ref == "&apos;" ? "'"
                        : ref == "&quot;" ? "\""
                                          : nullptr;
    if (named) {
      *out++ = *named;
      p = semi + 1;
      continue;
    }
    if (ref.size() >= 4 && ref[1] == '#') {
      bool hex = ref[2] == 'x' || ref[2] == 'X';
      std::string_view digits = ref.substr(hex ? 3 : 2, ref.size() - (hex ? 4 : 3));
      uint32_t cp = 0;
      bool ok = !digits.empty() && digits.size() <= 8;
      for (char d : digits) {
        int v = d >= '0' && d <= '9'          ? d - '0'
                : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                              : -1;
        if (v < 0) ok = false;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(std::max(v, 0));
      }
      if (ok) {
        const size_t where = at + static_cast<size_t>(p - from);
        if (cp == 0) {
          failed_ = true;
          throw HostError(kHostIOErr, "the character reference " + std::string(ref) + " at byte " +
                                          std::to_string(where) +
                                          " stands for U+0000, which XML cannot hold; remove "
                                          "it from the text");
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
          fault("the character reference " + std::string(ref) + " names no character", where);
        // The character's UTF-8 is never longer than its reference.
        std::string utf8;
        appendUtf8(utf8, cp);
        std::memcpy(out, utf8.data(), utf8.size());
        out += utf8.size();
        p = semi + 1;
        continue;
      }
    }
    // Anything else stands for itself, as a lenient reader would take it.
    *out++ = *p++;
  }
  return out;
}

void XmlStream::endTag() {
  const size_t start = consumed();
  size_t close = find(">", 2);
  if (close == std::string_view::npos) fault("the file ends inside an end tag", start + 2);
  std::string_view inside(buf_.data() + pos_ + 2, close - 2);
  size_t n = 0;
  while (n < inside.size() && !nameEnd(inside[n])) ++n;
  std::string_view name = inside.substr(0, n);
  for (char c : inside.substr(n))
    if (!space(c)) fault("an end tag that cannot be read", start + 2);
  if (openStarts_.empty()) fault("an end tag with no element open", start + 2);
  if (name != top())
    fault("the end tag </" + std::string(name.substr(0, 40)) + "> does not match <" +
              std::string(top().substr(0, 40)) + ">",
          start + 2);
  pop();
  pos_ += close + 1;
}

void XmlStream::add(XmlTree& tree, int32_t parent) {
  XmlTree::Node n{};
  n.offset = tagOffset_;
  n.name = tree.keep(tagName_);
  n.firstAttr = static_cast<uint32_t>(tree.attrs_.size());
  n.attrCount = static_cast<uint32_t>(tagAttrs_.size());
  n.open = tagOpen_;
  for (const auto& [name, value] : tagAttrs_) {
    uint32_t nameAt = tree.keep(name);
    tree.attrs_.push_back({nameAt, tree.keep(value)});
  }
  auto index = static_cast<int32_t>(tree.nodes_.size());
  tree.nodes_.push_back(n);
  if (parent >= 0) {
    XmlTree::Node& p = tree.nodes_[parent];
    if (p.lastChild < 0)
      p.firstChild = index;
    else
      tree.nodes_[p.lastChild].next = index;
    p.lastChild = index;
  }
}

bool XmlStream::root(XmlTree& into) {
  if (want(3) == 3 && std::string_view(buf_.data() + pos_, 3) == "\xEF\xBB\xBF") pos_ += 3;
  into.clear();
  switch (token()) {
    case Token::Start:
      add(into, -1);
      if (tagOpen_) push(tagName_);
      return true;
    case Token::End:
      break;  // never: an end tag with nothing open is a fault
    case Token::Eof:
      return false;
  }
  return false;
}

bool XmlStream::next(XmlTree& into) {
  const size_t depth = openStarts_.size();
  switch (token()) {
    case Token::Start:
      into.clear();
      add(into, -1);
      if (tagOpen_) push(tagName_);
      return true;
    case Token::End:
      return false;
    case Token::Eof:
      break;
  }
  fault("the file ends inside <" + std::string(depth ? top().substr(0, 40) : "") + ">", consumed());
}

void XmlStream::rest(XmlTree& tree) {
  if (!tree.nodes_[0].open) return;
  std::vector<int32_t> parents{0};
  while (!parents.empty()) {
    switch (token()) {
      case Token::Start: {
        auto index = static_cast<int32_t>(tree.nodes_.size());
        add(tree, parents.back());
        if (tagOpen_) {
          push(tagName_);
          parents.push_back(index);
        }
        break;
      }
      case Token::End:
        parents.pop_back();
        break;
      case Token::Eof:
        fault("the file ends inside <" + std::string(top().substr(0, 40)) + ">", consumed());
    }
  }
}

void XmlStream::skip() {
  size_t depth = 1;
  while (depth) {
    switch (token()) {
      case Token::Start:
        if (tagOpen_) {
          push(tagName_);
          ++depth;
        }
        break;
      case Token::End:
        --depth;
        break;
      case Token::Eof:
        fault("the file ends inside <" + std::string(top().substr(0, 40)) + ">", consumed());
    }
  }
}

void XmlStream::drain() {
  if (failed_) return;
  while (!openStarts_.empty()) skip();
  finish();
}

void XmlStream::finish() {
  while (true) {
    switch (token()) {
      case Token::Start:
        if (tagOpen_) {
          push(tagName_);
          skip();
        }
        break;
      case Token::End:
        break;  // never: endTag refuses it
      case Token::Eof:
        return;
    }
  }
}

}  // namespace host::doc::native
