// XML read as a stream: a document is taken a start tag at a time from a
// window over the file, so reading a large one holds neither the whole file
// nor a tree of all of it, only the element being read. What the reader wants
// whole (a path, a text with its story) it takes as a small tree of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host::doc::native {

class XmlTree;
class XmlRange;

// An element of an XmlTree.
class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(const XmlTree* tree, int32_t index) : tree_(tree), index_(index) {}
  explicit operator bool() const { return tree_ != nullptr; }
  bool operator!=(const XmlNode& o) const { return tree_ != o.tree_ || index_ != o.index_; }

  const char* name() const;
  // Where the element's name starts, counted in bytes from the file's start.
  size_t offset() const;
  // The attribute's decoded value; null when the element has none of that
  // name (the first of several counts).
  const char* attribute(std::string_view name) const;
  // Whether the element has content (it was not written <e/>).
  bool open() const;
  // Its attributes in order.
  size_t attributeCount() const;
  const char* attributeName(size_t i) const;
  const char* attributeValue(size_t i) const;

  XmlNode firstChild() const;
  XmlNode nextSibling() const;
  // The first child of that name, or none.
  XmlNode child(std::string_view name) const;

  // Element children, in order; named ones only when a name is given.
  XmlRange children(std::string_view name = {}) const;

 private:
  const XmlTree* tree_ = nullptr;
  int32_t index_ = -1;
  friend class XmlTree;
};

// The children of an element.
class XmlRange {
 public:
  class Iterator {
   public:
    Iterator(XmlNode n, std::string_view name) : n_(n), name_(name) { settle(); }
    XmlNode operator*() const { return n_; }
    Iterator& operator++() {
      n_ = n_.nextSibling();
      settle();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return n_ != o.n_; }

   private:
    void settle() {
      while (n_ && !name_.empty() && name_ != n_.name()) n_ = n_.nextSibling();
    }
    XmlNode n_;
    std::string_view name_;
  };
  XmlRange(XmlNode first, std::string_view name) : first_(first), name_(name) {}
  Iterator begin() const { return {first_, name_}; }
  Iterator end() const { return {XmlNode(), name_}; }

 private:
  XmlNode first_;
  std::string_view name_;
};

inline XmlRange XmlNode::children(std::string_view name) const { return {firstChild(), name}; }

// Elements with their names and attributes copied out of the stream, so
// that they stay readable while the stream moves on.
class XmlTree {
 public:
  XmlNode root() const { return nodes_.empty() ? XmlNode() : XmlNode(this, 0); }
  void clear() {
    text_.clear();
    nodes_.clear();
    attrs_.clear();
  }

 private:
  struct Node {
    size_t offset;
    uint32_t name;  // into text_
    uint32_t firstAttr, attrCount;
    int32_t firstChild = -1, lastChild = -1, next = -1;
    bool open;
  };
  struct Attr {
    uint32_t name, value;  // into text_, each ending with a zero byte
  };
  uint32_t keep(std::string_view s);
  std::string text_;
  std::vector<Node> nodes_;
  std::vector<Attr> attrs_;
  friend class XmlNode;
  friend class XmlStream;
};

// The pull parser. Faults of the XML end the reading with
// HostError(kHostIOErr) "not a well-formed XML document: WHAT at byte N",
// a character reference to U+0000 with its own message.
class XmlStream {
 public:
  // Bytes in memory, or a file read from where it stands; either way
  // `window` bytes at a time (the window grows to hold a start tag longer
  // than that). More than `limit` bytes in all are refused.
  XmlStream(std::string_view bytes, size_t limit, size_t window = kWindow);
  XmlStream(std::FILE* file, size_t limit, size_t window = kWindow);
  static constexpr size_t kWindow = size_t{1} << 20;

  // Reads up to the root element's start tag, which becomes `into`'s only
  // node; false when the bytes hold no element at all.
  bool root(XmlTree& into);
  // The next child element of the innermost open element: its start tag as
  // `into`'s only node. When it has content, it is now the innermost open
  // element. False, with the end tag read, when the innermost open element
  // has no more children.
  bool next(XmlTree& into);
  // The content of the element `tree` was just given (when open), read
  // whole into `tree` as its children; the element is closed after it.
  void rest(XmlTree& tree);
  // Reads past the rest of the innermost open element.
  void skip();
  // After the root element: whatever follows must be well-formed too.
  void finish();
  // Reads what is left, open elements and all, for a fault of the XML: a
  // reader that refuses what it read asks first whether the bytes were XML
  // at all, which says more about a file cut short. Nothing once the stream
  // itself has failed.
  void drain();

  // How many bytes came in so far.
  size_t consumed() const { return base_ + pos_; }

 private:
  enum class Token { Start, End, Eof };
  // Next markup of interest: a start tag (parsed into tag_ and its
  // attributes), an end tag (checked against the open element) or the end
  // of the bytes. Text, comments, CDATA, processing instructions and the
  // document type declaration are passed over.
  Token token();
  void startTag();
  void endTag();
  // Makes sure `n` bytes from pos_ are in the window (fewer only at the end
  // of the file); returns how many are.
  size_t want(size_t n);
  // Reads more into the window, keeping what lies from pos_ on; false at
  // the end of the bytes.
  bool more();
  // Where `s` starts, counted from pos_, looking from pos_ + from on and
  // reading more as needed; npos at the end of the bytes.
  size_t find(std::string_view s, size_t from = 0);
  // Reads past the next `s`; false at the end of the bytes.
  bool passTo(std::string_view s);
  // The end of a start tag or document type declaration: the '>' outside
  // quotes (and outside brackets when `brackets`), counted from pos_.
  size_t closing(bool brackets);
  [[noreturn]] void fault(const std::string& what, size_t at);
  // Decodes an attribute value in place (references, white space); returns
  // its new end. `from` is byte `at` of the file.
  char* decode(char* from, char* to, size_t at);
  void add(XmlTree& tree, int32_t parent);
  void push(std::string_view name);
  void pop();
  std::string_view top() const;

  std::FILE* file_ = nullptr;
  std::string_view memory_;  // what is still to come when reading memory
  size_t limit_;
  size_t window_;
  std::string buf_;  // the window: buf_[0] is byte base_ of the bytes
  bool eof_ = false;
  size_t base_ = 0;
  size_t pos_ = 0;
  size_t end_ = 0;

  // The last start tag: its name and attributes, views into buf_ valid
  // until the next token.
  std::string_view tagName_;
  size_t tagOffset_ = 0;
  bool tagOpen_ = false;
  std::vector<std::pair<std::string_view, std::string_view>> tagAttrs_;

  // Names of the open elements, end to end.
  std::string openNames_;
  std::vector<uint32_t> openStarts_;
  bool seenRoot_ = false;
  bool failed_ = false;
};

}  // namespace host::doc::native
