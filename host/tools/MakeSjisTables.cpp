// Writes the platform encoding's tables (host/text/Encoding.cpp) as C++:
//
//     quennet_make_sjis_tables OUTPUT.inc
//
// Codes read as "CP932" reads them: what Windows writes beyond JIS X 0208
// too, the NEC special characters (row 13: ①, ㈱, №, Roman numerals), the
// NEC-selected and the IBM extensions (髙, 﨑) and the user-defined area
// (private use U+E000-U+E757). Where Unicode has two characters for one code
// (WAVE DASH and FULLWIDTH TILDE for 0x81 0x60 ...), "SHIFT_JIS" gives the
// other one, which texts stored so far hold: both encode, and the code reads
// back as Windows reads it. Of two codes for one character (NEC-selected and
// IBM forms of 髙), CP932's choice is written.
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr uint16_t kNoForm = 0xFFFF;

bool leadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct Tables {
  std::array<char16_t, 0x10000> decode{};
  std::array<uint16_t, 0x10000> encode{};
};

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // The whole output of a complete input, or empty when iconv refuses it.
  std::string operator()(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[8];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char* dst = buf;
    size_t room = sizeof buf;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0) return {};
    return std::string(buf, dst - buf);
  }

 private:
  iconv_t cd_;
};

std::unique_ptr<Tables> buildTables() {
  auto t = std::make_unique<Tables>();
  t->encode.fill(kNoForm);
  for (unsigned u = 0; u < 0x80; ++u) t->encode[u] = static_cast<uint16_t>(u);
  t->encode[0x00A5] = 0x5C;  // the platform's 0x5C, read back as the yen sign
  // Texts made while 0x7E read as the overline still hold it: it keeps its
  // byte, which now reads back as the tilde Windows reads.
  t->encode[0x203E] = 0x7E;
  for (unsigned b = 0xA1; b <= 0xDF; ++b) t->encode[0xFF61 + (b - 0xA1)] = static_cast<uint16_t>(b);

  Iconv sjisIn("UTF-16LE", "SHIFT_JIS"), cp932In("UTF-16LE", "CP932");
  Iconv sjisOut("SHIFT_JIS", "UTF-16LE"), cp932Out("CP932", "UTF-16LE");
  auto unit = [](const std::string& le) -> char16_t {
    if (le.size() != 2) return 0;
    return static_cast<char16_t>(static_cast<unsigned char>(le[0]) |
                                 static_cast<unsigned char>(le[1]) << 8);
  };
  auto addForm = [&](char16_t u) {
    if (u == 0 || t->encode[u] != kNoForm) return;
    const char le[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    std::string code = sjisOut(std::string_view(le, 2));
    if (code.size() != 2) code = cp932Out(std::string_view(le, 2));
    if (code.size() == 2)
      t->encode[u] = static_cast<uint16_t>(static_cast<unsigned char>(code[0]) << 8 |
                                           static_cast<unsigned char>(code[1]));
  };
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!leadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char16_t old = unit(sjisIn(std::string_view(code, 2)));
      char16_t windows = unit(cp932In(std::string_view(code, 2)));
      t->decode[lead << 8 | trail] = windows ? windows : old;
      addForm(old);
      addForm(windows);
    }
  }
  // EM DASH is the other form of HORIZONTAL BAR (0x81 0x5C) that neither
  // converter reads but CP932 writes.
  addForm(u'\u2014');
  return t;
}

template <class T>
void writeArray(std::FILE* out, const std::array<T, 0x10000>& a) {
  std::fputs("{{\n", out);
  for (size_t i = 0; i < a.size(); ++i)
    std::fprintf(out, "0x%X,%s", static_cast<unsigned>(a[i]), i % 16 == 15 ? "\n" : "");
  std::fputs("}}", out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quennet_make_sjis_tables OUTPUT.inc\n", stderr);
    return 2;
  }
  try {
    const auto t = buildTables();
    const std::string part = std::string(argv[1]) + ".part";
    std::FILE* out = std::fopen(part.c_str(), "w");
    if (!out) throw std::runtime_error("cannot write " + part);
    std::fputs("// Made by quennet_make_sjis_tables (host/tools/MakeSjisTables.cpp).\n", out);
    std::fputs("const Tables kSjisTables = {\n", out);
    writeArray(out, t->decode);
    std::fputs(",\n", out);
    writeArray(out, t->encode);
    std::fputs("};\n", out);
    if (std::fclose(out) != 0 || std::rename(part.c_str(), argv[1]) != 0)
      throw std::runtime_error("cannot write " + std::string(argv[1]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quennet_make_sjis_tables: %s\n", e.what());
    return 1;
  }
  return 0;
}
