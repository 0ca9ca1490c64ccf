// Version 1 of the native document, which the program no longer writes: what
// the reader takes only from such documents. Everything else reads the same
// in both versions (NativeReader.cpp).
#include <string>
#include <unordered_set>

#include "NativeReader.h"

namespace host::doc::native {

void Reader::readTagElementsV1(pugi::xml_node n, Art& art) {
  std::unordered_set<std::string> seen;
  for (pugi::xml_node c : n.children(tag_.c_str())) {
    std::string name = bytes(c, "name", false);
    if (!c.attribute("value")) fail(c, "tag without a value");
    std::string value = unhex(c, c.attribute("value").value(), "tag value");
    addTag(c, art, seen, name, value);
  }
}

void Reader::readPaintV1(pugi::xml_node n, Art& path) {
  std::string fill = req(n, "fill"), stroke = req(n, "stroke");
  path.style = pathStyle(n, fill, stroke, flag(n, "evenodd", false));
}

}  // namespace host::doc::native
