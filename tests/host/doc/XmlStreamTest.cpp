// The pull parser the native reader streams documents through: the same
// elements whatever the window, markup split anywhere between two reads,
// and bad XML refused with the byte it went wrong at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Guard.h"
#include "XmlStream.h"

namespace host::doc::native {
namespace {

// Appends one line for the node: two spaces per depth level, the name, " @" and the node's byte
// offset, then each attribute as name=[value] in the node's order, and a trailing " /" when open()
// is false, which the expected output shows for elements written as an empty tag such as <sub
// n="1"/>.
void describe(XmlNode n, std::string& out, int depth) {
  out += std::string(depth * 2, ' ') + n.name() + " @" + std::to_string(n.offset());
  for (size_t i = 0; i < n.attributeCount(); ++i)
    out += std::string(" ") + n.attributeName(i) + "=[" + n.attributeValue(i) + "]";
  out += n.open() ? "\n" : " /\n";
}

// Prints a tree already read in full, each node before its children, so a <leaf> taken whole reads
// in the same order as one streamed tag by tag.
void describeTree(XmlNode n, std::string& out, int depth) {
  describe(n, out, depth);
  for (XmlNode c : n.children()) describeTree(c, out, depth + 1);
}

// Children streamed a start tag at a time; <leaf> elements taken whole,
// <skipped> ones passed over.
void walk(XmlStream& s, std::string& out, int depth) {
  // One tree is reused for every start tag at this level; each call to next refills it.
  XmlTree tree;
  // next gives false once this level has no more children, which is what lets each recursive call
  // hand control back at its parent's depth.
  while (s.next(tree)) {
    XmlNode n = tree.root();
    if (std::string_view(n.name()) == "leaf") {
      // rest reads the remainder of the element into the same tree; the node taken before it still
      // names the root, so describeTree then reaches the sub-elements.
      s.rest(tree);
      describeTree(n, out, depth);
    } else {
      describe(n, out, depth);
      if (std::string_view(n.name()) == "skipped") {
        // An element written as an empty tag has no content to pass over, so skip is called only
        // for an open one; the expected output lists <skipped> without its <a> and <b>.
        if (n.open()) s.skip();
      } else if (n.open()) {
        // Any other open element is streamed one level deeper, through the same stream, before
        // this loop asks for its next sibling.
        walk(s, out, depth + 1);
      }
    }
  }
}

// The second argument is the size limit, here 1 << 20 = 1,048,576 bytes, far above any document in
// these tests; the third is the read window, the only thing the tests vary.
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

// The document packs in what a reader can take for markup: the three-byte byte-order mark, '>'
// inside an entity value, an apostrophe in a comment in the internal subset, tags inside a comment
// and inside CDATA, '>' inside a processing instruction, an end tag with a space before '>', and a
// comment and an instruction after the root; none of these may show up as an element.
const std::string kDocument =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE svg [ <!ENTITY x \"a>b\"> <!-- it's a comment --> ]>\n"
    "<!-- a comment with <markup> -->\n"
    "<svg a=\"1\" b='two \"2\"'>text &gt; text\n"
    "  <g x=\"&lt;&amp;&gt;&quot;&apos;\" y=\"&#65;&#x263A;&#x42;\" z=\"a\r\nb\tc\nd\"\n>"
    "<![CDATA[ </g> <g> ]]>"
    "<?pi with > inside?>"
    "<leaf k=\"v\"><sub n=\"1\"/><sub n=\"2\"><deep/></sub></leaf>"
    "<skipped><a><b/></a></skipped>"
    "<e q=\"&x;\"/>"
    "</g >\n"
    "<leaf/>"
    "</svg>\n<!-- after -->\n<?after?>\n";

TEST(XmlStream, AnyWindowGivesTheSameElementsAtTheirBytes) {
  // A window of 1 << 20 takes the whole document in one read, so this result is the reference
  // every smaller window is compared with.
  std::string whole = read(kDocument, 1 << 20);
  // Offsets are byte positions of the start tag's '<' in the raw string, byte-order mark included;
  // find returns the first match, which is why the second <sub> is looked up as "<sub n=\"2" and
  // the empty <leaf> as "<leaf/".
  auto at = [&](const char* tag) { return " @" + std::to_string(kDocument.find(tag)); };
  // Values arrive normalised: references are resolved, &x; expands to the value declared in the
  // DOCTYPE, and in z the CR LF pair becomes one space, as do the tab and the lone LF, giving "a b
  // c d"; &#x263A; appears as its three UTF-8 bytes, kept in a literal apart from "B" so the hex
  // escape cannot take the letter in.
  const std::string expected =
      "svg" + at("<svg") + " a=[1] b=[two \"2\"]\n" +  //
      "  g" + at("<g ") + " x=[<&>\"'] y=[A\xE2\x98\xBA" + "B] z=[a b c d]\n" + "    leaf" +
      at("<leaf") + " k=[v]\n" +                                                             //
      "      sub" + at("<sub") + " n=[1] /\n" +                                              //
      "      sub" + at("<sub n=\"2") + " n=[2]\n" + "        deep" + at("<deep") + " /\n" +  //
      "    skipped" + at("<skipped") + "\n" +                                                //
      "    e" + at("<e ") + " q=[a>b] /\n" + "  leaf" + at("<leaf/") + " /\n";
  EXPECT_EQ(whole, expected);
  // Every place a read can end: inside names, values, references, comments,
  // the declaration and the byte-order mark.
  for (size_t window : {64, 65, 67, 71, 97, 128, 200})
    EXPECT_EQ(read(kDocument, window), whole) << "window " << window;
}

// Character data is kept only where asked for, in order among the elements.
TEST(XmlStream, ATreeTakenWithItsTextKeepsTheTextInOrder) {
  for (size_t window : {64, 1 << 20}) {
    // The text pieces are "a", "b" and "c" between tags, then "d" followed by a reference and a
    // CDATA section whose "<e>" is text, not an element.
    XmlStream s("<svg><t>a<u>b<v/>c</u>d&amp;<![CDATA[<e>]]></t></svg>", 1 << 20, window);
    XmlTree root, t;
    ASSERT_TRUE(s.root(root));
    ASSERT_TRUE(s.next(t));
    // Passing true is what puts text nodes into the tree; firstItem and nextItem below then yield
    // them among the elements.
    s.rest(t, true);
    std::string items;
    // Depth-first walk with an explicit stack: a node's items are pushed in reverse so the first
    // is popped next, keeping document order.
    std::vector<XmlNode> stack{t.root()};
    while (!stack.empty()) {
      XmlNode n = stack.back();
      stack.pop_back();
      if (n.isText()) {
        items += std::string("[") + n.text() + "]";
        continue;
      }
      items += std::string("<") + n.name() + ">";
      std::vector<XmlNode> children;
      for (XmlNode c = n.firstItem(); c; c = c.nextItem()) children.push_back(c);
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // "d", the &amp; reference and the CDATA content come back as one text item, "d&<e>", and <v>
    // has no items.
    EXPECT_EQ(items, "<t>[a]<u>[b]<v>[c][d&<e>]") << "window " << window;
    // rest took all of <t>, so only </svg> is left and the root has no further child.
    EXPECT_FALSE(s.next(t));
    s.finish();
  }
}

// Each case runs with a small window and a whole-document one, so an error met near a read
// boundary must still be reported at the same line and column.
TEST(XmlStream, BadXmlIsRefusedAtItsLineAndColumn) {
  struct Case {
    const char* name;
    std::string xml;
    std::string message;  // part of the error
  } cases[] = {
      {"end tag of another element", "<svg><g>\n</h></svg>", "mismatched tag at line 2, column 3"},
      {"end tag after the root", "<svg/></g>", "line 1, column 8"},
      {"file ends inside a start tag", "<svg><g a=\"1\"", "unclosed token at line 1, column 6"},
      {"file ends inside an element", "<svg><g>", "no element found at line 1, column 9"},
      {"value without quotes", "<svg a=1/>", "line 1, column 8"},
      {"reference to U+0000", "<svg a=\"x&#0;\"/>",
       "the character reference &#0; names no character XML can hold at line 1, column 10"},
      {"reference to a surrogate", "<svg a=\"&#xD800;\"/>",
       "&#xD800; names no character XML can hold at line 1, column 9"},
      {"a name XML does not allow", "<svg>\n  <1x/></svg>", "line 2, column 4"},
      {"an undeclared prefix", "<svg>\n  <g k:a=\"1\"/></svg>",
       "not a namespace-well-formed XML document: a prefix that no xmlns declares (unbound "
       "prefix) at line 2, column 3"},
      {"one attribute under two prefixes",
       "<svg xmlns:a=\"urn:x\" xmlns:b=\"urn:x\">\n  <g a:n=\"1\" b:n=\"2\"/></svg>",
       "not a namespace-well-formed XML document: two attributes of the same namespace and local "
       "name at line 2, column 3"},
      {"one attribute twice", "<svg>\n  <g n=\"1\" n=\"2\"/></svg>",
       "not a well-formed XML document: duplicate attribute at line 2, column 12"},
  };
  for (const auto& c : cases) {
    for (size_t window : {64, 1 << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", window " + std::to_string(window));
      try {
        // read throws for bad XML; returning normally means the document was accepted, which fails
        // the case.
        read(c.xml, window);
        ADD_FAILURE() << "accepted";
      } catch (const HostError& e) {
        // Every parse error carries the I/O error code; the message is matched only as a
        // substring, so more text may surround it.
        EXPECT_EQ(e.code, kHostIOErr);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      }
    }
  }
}

// The names a reader matches stand for their namespace, not the prefix the
// file chose: ours as "q:", SVG's elements and what has no namespace bare,
// the XML namespace as "xml:", any other apart.
TEST(XmlStream, NamesAreResolvedByTheirNamespace) {
  // Prefix k is bound to the namespace the reader shows as "q:", while the file's own q prefix
  // points elsewhere; the unprefixed <g> gets k's namespace through a default xmlns instead.
  const std::string xml =
      "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\" xmlns:k=\"urn:quennet:document:1\" "
      "xmlns:q=\"urn:someone-else\">"
      "<k:path k:tags=\"1\" q:tags=\"2\" s:d=\"3\" d=\"4\" xml:space=\"preserve\"/>"
      "<q:g/><g xmlns=\"urn:quennet:document:1\" a=\"5\"/><text/></s:svg>";
  for (size_t window : {64, 1 << 20}) {
    SCOPED_TRACE("window " + std::to_string(window));
    XmlStream s(xml, 1 << 20, window);
    XmlTree root, tree;
    ASSERT_TRUE(s.root(root));
    // name() gives the resolved form and written() the one in the file, so the root written s:svg
    // reads as bare "svg".
    EXPECT_EQ(std::string(root.root().name()) + " " + root.root().written(), "svg s:svg");
    // declared lists the namespace names bound on the root, in the order the file declares them.
    EXPECT_EQ(s.declared(),
              (std::vector<std::string>{"http://www.w3.org/2000/svg", "urn:quennet:document:1",
                                        "urn:someone-else"}));
    std::string out;
    while (s.next(tree)) {
      describe(tree.root(), out, 0);
      out += std::string("  as ") + tree.root().written() + "\n";
    }
    s.finish();
    auto at = [&](const char* tag) { return " @" + std::to_string(xml.find(tag)); };
    // Attributes differ from elements: bare d has no namespace and stays bare, but s:d shows the
    // SVG namespace in braces, since only SVG elements drop it; xml:space keeps "xml:", and
    // <text/>, unprefixed with no default namespace in scope, has none and stays bare.
    EXPECT_EQ(out, "q:path" + at("<k:path") +
                       " q:tags=[1] {urn:someone-else}tags=[2] "
                       "{http://www.w3.org/2000/svg}d=[3] d=[4] xml:space=[preserve] /\n"
                       "  as k:path\n"
                       "{urn:someone-else}g" +
                       at("<q:g") + " /\n  as q:g\n" + "q:g" + at("<g xmlns") +
                       " a=[5] /\n  as g\n" + "text" + at("<text") + " /\n  as text\n");
  }
}

TEST(XmlStream, MoreThanTheLimitIsRefused) {
  // 5 + 300 + 6 = 311 bytes against a limit of 200, read 64 bytes at a time, so the limit is
  // crossed only after several reads.
  std::string xml = "<svg>" + std::string(300, ' ') + "</svg>";
  XmlStream s(xml, 200, 64);
  XmlTree tree;
  // The refusal may come from root or from any call to next, so both sit inside the try.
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
