// Version 1 of the native document, which the program no longer writes: what
// the reader takes only from such documents. Everything else reads the same
// in both versions (NativeReader.cpp).
#include <string>
#include <unordered_set>

#include "NativeReader.h"

namespace host::doc::native {

void Reader::readTagElementsV1(XmlNode n, Art& art) {
  std::unordered_set<std::string> seen;
  for (XmlNode c : n.children(tag_)) readTagElementV1(c, art, seen);
}

void Reader::readTagElementV1(XmlNode c, Art& art, std::unordered_set<std::string>& seen) {
  std::string name = bytes(c, "name", false);
  const char* value = c.attribute("value");
  if (!value) fail(c, "tag without a value");
  addTag(c, art, seen, name, unhex(c, value, "tag value"));
}

void Reader::readPaintV1(XmlNode n, Art& path) {
  std::string fill = req(n, "fill"), stroke = req(n, "stroke");
  path.style = pathStyle(n, fill, stroke, flag(n, "evenodd", false));
}

}  // namespace host::doc::native
