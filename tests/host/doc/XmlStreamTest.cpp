// The pull parser the native reader streams documents through: the same
// elements whatever the window, markup split anywhere between two reads,
// and bad XML refused with the byte it went wrong at.
#include <gtest/gtest.h>

#include <string>

#include "Guard.h"
#include "XmlStream.h"

namespace host::doc::native {
namespace {

void describe(XmlNode n, std::string& out, int depth) {
  out += std::string(depth * 2, ' ') + n.name() + " @" + std::to_string(n.offset());
  for (size_t i = 0; i < n.attributeCount(); ++i)
    out += std::string(" ") + n.attributeName(i) + "=[" + n.attributeValue(i) + "]";
  out += n.open() ? "\n" : " /\n";
}

void describeTree(XmlNode n, std::string& out, int depth) {
  describe(n, out, depth);
  for (XmlNode c : n.children()) describeTree(c, out, depth + 1);
}

// Children streamed a start tag at a time; <leaf> elements taken whole,
// <skipped> ones passed over.
void walk(XmlStream& s, std::string& out, int depth) {
  XmlTree tree;
  while (s.next(tree)) {
    XmlNode n = tree.root();
    if (std::string_view(n.name()) == "leaf") {
      s.rest(tree);
      describeTree(n, out, depth);
    } else {
      describe(n, out, depth);
      if (std::string_view(n.name()) == "skipped") {
        if (n.open()) s.skip();
      } else if (n.open()) {
        walk(s, out, depth + 1);
      }
    }
  }
}

std::string read(std::string_view xml, size_t window) {
  XmlStream s(xml, 1 << 20, window);
  XmlTree root;
  std::string out;
  if (!s.root(root)) return "no element";
  describe(root.root(), out, 0);
  if (root.root().open()) walk(s, out, 1);
  s.finish();
  return out;
}

const std::string kDocument =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE svg [ <!ENTITY x \"a>b\"> ]>\n"
    "<!-- a comment with <markup> -->\n"
    "<svg a=\"1\" b='two \"2\"'>text > text\n"
    "  <g x=\"&lt;&amp;&gt;&quot;&apos;\" y=\"&#65;&#x263A;&#X42;\" z=\"a\r\nb\tc\nd\"\n>"
    "<![CDATA[ </g> <g> ]]>"
    "<?pi with > inside?>"
    "<leaf k=\"v\"><sub n=\"1\"/><sub n=\"2\"><deep/></sub></leaf>"
    "<skipped><a><b/></a></skipped>"
    "<e q=\"&unknown; & &#xZZ;\"/>"
    "</g >\n"
    "<leaf/>"
    "</svg>\n<!-- after -->\n<?after?>\n";

TEST(XmlStream, AnyWindowGivesTheSameElementsAtTheirBytes) {
  std::string whole = read(kDocument, 1 << 20);
  auto at = [&](const char* tag) { return " @" + std::to_string(kDocument.find(tag) + 1); };
  const std::string expected =
      "svg" + at("<svg") + " a=[1] b=[two \"2\"]\n" +  //
      "  g" + at("<g ") + " x=[<&>\"'] y=[A\xE2\x98\xBA" + "B] z=[a b c d]\n" + "    leaf" +
      at("<leaf") + " k=[v]\n" +                                                             //
      "      sub" + at("<sub") + " n=[1] /\n" +                                              //
      "      sub" + at("<sub n=\"2") + " n=[2]\n" + "        deep" + at("<deep") + " /\n" +  //
      "    skipped" + at("<skipped") + "\n" +                                                //
      "    e" + at("<e ") + " q=[&unknown; & &#xZZ;] /\n" + "  leaf" + at("<leaf/") + " /\n";
  EXPECT_EQ(whole, expected);
  // Every place a read can end: inside names, values, references, comments,
  // the declaration and the byte-order mark.
  for (size_t window : {64, 65, 67, 71, 97, 128, 200})
    EXPECT_EQ(read(kDocument, window), whole) << "window " << window;
}

TEST(XmlStream, BadXmlIsRefusedAtItsByte) {
  struct Case {
    const char* name;
    std::string xml;
    std::string message;  // part of the error
  } cases[] = {
      {"end tag of another element", "<svg><g></h></svg>", "</h> does not match <g> at byte 10"},
      {"end tag after the root", "<svg/></g>", "no element open at byte 8"},
      {"file ends inside a start tag", "<svg><g a=\"1\"", "ends inside a start tag at byte 6"},
      {"file ends inside an element", "<svg><g>", "ends inside <g>"},
      {"file ends inside a comment", "<svg><!-- x", "inside a comment"},
      {"file ends inside an end tag", "<svg></svg", "inside an end tag at byte 7"},
      {"value without quotes", "<svg a=1/>", "not in quotes at byte 7"},
      {"attributes run together", "<svg a=\"1\"b=\"2\"/>", "white space at byte 10"},
      {"attribute without a value", "<svg a/>", "without '='"},
      {"a slash inside a tag", "<svg / a=\"1\"/>", "'/' inside a start tag at byte 5"},
      {"unknown markup", "<svg><!ELEMENT x></svg>", "neither a comment"},
      {"tag without a name", "<svg>< g/></svg>", "without a name at byte 6"},
      {"end tag with more in it", "<svg></svg x>", "cannot be read"},
      {"reference to U+0000", "<svg a=\"x&#0;\"/>", "&#0; at byte 9 stands for U+0000"},
      {"reference to no character", "<svg a=\"&#xD800;\"/>", "names no character at byte 8"},
      {"reference beyond Unicode", "<svg a=\"&#1114112;\"/>", "names no character"},
      {"zero byte in a value", std::string("<svg a=\"x\0y\"/>", 14), "zero byte"},
      {"document type after the root", "<svg/><!DOCTYPE x>", "document type declaration"},
      {"character data outside the root", "<![CDATA[x]]><svg/>", "character data outside"},
  };
  for (const auto& c : cases) {
    for (size_t window : {64, 1 << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", window " + std::to_string(window));
      try {
        read(c.xml, window);
        ADD_FAILURE() << "accepted";
      } catch (const HostError& e) {
        EXPECT_EQ(e.code, kHostIOErr);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      }
    }
  }
}

TEST(XmlStream, MoreThanTheLimitIsRefused) {
  std::string xml = "<svg>" + std::string(300, ' ') + "</svg>";
  XmlStream s(xml, 200, 64);
  XmlTree tree;
  try {
    s.root(tree);
    while (s.next(tree)) {
    }
    ADD_FAILURE() << "accepted";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace host::doc::native
