// XML read as a stream: a document is taken a start tag at a time from a
// window over the file, so reading a large one holds neither the whole file
// nor a tree of all of it, only the element being read. What the reader wants
// whole (a path, a text with its story) it takes as a small tree of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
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

  // The name resolved by namespace, whatever prefix the file gave it: a
  // name in the document's namespace as "q:local", one in SVG's namespace
  // (elements only) or in none as "local", one in the XML namespace as
  // "xml:local", any other as "{uri}local", which never equals one of ours.
  const char* name() const;
  // The name as the file writes it (prefix:local), for messages.
  const char* written() const;
  // Where the element's start tag is: in bytes from the file's start, and
  // as the line and column (both from 1) an editor shows.
  size_t offset() const;
  uint32_t line() const;
  uint32_t column() const;
  // "line L, column C", for messages.
  std::string where() const;
  // The attribute's decoded value; null when the element has none of that
  // name (the first of several counts).
  const char* attribute(std::string_view name) const;
  // Whether the element has content (it was not written <e/>).
  bool open() const;
  // Its attributes in order.
  size_t attributeCount() const;
  const char* attributeName(size_t i) const;
  const char* attributeValue(size_t i) const;

  // Element children, passing over character data.
  XmlNode firstChild() const;
  XmlNode nextSibling() const;
  // Children and siblings with the character data among them (kept only
  // when asked for, see XmlStream::rest).
  XmlNode firstItem() const;
  XmlNode nextItem() const;
  bool isText() const;
  const char* text() const;  // of character data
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
    uint32_t line, column;
    uint32_t name;     // into text_; character data's own text
    uint32_t written;  // into text_; the same as name when they are alike
    uint32_t firstAttr, attrCount;
    int32_t firstChild = -1, lastChild = -1, next = -1;
    bool open;
    bool text;
  };
  void link(int32_t parent, int32_t index);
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

// The pull parser, over expat: the bytes are handed to expat a window at a
// time and expat is suspended at each start and end tag, so the reader pulls
// elements as they come while expat does all the XML (encodings, entities,
// well-formedness, namespaces). Faults of the XML end the reading with
// HostError(kHostIOErr) "not a well-formed XML document: WHAT at line L,
// column C" ("not a namespace-well-formed XML document" for a prefix no
// namespace is declared for, or two attributes of one namespace and local
// name). What XML allows but the host will not read is refused the same
// way: entities declared outside the document (never fetched), references
// to entities nobody declared, entities that expand without bound.
class XmlStream {
 public:
  // Bytes in memory, or a file read from where it stands; either way
  // `window` bytes at a time (expat keeps more only to hold a piece of
  // markup longer than that). More than `limit` bytes in all are refused.
  XmlStream(std::string_view bytes, size_t limit, size_t window = kWindow);
  XmlStream(std::FILE* file, size_t limit, size_t window = kWindow);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;
#ifdef QUENNET_XML_WINDOW
  // The fuzz target reads through a small window, so that markup falls
  // across every edge.
  static constexpr size_t kWindow = QUENNET_XML_WINDOW;
#else
  static constexpr size_t kWindow = size_t{1} << 20;
#endif

  // Reads up to the root element's start tag, which becomes `into`'s only
  // node; false when the bytes hold no element at all.
  bool root(XmlTree& into);
  // The next child element of the innermost open element: its start tag as
  // `into`'s only node. When it has content, it is now the innermost open
  // element. False, with the end tag read, when the innermost open element
  // has no more children.
  bool next(XmlTree& into);
  // The content of the element `tree` was just given (when open), read
  // whole into `tree` as its children, with its character data when `text`;
  // the element is closed after it.
  void rest(XmlTree& tree, bool text = false);
  // The namespaces the last start tag declared (the root's, after root()).
  const std::vector<std::string>& declared() const;
  // Reads past the rest of the innermost open element.
  void skip();
  // After the root element: whatever follows must be well-formed too.
  void finish();
  // Reads what is left, open elements and all, for a fault of the XML: a
  // reader that refuses what it read asks first whether the bytes were XML
  // at all, which says more about a file cut short. Nothing once the stream
  // itself has failed.
  void drain();

  struct Parser;  // expat and what its handlers leave

 private:
  enum class Token { Start, End, Eof };
  // The next event of interest: a start tag (in parser_'s tag), an end tag
  // or the end of the document.
  Token token();
  // Hands expat more: resumes it where it stopped, or gives it the next
  // window of bytes.
  void pump();
  // Reads up to `room` more bytes into `to`; 0 at the end.
  size_t read(char* to, size_t room);
  [[noreturn]] void fault();
  // The character data read so far, as a text node inside `parent`.
  void keepText(XmlTree& tree, int32_t parent);
  void add(XmlTree& tree, int32_t parent);

  std::unique_ptr<Parser> parser_;
  std::FILE* file_ = nullptr;
  std::string_view memory_;  // what is still to come when reading memory
  size_t limit_;
  size_t window_;
  size_t consumed_ = 0;
  bool suspended_ = false;  // expat stopped inside the bytes it was given
  bool last_ = false;       // expat was given the end of the bytes
  bool done_ = false;       // and has read them all
  size_t depth_ = 0;        // elements open
  bool failed_ = false;
};

}  // namespace host::doc::native
