// Documents as XML says: what XML forbids is refused by both readers alike
// with the file, line and column; what it allows (entities declared in the
// document, other encodings) is read; what the model cannot hold is refused
// or said, never dropped without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Guard.h"
#include "NativeFormat.h"

namespace host::doc {
namespace {

namespace fs = std::filesystem;

const char* const kPlainRoot = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g>\n";
const char* const kNativeRoot =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:q=\"urn:quennet:document:1\" "
    "q:version=\"2\" q:page=\"100 100\" q:origin=\"0 0\">\n"
    "<g q:kind=\"layer\" q:title=\"L\" q:current=\"1\">\n";

// prolog, the root and a first element on lines 2 and 3, `inside` on line
// 4, the end of the root on line 5 followed by `after`.
std::string document(bool native, const std::string& prolog, const std::string& inside,
                     const std::string& after = "") {
  return prolog + "\n" + (native ? kNativeRoot : kPlainRoot) + inside + "\n</g></svg>" + after;
}

// A folder of this process's own: ctest runs every test of the file as a
// process of its own, all at once, and a shared name would mix their cases.
const fs::path& caseFolder() {
  static const struct Folder {
    fs::path path = fs::temp_directory_path() / ("quennet-xml-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

struct TempFile {
  fs::path path;
  explicit TempFile(const std::string& bytes, const char* name = "quennet-xml-case.svg")
      : path(caseFolder() / name) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~TempFile() { fs::remove(path); }
};

std::string refusal(const std::string& bytes) {
  TempFile file(bytes);
  try {
    readDocumentFile(file.path);
  } catch (const HostError& e) {
    EXPECT_EQ(e.code, kHostIOErr);
    return e.what();
  }
  return "accepted";
}

// One table for both readers: each case was also refused by xmllint --noout.
TEST(DocumentXml, WhatXmlForbidsIsRefusedAlikeByBothReadersWithFileLineAndColumn) {
  struct Case {
    const char* name;
    std::string prolog, inside, after;
    int line;
  } cases[] = {
      {"duplicate attribute", "", "<g q:attr=\"0\" q:attr=\"1\"/>", "", 4},
      {"duplicate attribute of the drawing", "", "<rect x=\"1\" x=\"2\"/>", "", 4},
      {"second root element", "", "", "<svg/>", 5},
      {"text before the root", "x", "", "", 1},
      {"text after the root", "", "", "x", 5},
      {"-- inside a comment", "", "<!-- a -- b -->", "", 4},
      {"name starting with a digit", "", "<1x/>", "", 4},
      {"attribute name with a bar", "", "<rect c|ass=\"s0\"/>", "", 4},
      {"bare & in text", "", "a & b", "", 4},
      {"bare & in a value", "", "<rect id=\"a & b\"/>", "", 4},
      {"reference with no hex digits", "", "<rect id=\"&#xZZ;\"/>", "", 4},
      {"reference beyond Unicode", "", "<rect id=\"&#x100000000041;\"/>", "", 4},
      {"reference to U+0000", "", "&#0;", "", 4},
      {"control character", "", "\x01", "", 4},
      {"late XML declaration", "<!-- first -->", "", "<?xml version=\"1.0\"?>", 5},
      {"doubled XML declaration", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?>", "", "", 1},
      {"UTF-16 declared on UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "", "", 1},
      {"invalid UTF-8", "", "<rect id=\"\xC3\x28\"/>", "", 4},
      {"cut UTF-8 sequence", "", "\xE3\x81", "", 4},
      {"end tag of another element", "", "<g></h>", "", 4},
      {"undeclared entity", "", "&nbsp;", "", 4},
      {"markup cut short", "", "<rect id=\"1\"", "", 5},
  };
  for (bool native : {false, true}) {
    // The frame itself reads.
    EXPECT_NO_THROW(readDocument(document(native, "", "")));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (native ? ", native" : ", plain"));
      std::string e = refusal(document(native, c.prolog, c.inside, c.after));
      EXPECT_EQ(e.rfind((caseFolder() / "quennet-xml-case.svg").string() +
                            ": not a well-formed XML document: ",
                        0),
                0u)
          << e;
      EXPECT_NE(e.find(" at line " + std::to_string(c.line) + ", column "), std::string::npos) << e;
    }
  }
}

std::u16string firstText(const Document& doc) {
  std::u16string text;
  const_cast<Document&>(doc).forEachArt([&](Art& a) {
    if (a.text && text.empty()) text = a.text->story->text();
  });
  return text;
}

std::string utf16le(std::string_view ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

std::string utf16le(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// What XML allows is read as XML reads it.
TEST(DocumentXml, EntitiesAndEncodingsAreReadAsXmlSays) {
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"entity declared in the document",
       "<!DOCTYPE svg [<!ENTITY num \"490123456789\">]>" + svg + "<text>&num;</text></svg>",
       u"490123456789"},
      {"entity in an entity and in an attribute",
       "<!DOCTYPE svg [<!ENTITY a \"49\"><!ENTITY b \"&a;01\"><!ENTITY s \"end\">]>" + svg +
           "<text text-anchor=\"&s;\">&b;</text></svg>",
       u"4901"},
      {"comment with an apostrophe in the document type",
       "<!DOCTYPE svg [\n<!-- it's the editor's -->\n<!ENTITY n \"1\">]>" + svg +
           "<text>&n;</text></svg>",
       u"1"},
      {"outside subset named, never read",
       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
       "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [<!ENTITY n \"7\">]>" +
           svg + "<text>&n;</text></svg>",
       u"7"},
      {"Latin-1 with its declaration",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + svg + "<text>caf\xE9</text></svg>",
       u"caf\u00E9"},
      {"UTF-16 with its byte-order mark",
       utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + svg + "<text>4901</text></svg>"),
       u"4901"},
      // U+2641 and U+203B hold the bytes of "&" and ";" beside an "x": no
      // reference to an undeclared entity for all that.
      {"UTF-16 naming an outside subset, with characters holding & and ; bytes",
       utf16le(u"<!DOCTYPE svg SYSTEM \"svg.dtd\"><svg xmlns=\"http://www.w3.org/2000/svg\">"
               u"<text id=\"\u2641x\u203B\">4901</text></svg>"),
       u"4901"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Document> doc;
    ASSERT_NO_THROW(doc = readDocument(c.bytes));
    EXPECT_EQ(firstText(*doc), c.text);
  }
  // The same in a native document: a layer's title from an entity.
  std::string native = kNativeRoot;
  native.replace(native.find("q:title=\"L\""), 11, "q:title=\"&t;\"");
  auto doc = readDocument("<!DOCTYPE svg [<!ENTITY t \"Bars\">]>" + native + "</g></svg>");
  EXPECT_EQ(doc->layers()[0]->title, "Bars");
}

// Entities from outside are never fetched: the document is refused. So is one
// whose entities grow without bound, and a reference to an entity the
// document does not declare (its text is nowhere to be had).
TEST(DocumentXml, OutsideEntitiesAndUnboundedExpansionAreRefused) {
  TempFile secret("<text>secret</text>", "quennet-xml-secret.xml");
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  std::string laughs = "<!DOCTYPE svg [<!ENTITY l0 \"lol\">";
  for (int i = 1; i <= 10; ++i)
    laughs += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
      std::string ten;
      for (int k = 0; k < 10; ++k) ten += "&l" + std::to_string(i - 1) + ";";
      return ten;
    }() + "\">";
  laughs += "]>" + svg + "<text>&l10;</text></svg>";
  const std::string subset =
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://example.invalid/svg11.dtd\">";
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"SYSTEM entity",
       "<!DOCTYPE svg [<!ENTITY s SYSTEM \"" + secret.path.string() + "\">]>" + svg +
           "<text>&s;</text></svg>",
       "declares the outside entity &s;, which is never read at line 1"},
      {"PUBLIC entity",
       "<!DOCTYPE svg [<!ENTITY p PUBLIC \"-//X//Y//EN\" \"http://example.invalid/p\">]>" + svg +
           "</svg>",
       "outside entity &p;"},
      {"outside parameter entity",
       "<!DOCTYPE svg [<!ENTITY % p SYSTEM \"http://example.invalid/p.dtd\"> %p;]>" + svg +
           "</svg>",
       "outside entity %p"},
      {"billion laughs", laughs, "amplification"},
      {"undeclared entity in the text, outside subset named",
       subset + svg + "<text>&u;</text></svg>",
       "the entity &u; that the document does not declare"},
      {"undeclared entity in a value, outside subset named",
       subset + svg + "<text text-anchor=\"a&u;b\">1</text></svg>",
       "the entity &u; that the document does not declare"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string e = refusal(c.bytes);
    EXPECT_NE(e.find("not a well-formed XML document: "), std::string::npos) << e;
    EXPECT_NE(e.find(c.message), std::string::npos) << e;
    EXPECT_EQ(e.find("secret"), std::string::npos) << e;
  }
}

// A part of the drawing that carries our attributes but whose kind cannot be
// read is refused with where it is; other content the model has no place for
// is counted in a note, the first one's place given.
// A native document with one path style: `root` goes before its layer (on
// line 3), `layer` inside it from line 4.
std::string native(const std::string& layer, const std::string& root = "") {
  const std::string style = "<q:style id=\"s0\" paint=\"1 gray:1 0|0 gray:1 0 1\"/>\n";
  return std::string(kNativeRoot).insert(std::string(kNativeRoot).find("<g q:kind"), style + root) +
         layer + "\n</g></svg>";
}

const std::string bar = "<path class=\"s0\" d=\"M0 0H1V9H0Z\" q:tags=\"TB_MEMO=\"/>\n";

TEST(DocumentXml, NothingTheReaderPassesOverGoesWithoutAWord) {
  struct Refused {
    const char* name;
    std::string bytes;
    const char* message;
  } refused[] = {
      {"a bar without its class", native(bar + "<path d=\"M2 0H3V9H2Z\" q:tags=\"TB_MEMO=\"/>"),
       "an element carrying q:tags whose kind cannot be read (no q:kind, nor the class of a "
       "q:style) (element <path> at line 5, column 1)"},
      {"a bar whose class was renamed",
       native(bar + "<path klass=\"s0\" d=\"M2 0H3V9H2Z\" q:tags=\"TB_MEMO=\"/>"),
       "(element <path> at line 5, column 1)"},
      {"a group without its kind", native("<g q:tags=\"TB_KIND=JAN\">" + bar + "</g>"),
       "(no q:kind, nor the class of a q:style) (element <g> at line 4, column 1)"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    std::string e = refusal(c.bytes);
    EXPECT_NE(e.find(c.message), std::string::npos) << e;
  }
  struct Noted {
    const char* name;
    std::string bytes;
    size_t paths;
    const char* note;  // empty: none
  } noted[] = {
      {"the writer's own document", native(bar + bar), 2, ""},
      {"a path an editor drew", native(bar + "<path d=\"M2 0H3V9H2Z\"/>\n<circle r=\"1\"/>"), 3,
       ""},
      {"an editor's images", native(bar + "<image/>\n<use/><image/>"), 1,
       "3 elements the document model has no place for were left out: 2 <image> (the first at "
       "line 5, column 1), 1 <use> (at line 6, column 1); saving the document drops them"},
      {"an editor's metadata", native(bar, "<metadata><x/></metadata>\n"), 1,
       "1 element the document model has no place for was left out: 1 <metadata> (at line 3, "
       "column 1)"},
  };
  for (const auto& c : noted) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> notes;
    auto doc = readDocument(c.bytes, &notes);
    size_t paths = 0;
    doc->forEachArt([&](Art& a) { paths += a.kind == ArtKind::Path; });
    EXPECT_EQ(paths, c.paths);
    if (!*c.note) {
      EXPECT_TRUE(notes.empty()) << notes.front();
    } else {
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    }
  }
}

// The art of a document as "layer(group(path text) compound(path))", with
// each path's memo when it has one.
std::string shape(const Art& a) {
  std::string out;
  switch (a.kind) {
    case ArtKind::LayerRoot:
      out = "layer";
      break;
    case ArtKind::Group:
      out = "group";
      break;
    case ArtKind::Path:
      out = "path";
      if (const Tag* memo = a.findTag("TB_MEMO"); memo && !memo->value.view().empty())
        out += "=" + std::string(memo->value.view());
      return out;
    case ArtKind::CompoundPath:
      out = "compound";
      break;
    case ArtKind::TextFrame:
      return "text";
  }
  out += "(";
  for (const Art* c = a.first; c; c = c->next) out += (c == a.first ? "" : " ") + shape(*c);
  return out + ")";
}

std::string shape(const Document& doc) {
  std::string out;
  for (const auto& l : doc.layers()) out += shape(*l->root);
  return out;
}

// Grouping is the edit a drawing program makes most: the <g> it wraps a
// barcode in, or one of its bars, is a group of the model, kept through
// save, so no barcode drops out of a document an editor touched.
TEST(DocumentXml, AGroupOfAnotherEditorIsAGroupKeptThroughSave) {
  const std::string barcode = "<g q:kind=\"group\" q:tags=\"TB_KIND=JAN\">\n" + bar + bar + "</g>";
  const std::string inkscape = " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
  struct Case {
    const char* name;
    std::string bytes;
    const char* shape;
  } cases[] = {
      {"a barcode grouped", native("<g id=\"g1\">" + barcode + "</g>"),
       "layer(group(group(path path)))"},
      {"one bar wrapped", native("<g q:kind=\"group\"><g id=\"g2\">" + bar + "</g>" + bar + "</g>"),
       "layer(group(group(path) path))"},
      {"groups within groups, an editor's label on one",
       native("<g id=\"a\"><g id=\"b\"" + inkscape + " inkscape:label=\"Barcode\">" + barcode +
              "</g></g>"),
       "layer(group(group(group(path path))))"},
      {"an empty group", native("<g id=\"e\"/>"), "layer(group())"},
      {"a group with the language of its text", native("<g xml:lang=\"ja\">" + bar + "</g>"),
       "layer(group(path))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> notes;
    auto doc = readDocument(c.bytes, &notes);
    EXPECT_EQ(shape(*doc), c.shape);
    EXPECT_TRUE(notes.empty()) << notes.front();
    auto again = readDocument(writeNative(*doc));
    EXPECT_EQ(shape(*again), c.shape) << "after saving";
  }
}

// A <g> carrying what would change the drawing in a way the model cannot
// hold is refused, naming it; and nothing that holds a part of a barcode is
// left out: such a document is refused, naming where.
TEST(DocumentXml, APartOfABarcodeIsNeverLeftOut) {
  const std::string barcode = "<g q:kind=\"group\" q:tags=\"TB_KIND=JAN\">\n" + bar + "</g>";
  // An editor's group around a layer stands among the root's children,
  // where the model has no groups.
  std::string layerGrouped = kNativeRoot;
  layerGrouped.insert(layerGrouped.find("<g q:kind"), "<g id=\"g9\">\n");
  layerGrouped += bar + "</g></g></svg>";
  struct Refused {
    const char* name;
    std::string bytes;
    const char* message;
  } refused[] = {
      {"clipped", native("<g clip-path=\"url(#c)\">" + barcode + "</g>"),
       "the document model has no place for clip-path url(#c) (element <g> at line 4, column 1)"},
      {"faded", native("<g opacity=\"0.5\">" + barcode + "</g>"),
       "the document model has no place for opacity 0.5 (element <g> at line 4, column 1)"},
      {"a barcode in an editor's metadata",
       native("", "<metadata><x>" + barcode + "</x></metadata>\n"),
       "an element the document model has no place for holds a part of a barcode (<g> at line 3, "
       "column 14) (element <metadata> at line 3, column 1)"},
      {"a layer grouped", layerGrouped,
       "an element the document model has no place for holds a part of a barcode (<g> at line 3, "
       "column 1) (element <g> at line 2, column"},
      {"an element of ours inside a path",
       native("<path class=\"s0\" d=\"M0 0H1V9H0Z\"><desc><q:path/></desc></path>"),
       "holds a part of a barcode (<q:path> at line 4, column 40) (element <desc> at line 4, "
       "column "
       "34)"},
      {"a bar inside a group of a compound path",
       native("<path q:kind=\"compound\" class=\"s0\" d=\"M0 0\"><g>" + bar + "</g></path>"),
       "an element the document model has no place for holds a part of a barcode (<path> at line "
       "4, column 48) (element <g> at line 4, column 45)"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    std::string e = refusal(c.bytes);
    EXPECT_NE(e.find(c.message), std::string::npos) << e;
  }
  // What SVG says of another editor's group the model holds: it is read.
  struct Read {
    const char* name;
    std::string bytes;
    const char* shape;
  } read[] = {
      {"a barcode grouped and moved",
       native("<g transform=\"translate(5 0)\">\n" + barcode + "</g>"),
       "layer(group(group(path)))"},
      {"a bar wrapped and restyled",
       native("<g q:kind=\"group\">" + bar + "<g style=\"fill:red\">" + bar + "</g></g>"),
       "layer(group(path group(path)))"},
      {"hidden", native("<g display=\"none\">" + barcode + "</g>"), "layer(group(group(path)))"},
      {"a class", native("<g class=\"s0\">" + barcode + "</g>"), "layer(group(group(path)))"},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> notes;
    auto doc = readDocument(c.bytes, &notes);
    EXPECT_EQ(shape(*doc), c.shape);
    EXPECT_TRUE(notes.empty()) << notes.front();
  }
  // What holds no part of a barcode is still left out with the warning.
  std::vector<std::string> notes;
  auto doc = readDocument(native(bar + "<image width=\"2\" height=\"2\"/>"), &notes);
  EXPECT_EQ(shape(*doc), "layer(path)");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("1 element the document model has no place for was left out: 1 "
                          "<image> (at line 5, column 1)"),
            std::string::npos)
      << notes[0];
}

// A name is ours when its namespace is, whatever prefix the file gives it:
// an editor may choose its own, and another vocabulary may take "q".
TEST(DocumentXml, NamesAreOursByTheirNamespaceNotTheirPrefix) {
  const std::string k = " xmlns:k=\"urn:quennet:document:1\"";
  struct Case {
    const char* name;
    std::string bytes;
    const char* shape;
  } cases[] = {
      {"our namespace under another prefix",
       native("<path class=\"s0\" d=\"M0 0H1V9H0Z\"" + k + " k:tags=\"TB_MEMO=K\"/>"),
       "layer(path=K)"},
      {"a whole group under another prefix",
       native("<g" + k +
              " k:kind=\"group\" k:tags=\"TB_KIND=JAN\"><path class=\"s0\" d=\"M0 "
              "0H1\" k:tags=\"TB_MEMO=G\"/></g>"),
       "layer(group(path=G))"},
      {"another vocabulary under our prefix",
       native("<path class=\"s0\" d=\"M0 0H1V9H0Z\" xmlns:q=\"urn:someone-else\" "
              "q:tags=\"TB_MEMO=FOREIGN\"/>"),
       "layer(path)"},
      {"our namespace as the default of an element",
       native("<g xmlns=\"urn:quennet:document:1\"/>"),
       "refused: unknown element (element <g> at line 4, column 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    try {
      got = shape(*readDocument(c.bytes));
    } catch (const HostError& e) {
      got = std::string("refused: ") + e.what();
    }
    EXPECT_EQ(got, c.shape);
  }
  // Names that do not resolve are not namespace-well-formed.
  struct Refused {
    const char* name;
    std::string bytes;
    const char* message;
  } refused[] = {
      {"an undeclared prefix on an attribute",
       native("<path class=\"s0\" d=\"M0 0H1V9H0Z\" k:tags=\"TB_MEMO=K\"/>"),
       "quennet-xml-case.svg: not a namespace-well-formed XML document: a prefix that no xmlns "
       "declares (unbound prefix) at line 4, column 1"},
      {"an undeclared prefix on an element", native("<k:path/>"),
       "not a namespace-well-formed XML document: a prefix that no xmlns declares (unbound "
       "prefix) at line 4, column 1"},
      {"one attribute under two prefixes",
       native("<path" + k +
              " class=\"s0\" d=\"M0 0H1V9H0Z\" q:tags=\"TB_MEMO=Q\" k:tags=\"TB_MEMO=K\"/>"),
       "not a namespace-well-formed XML document: two attributes of the same namespace and local "
       "name at line 4, column 1"},
      {"a prefix undeclared", native("<g xmlns:q=\"\"/>"),
       "not a namespace-well-formed XML document: must not undeclare prefix at line 4, column 1"},
      {"one attribute twice as written", native("<g id=\"a\" id=\"b\"/>"),
       "not a well-formed XML document: duplicate attribute at line 4, column 11"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    std::string e = refusal(c.bytes);
    EXPECT_NE(e.find(c.message), std::string::npos) << e;
  }
}

// A plain SVG's texts are SVG's own, written with a namespace or (as many
// hand-made files are) without one; a <text> of another vocabulary is not.
TEST(DocumentXml, APlainSvgsTextsAreSvgsByNamespace) {
  struct Case {
    const char* name;
    const char* bytes;
    size_t texts;
  } cases[] = {
      {"no namespace at all", "<svg><text x=\"10\" y=\"20\">A</text></svg>", 1},
      {"SVG's as the default", "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>A</text></svg>", 1},
      {"SVG's under a prefix",
       "<s:svg "
       "xmlns:s=\"http://www.w3.org/2000/svg\"><s:text>A<s:tspan>B</s:tspan></s:text></s:svg>",
       1},
      {"another vocabulary's text",
       "<svg xmlns:o=\"urn:other\"><o:text>A</o:text><text>B</text></svg>", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = readDocument(c.bytes);
    size_t texts = 0;
    doc->forEachArt([&](Art& a) { texts += a.kind == ArtKind::TextFrame; });
    EXPECT_EQ(texts, c.texts);
  }
  EXPECT_NE(refusal("<o:svg xmlns:o=\"urn:other\"/>").find("the root element is not <svg>"),
            std::string::npos);
}

}  // namespace
}  // namespace host::doc
