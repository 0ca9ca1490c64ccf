// The barcode information file: the reader's line rules over bytes fed in
// pieces of every size, the value forms, and lines the writer makes reading
// back as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ErrorCodes.h"
#include "InfoFile.h"

namespace {

using Line = std::vector<std::string>;

// Joins with no separator after the last value, so {"a", "b"} gives "a\tb" and an empty vector
// gives "".
std::string fields(const std::vector<std::string>& values, char separator = '\t') {
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) s += (i ? std::string(1, separator) : "") + values[i];
  return s;
}

// A line of 19 fields: kind, data and memo as given, the rest numbered.
std::string line(const std::string& kind, const std::string& data = "4901234567894",
                 const std::string& memo = "") {
  // Fields 1 to kInfoInput - 1 hold "f1", "f2" and so on, so field i reads "f" + i; for example,
  // kInfoHosei comes back as "f3" in a test below.
  std::vector<std::string> v = {kind};
  for (int i = 1; i < kInfoInput; ++i) v.push_back("f" + std::to_string(i));
  v.push_back(data);
  v.push_back(memo);
  return fields(v);
}

struct Result {
  ASErr code = kNoErr;
  std::vector<Line> lines;
};

// Reads the bytes fed `piece` bytes at a time (0: all at once).
Result read(const std::string& bytes, size_t piece = 0, ASErr stopWith = kNoErr) {
  // The callback lambda captures nothing, so the result and the stop code reach it through the
  // void* context.
  struct Context {
    Result* result;
    ASErr stopWith;
  };
  // The reader writes each line's fields into this caller-owned array, which has to stay alive
  // through every Feed and the Finish call.
  char buffer[kInfoFieldCount][kInfoFieldSize];
  Result result;
  Context context{&result, stopWith};
  TInfoReader reader;
  InfoReaderStart(
      &reader, buffer,
      [](void* c, TInfoFields f) -> ASErr {
        auto* ctx = static_cast<Context*>(c);
        ctx->result->lines.push_back(Line(f, f + kInfoFieldCount));
        // Only the first delivered line can return stopWith; every later line returns kNoErr.
        return ctx->result->lines.size() == 1 ? ctx->stopWith : kNoErr;
      },
      &context);
  // A piece of 0 feeds all bytes in one call; the max keeps the step above zero, and the std::min
  // below shortens the last piece.
  size_t step = piece ? piece : std::max<size_t>(bytes.size(), 1);
  for (size_t at = 0; at < bytes.size() && !result.code; at += step)
    result.code = InfoReaderFeed(&reader, bytes.data() + at, std::min(step, bytes.size() - at));
  // Finish runs only when every feed succeeded; a last line without a line end is delivered here.
  if (!result.code) result.code = InfoReaderFinish(&reader);
  return result;
}

// Each case is fed whole and in pieces of 1, 2, 7 and 256 bytes, so a CR LF or a field split
// across feeds must give the same result as one feed.
TEST(InfoFileReader, LineRules) {
  const std::string jan = line("JAN"), isbn = line("ISBN");
  struct Case {
    const char* what;
    std::string bytes;
    ASErr code;
    std::vector<std::string> kinds;  // field 0 of each line read
  };
  // When a line is rejected, the lines before it have already been delivered, which is why several
  // error cases still list "JAN". A field of 255 bytes fits and 256 does not, since each buffer
  // slot keeps room for its terminator.
  const Case cases[] = {
      {"an empty file", "", kNoErr, {}},
      {"CR line ends", jan + "\r" + isbn + "\r", kNoErr, {"JAN", "ISBN"}},
      {"CR LF line ends", jan + "\r\n" + isbn + "\r\n", kNoErr, {"JAN", "ISBN"}},
      {"LF line ends", jan + "\n" + isbn + "\n", kNoErr, {"JAN", "ISBN"}},
      {"a last line without its line end", jan + "\r" + isbn, kNoErr, {"JAN", "ISBN"}},
      {"a file without any line end", jan, kNoErr, {"JAN"}},
      {"18 fields", fields(std::vector<std::string>(18, "x")) + "\r", kColumnErr, {}},
      {"20 fields", jan + "\tx\r", kColumnErr, {}},
      {"a TAB that opens a 20th field, even empty", jan + "\t", kColumnErr, {}},
      {"a last line of 18 fields without line end",
       jan + "\r" + fields(std::vector<std::string>(18, "x")),
       kColumnErr,
       {"JAN"}},
      {"an empty line after a good one", jan + "\r\r" + isbn + "\r", kColumnErr, {"JAN"}},
      {"CR LF LF: an empty line", jan + "\r\n\n", kColumnErr, {"JAN"}},
      {"a field of 255 bytes", line("JAN", std::string(255, '9')) + "\r", kNoErr, {"JAN"}},
      {"a field of 256 bytes", line("JAN", std::string(256, '9')) + "\r", kStringLengthErr, {}},
      {"a memo of 256 bytes on a last line",
       line("JAN", "1", std::string(256, 'm')),
       kStringLengthErr,
       {}},
  };
  for (const Case& c : cases) {
    for (size_t piece : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{256}}) {
      Result r = read(c.bytes, piece);
      EXPECT_EQ(r.code, c.code) << c.what << ", pieces of " << piece;
      std::vector<std::string> kinds;
      // Only lines the reader delivered appear here; a rejected line never reaches the callback.
      for (const Line& l : r.lines) kinds.push_back(l[kInfoKind]);
      EXPECT_EQ(kinds, c.kinds) << c.what << ", pieces of " << piece;
    }
  }
}

TEST(InfoFileReader, FieldsAreTheBytesAsTheyStand) {
  const std::string memo = "\x83\x81\x83\x82";  // "メモ"
  Result r = read(line("ISBN", "978410-123456-192-0093-1500", memo) + "\r" +
                  line("JAN",
                       std::string("4901\0"
                                   "234",
                                   8),
                       "") +
                  "\r");
  ASSERT_EQ(r.code, kNoErr);
  ASSERT_EQ(r.lines.size(), 2u);
  // The hyphens stay as given: fields come back byte for byte, with no trimming or recoding.
  EXPECT_EQ(r.lines[0][kInfoInput], "978410-123456-192-0093-1500");
  EXPECT_EQ(r.lines[0][kInfoMemo], memo);
  EXPECT_EQ(r.lines[0][kInfoHosei], "f3");
  // A zero byte ends the field's value; nothing of a line leaks into the next.
  EXPECT_EQ(r.lines[1][kInfoInput], "4901");
  EXPECT_EQ(r.lines[1][kInfoMemo], "");
}

TEST(InfoFileReader, TheLineProcedureStopsTheReading) {
  Result r = read(line("JAN") + "\r" + line("ISBN") + "\r", 0, kDataErr);
  EXPECT_EQ(r.code, kDataErr);
  // The second line is never delivered, because the error from the callback ends the reading at
  // once.
  EXPECT_EQ(r.lines.size(), 1u);
}

TEST(InfoFileValues, NumbersAndFlagsAsTheReaderTakesThem) {
  const std::pair<const char*, float> numbers[] = {
      {"100.0000", 100.0f}, {"-1.5000", -1.5f}, {"  12.5", 12.5f}, {"12.5abc", 12.5f},
      {"abc", 0.0f},        {"", 0.0f},         {"-", 0.0f},       {"3", 3.0f},
  };
  // Leading blanks are skipped, trailing text after the number is ignored, and text with no number
  // gives 0.
  for (const auto& [text, value] : numbers) EXPECT_FLOAT_EQ(InfoNumber(text), value) << text;
  for (const char* on : {"ON"}) EXPECT_TRUE(InfoFlag(on)) << on;
  // Only the exact bytes "ON" count as on: lower case, mixed case or a trailing blank are all off.
  for (const char* off : {"OFF", "on", "1", "", "ON ", "On"}) EXPECT_FALSE(InfoFlag(off)) << off;
}

// The line procedure finds each field's length in the reader, zero bytes
// counted, for the checks that see past the zero its value ends at.
TEST(InfoFileReader, KeepsTheLengthOfEveryField) {
  // The reader pointer lets the callback read the reader's per-field length array, which the field
  // strings alone cannot show past a zero byte.
  struct Context {
    const TInfoReader* reader;
    std::vector<std::vector<int>> lengths;
  } context;
  char buffer[kInfoFieldCount][kInfoFieldSize];
  TInfoReader reader;
  context.reader = &reader;
  InfoReaderStart(
      &reader, buffer,
      [](void* c, TInfoFields) -> ASErr {
        auto* ctx = static_cast<Context*>(c);
        // Copies kInfoFieldCount lengths from the reader for each line as it is delivered.
        ctx->lengths.emplace_back(ctx->reader->length, ctx->reader->length + kInfoFieldCount);
        return kNoErr;
      },
      &context);
  const std::string bytes = line("JAN",
                                 std::string("4901\0"
                                             "234",
                                             8),
                                 "memo") +
                            "\r\n" + line("ISBN", "", std::string(255, 'm'));
  // Feeding one byte at a time checks that the lengths hold across feed boundaries; the data field
  // "4901\0234" counts all 8 bytes.
  for (char c : bytes) ASSERT_EQ(InfoReaderFeed(&reader, &c, 1), kNoErr);
  ASSERT_EQ(InfoReaderFinish(&reader), kNoErr);
  ASSERT_EQ(context.lengths.size(), 2u);
  EXPECT_EQ(context.lengths[0][kInfoKind], 3);
  EXPECT_EQ(context.lengths[0][kInfoInput], 8);
  EXPECT_EQ(context.lengths[0][kInfoMemo], 4);
  EXPECT_EQ(context.lengths[1][kInfoKind], 4);
  EXPECT_EQ(context.lengths[1][kInfoInput], 0);
  EXPECT_EQ(context.lengths[1][kInfoMemo], 255);
}

// What the tool refuses to take as it stands: a byte-order mark at a field's
// start (in the middle it is text like any other) and a zero byte anywhere.
TEST(InfoFileChecks, BytesThatWouldNotBeTakenAsTheyStand) {
  const struct {
    std::string bytes;
    TInfoFault fault;
    int at;
  } cases[] = {
      {"\xEF\xBB\xBFJAN", kInfoByteOrderMark, 0},
      {"\xEF\xBB\xBF", kInfoByteOrderMark, 0},
      {"\xEF\xBB", kInfoFieldGood, 0},
      {"memo\xEF\xBB\xBF", kInfoFieldGood, 0},
      {std::string("a\0b", 3), kInfoZeroByte, 1},
      {std::string("\0", 1), kInfoZeroByte, 0},
      {"\x8D\xB6", kInfoFieldGood, 0},
      {"", kInfoFieldGood, 0},
  };
  for (const auto& c : cases) {
    // `at` is preset to -1 and checked only for zero-byte faults, where it gives the offset of the
    // first zero byte.
    int at = -1;
    EXPECT_EQ(InfoBytesFault(c.bytes.data(), static_cast<int>(c.bytes.size()), &at), c.fault)
        << c.bytes;
    if (c.fault == kInfoZeroByte) {
      EXPECT_EQ(at, c.at) << c.bytes;
    }
  }
}

// "%f" reads hexadecimal, infinities and "nan" besides decimal numbers;
// only the decimal ones are what a person reads.
TEST(InfoFileChecks, NumbersNotWrittenInDecimal) {
  const struct {
    const char* field;
    TInfoFault fault;
    double read;
  } cases[] = {
      {"0x64", kInfoHexadecimal, 100},
      {" -0X1p3", kInfoHexadecimal, -8},
      {"0x.8mm", kInfoHexadecimal, 0.5},
      {"inf", kInfoInfinite, INFINITY},
      {"-INFINITY", kInfoInfinite, -INFINITY},
      {"nan", kInfoNotANumber, 0},
      {"100.0000", kInfoFieldGood, 0},
      {"-1.5e2", kInfoFieldGood, 0},
      {"12.5abc", kInfoFieldGood, 0},
      {"0x", kInfoFieldGood, 0},
      {"x64", kInfoFieldGood, 0},
      {"", kInfoFieldGood, 0},
      {"  -.5", kInfoFieldGood, 0},
      {"1e400", kInfoFieldGood, 0},
  };
  for (const auto& c : cases) {
    double read = 0;
    EXPECT_EQ(InfoNumberFault(c.field, &read), c.fault) << c.field;
    if (c.fault == kInfoHexadecimal || c.fault == kInfoInfinite) {
      EXPECT_EQ(read, c.read) << c.field;
    }
  }
  // Exactly nine fields are numeric, listed here in index order.
  std::vector<int> numbers;
  for (int i = 0; i < kInfoFieldCount; ++i)
    if (InfoIsNumberField(i)) numbers.push_back(i);
  EXPECT_EQ(numbers, (std::vector<int>{kInfoX, kInfoY, kInfoHosei, kInfoKakudai, kInfoTakasa,
                                       kInfoBeara, kInfoModule, kInfoNarrow, kInfoBold}));
}

TEST(InfoFileWriter, WritesTheExactBytesAndReadsThemBack) {
  char in[kInfoFieldCount][kInfoFieldSize] = {};
  const char* values[kInfoFieldCount] = {"ISBN",
                                         "10.0000",
                                         "-2.5000",
                                         "0.0000",
                                         "100.0000",
                                         "22.8600",
                                         kInfoOff,
                                         "3.0000",
                                         kInfoOn,
                                         kInfoOn,
                                         kInfoOn,
                                         "",
                                         "",
                                         "",
                                         kInfoLeft,
                                         kInfoOff,
                                         kInfoOff,
                                         "978410-123456-192-0093-1500",
                                         "\x83\x81\x83\x82"};
  for (int i = 0; i < kInfoFieldCount; ++i) std::strcpy(in[i], values[i]);
  char out[kInfoLineMax];
  size_t n = InfoFormatLine(in, out);
  // Fields are joined by TABs, empty fields leave adjacent TABs, kInfoLeft is written as its own
  // bytes, and the line ends with a single CR.
  EXPECT_EQ(std::string(out, n),
            "ISBN\t10.0000\t-2.5000\t0.0000\t100.0000\t22.8600\tOFF\t3.0000\tON\tON\tON\t\t\t\t"
            "\x8D\xB6\tOFF\tOFF\t978410-123456-192-0093-1500\t\x83\x81\x83\x82\r");
  // -1 means that no field holds a byte that would break the line.
  EXPECT_EQ(InfoUnwritableField(in), -1);
  Result r = read(std::string(out, n));
  ASSERT_EQ(r.code, kNoErr);
  ASSERT_EQ(r.lines.size(), 1u);
  for (int i = 0; i < kInfoFieldCount; ++i) EXPECT_EQ(r.lines[0][i], values[i]) << i;

  // The longest line: every field full.
  for (auto& f : in) std::memset(f, 'x', kInfoFieldSize - 1);
  n = InfoFormatLine(in, out);
  // A full line is 19 × 255 bytes plus 18 TABs and the CR, and it fills out exactly.
  EXPECT_EQ(n, size_t{kInfoLineMax});
  EXPECT_EQ(read(std::string(out, n)).code, kNoErr);
}

TEST(InfoFileWriter, FindsFieldsThatWouldBreakTheLine) {
  const std::pair<std::string, int> cases[] = {
      {"tab\there", kInfoMemo}, {"line\rend", kInfoMemo}, {"line\nend", kInfoMemo}, {"plain", -1},
      {"\x8D\xB6", -1},
  };
  for (const auto& [memo, field] : cases) {
    char in[kInfoFieldCount][kInfoFieldSize] = {};
    std::strcpy(in[kInfoMemo], memo.c_str());
    EXPECT_EQ(InfoUnwritableField(in), field) << memo;
  }
  char in[kInfoFieldCount][kInfoFieldSize] = {};
  std::strcpy(in[kInfoKind], "JAN\r");
  std::strcpy(in[kInfoMemo], "a\tb");
  // Both fields are bad, and the lower index, the kind, is the one reported.
  EXPECT_EQ(InfoUnwritableField(in), kInfoKind);
}

}  // namespace

namespace {

TEST(InfoFileReader, TheShippedExampleReads) {
  std::ifstream in(QUENNET_SAMPLE_INFO, std::ios::binary);
  // The file is opened in binary mode so its line-end bytes reach the reader unchanged; it is read
  // in one feed.
  Result r = read(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_EQ(r.code, kNoErr);
  std::vector<std::string> kinds;
  for (const Line& l : r.lines) kinds.push_back(l[kInfoKind]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"JAN", "JAN-OCR", "JAN-S", "JAN-S-OCR", "ISBN",
                                             "UPC-A", "UPC-E", "CODE128", "CODE93", "CODE39", "ITF",
                                             "DUC", "NW7", "INDUST2OF5", "COOP2OF5", "ZIP"}));
}

}  // namespace
