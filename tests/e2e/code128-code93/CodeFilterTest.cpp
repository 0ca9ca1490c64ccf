// The Code 128 and Code 93 filters end to end: the real modules in the real
// host, point texts turned into barcodes by the filter run, the drawing
// rendered to PNG and read back by ZXing and zbar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Encoding.h"
#include "FilterFixture.h"
#include "Preferences.h"

using host::doc::Art;
using host::text::Justification;

namespace {

constexpr const char* k128 = "Quennet_CODE128_CS3";
constexpr const char* k93 = "Quennet_CODE93_CS3";

// The smallest magnification (percent) from which on both readers read every
// symbol rendered at 600 dpi: 0.25 mm modules become 0.09 mm, 2.1 pixels.
// zbar reads down to 25 %; below 36 % ZXing misses some symbols depending on
// where their edges fall on the pixel grid.
constexpr int kSmallestMagnification = 36;

class CodeFilter : public testsupport::FilterFixture {
 protected:
  // Every case starts from the defaults: no preferences of an earlier case.
  void SetUp() override {
    std::filesystem::remove(dir.path() / "prefs");
    start({k128, k93});
  }

  // Point texts one under the other, every justification in turn, all selected.
  void texts(const std::vector<std::string>& lines) {
    const Justification js[] = {Justification::Left, Justification::Center, Justification::Right};
    const float xs[] = {40, 300, 560};
    float y = 780;
    for (size_t i = 0; i < lines.size(); ++i, y -= 110) text(xs[i % 3], y, lines[i], js[i % 3]);
    selectAll();
  }

  // What each reader reads, the texts alone, sorted.
  static std::vector<std::string> read(const std::vector<testsupport::Decoded>& found) {
    std::vector<std::string> out;
    for (const auto& d : found) out.push_back(d.text);
    std::sort(out.begin(), out.end());
    return out;
  }
  void expectBothRead(std::vector<std::string> expected, double dpi, const std::string& what) {
    std::sort(expected.begin(), expected.end());
    auto file = png(dpi);
    EXPECT_EQ(read(testsupport::zxingDecode(file)), expected) << "ZXing, " << what;
    EXPECT_EQ(read(testsupport::zbarDecode(file)), expected) << "zbar, " << what;
  }
};

// Every printable ASCII character, space, backslash and tilde included.
const std::vector<std::string> kPrintable = {
    " !\"#$%&'()*+,-./0123456789",
    ":;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
};

// The 43 characters of Code 93.
const std::vector<std::string> kCode93Set = {
    "0123456789 -.$/+%",
    "ABCDEFGHIJKLM",
    "NOPQRSTUVWXYZ",
};

TEST_F(CodeFilter, TextsScanAtFullSize) {
  texts(kPrintable);
  ASSERT_EQ(run(k128), 0) << errorCode();
  EXPECT_EQ(groups().size(), 3u);
  EXPECT_TRUE(sourceTexts().empty());
  for (size_t i = 0; i < kCode93Set.size(); ++i)
    text(40 + 260 * (i % 2), 400 - 110 * i, kCode93Set[i]);
  selectAll();  // the Code 128 barcodes too: their drawn texts are passed over
  ASSERT_EQ(run(k93), 0) << errorCode();
  EXPECT_EQ(groups().size(), 6u);
  std::vector<std::string> all = kPrintable;
  all.insert(all.end(), kCode93Set.begin(), kCode93Set.end());
  expectBothRead(all, 300, "100 %");
}

TEST_F(CodeFilter, TextsScanAtTheSmallestMagnificationAt600Dpi) {
  const std::string dialog = "13=" + std::to_string(kSmallestMagnification) + ";ok";
  texts(kPrintable);
  ASSERT_EQ(run(k128, dialog), 0) << errorCode();
  for (size_t i = 0; i < kCode93Set.size(); ++i)
    text(40 + 260 * (i % 2), 400 - 110 * i, kCode93Set[i]);
  selectAll();
  ASSERT_EQ(run(k93, dialog), 0) << errorCode();
  std::vector<std::string> all = kPrintable;
  all.insert(all.end(), kCode93Set.begin(), kCode93Set.end());
  expectBothRead(all, 600, std::to_string(kSmallestMagnification) + " %");
}

TEST_F(CodeFilter, CodeValuesMeanWhatTheStandardsCodeSetsSay) {
  // Code 128: the user's start character and any switch between code sets;
  // Code 93: the shift characters, here (+) before a letter for lower case.
  // Every text read differs: ZXing 1.4 asserts on two equal results in one
  // image.
  struct Case {
    const char* values;
    const char* reads;
  };
  const Case code128[] = {
      {"104033034", "AB"},           // Start B, A, B
      {"105012034056", "123456"},    // Start C, three digit pairs
      {"103033034035", "ABC"},       // Start A
      {"104033099012034", "A1234"},  // Start B, A, Code C, 12, 34
  };
  const Case code93[] = {
      {"46174614462146214624", "hello"},
      {"10114142", "AB+%"},  // A, B, then + and % as values 41 and 42
  };
  std::vector<std::string> expected;
  float y = 780;
  for (const Case& c : code128) {
    text(100 + 200 * (expected.size() % 2), y -= 90, c.values);
    expected.push_back(c.reads);
  }
  selectAll();
  ASSERT_EQ(run(k128, "click 24;ok"), 0) << errorCode();
  for (const Case& c : code93) {
    text(100 + 200 * (expected.size() % 2), y -= 90, c.values);
    expected.push_back(c.reads);
  }
  selectAll();
  ASSERT_EQ(run(k93, "click 24;ok"), 0) << errorCode();
  std::vector<std::string> inputs;
  for (Art* g : groups()) {
    EXPECT_EQ(tag(g, "TB_CODE"), "1");
    inputs.push_back(tag(g, "TB_INPUT"));
  }
  std::vector<std::string> typed;
  for (const Case& c : code128) typed.push_back(c.values);
  for (const Case& c : code93) typed.push_back(c.values);
  std::sort(inputs.begin(), inputs.end());
  std::sort(typed.begin(), typed.end());
  EXPECT_EQ(inputs, typed);
  expectBothRead(expected, 300, "code values");
}

TEST_F(CodeFilter, BadTextsStopTheRunLeaveTheirFrameAndWriteNoPreferences) {
  struct Case {
    const char* plugin;
    bool codeValues;
    std::string text;
    const char* code;
  };
  const std::string a65(65, 'A');
  // Two bytes a character in the platform encoding: more than the 255 bytes
  // the text buffer holds, within the frame's limit of characters.
  std::string wide150, wide128;
  for (int i = 0; i < 150; ++i) wide150 += "\xE3\x81\x82";  // あ
  wide128 = wide150.substr(0, 3 * 128);
  const Case cases[] = {
      {k128, false, wide150, "STRE"},
      {k128, true, wide150, "STRE"},
      {k93, false, wide128, "STRE"},
      {k93, true, wide128, "STRE"},
      {k128, false, a65 + "A", "STRE"},
      {k128, false, a65 + "\r", "STRE"},
      {k128, false, "AB\r\r", "CHAR"},
      {k128, false, "AB\xE3\x81\x82", "CHAR"},  // あ: two bytes of 128 and above
      {k128, true, "10403303", "CODL"},
      {k128, true, "101033034", "CODE"},
      {k128, true, "", "CODE"},  // no start character
      {k128, true, "104ABC", "CHAR"},
      {k128, true, "104106", "CHAR"},
      {k93, false, a65 + "A", "STRE"},
      {k93, false, "abc", "CHAR"},
      {k93, false, "A,B", "CHAR"},
      {k93, true, "010", "CODE"},
      {k93, true, "0147", "CHAR"},
      {k93, true, "01AB", "CHAR"},
  };
  for (const Case& c : cases) {
    SetUp();
    text(100, 700, !c.codeValues ? "AB" : c.plugin == k128 ? "104033034" : "0102");
    Art& bad = text(100, 500, c.text);
    // Frames in front are converted first: this one, then the bad one.
    text(100, 300, !c.codeValues ? "AB" : c.plugin == k128 ? "104033034" : "0102");
    selectAll();
    EXPECT_NE(run(c.plugin, c.codeValues ? "click 24;ok" : "ok"), 0) << c.text;
    EXPECT_EQ(errorCode(), c.code) << c.plugin << " " << c.text;
    EXPECT_EQ(groups().size(), 1u) << "frames before stay converted";
    ASSERT_FALSE(sourceTexts().empty());
    EXPECT_EQ(host::text::utf16ToUtf8(bad.text->story->text()), c.text);
    EXPECT_EQ(host->preferences().find(
                  c.plugin == k128 ? "Dorv_Barcode_CODE128" : "Dorv_Barcode_CODE93", "iRealModule"),
              nullptr)
        << "a failed run writes no preferences";
  }
}

TEST_F(CodeFilter, TheLongestTextsFitAndScan) {
  // 64 characters and the line break are the longest Code 128 text; 64
  // three-digit groups (192 characters, one under the frame's limit) the
  // longest code-value input.
  std::string text64;
  for (int i = 0; i < 64; ++i) text64 += static_cast<char>('0' + i % 10);
  std::string values = "104";
  for (int i = 0; i < 63; ++i) values += "0" + std::to_string(16 + i % 10);
  text(20, 700, text64 + "\r");
  selectAll();
  ASSERT_EQ(run(k128, "13=80;ok"), 0) << errorCode();
  text(20, 400, values);
  selectAll();  // the first barcode too: its drawn texts are passed over
  ASSERT_EQ(run(k128, "click 24;ok"), 0) << errorCode();
  std::string digits63;
  for (int i = 0; i < 63; ++i) digits63 += static_cast<char>('0' + i % 10);
  expectBothRead({text64, digits63}, 300, "longest");
}

}  // namespace
