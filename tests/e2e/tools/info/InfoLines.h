// Reading a barcode information file back for the tests, and the line a
// barcode group's tags make.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Document.h"
#include "ErrorCodes.h"
#include "InfoFile.h"

namespace infotest {

using Line = std::vector<std::string>;

struct Read {
  ASErr code = kNoErr;
  std::vector<Line> lines;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline Read readInfo(const std::string& bytes) {
  Read r;
  char fields[kInfoFieldCount][kInfoFieldSize];
  TInfoReader reader;
  InfoReaderStart(
      &reader, fields,
      [](void* c, TInfoFields f) -> ASErr {
        static_cast<Read*>(c)->lines.push_back(Line(f, f + kInfoFieldCount));
        return kNoErr;
      },
      &r);
  r.code = InfoReaderFeed(&reader, bytes.data(), bytes.size());
  if (!r.code) r.code = InfoReaderFinish(&reader);
  return r;
}

// What a group's tags give, field by field: flags "1" as "ON", the
// arrangement "1" as "左", the rest as they stand, the memo from the first part.
inline Line expectedLine(const host::doc::Art& group) {
  static const char* const names[] = {
      "TB_KIND",      "TB_X",     "TB_Y",         "TB_HOSEI",   "TB_KAKUDAI",  "TB_TAKASA",
      "TB_BEARA_FLG", "TB_BEARA", "TB_TONBO_FLG", "TB_OCR_FLG", "TB_INFO_FLG", "TB_MODULE",
      "TB_NARROW",    "TB_BOLD",  "TB_RF_FLG",    "TB_CD",      "TB_CODE",     "TB_INPUT"};
  Line line;
  for (int i = 0; i < kInfoMemo; ++i) {
    const auto* t = group.findTag(names[i]);
    std::string v = t ? t->value : "<none>";
    std::string name = names[i];
    if (name == "TB_RF_FLG")
      v = v == "1" ? kInfoLeft : kInfoRight;
    else if (name.size() > 4 &&
             (name.substr(name.size() - 4) == "_FLG" || name == "TB_CD" || name == "TB_CODE"))
      v = v == "1" ? kInfoOn : kInfoOff;
    line.push_back(v);
  }
  const auto* memo = group.first ? group.first->findTag("TB_MEMO") : nullptr;
  line.push_back(memo ? memo->value : "<none>");
  return line;
}

}  // namespace infotest
