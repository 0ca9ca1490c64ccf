// A host with automatic generation and the JAN family loaded, and barcode
// information files written as a spreadsheet would save them.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "ErrorCodes.h"
#include "FilterFixture.h"

namespace autotest {

inline constexpr const char* kAuto = "Quennet_BarAuto_CS3";
// 右 and 左 in the platform encoding.
inline const std::string kRight = "\x89\x45";
inline const std::string kLeft = "\x8D\xB6";

// The 19 fields of a JAN-family line as information output writes them.
inline std::vector<std::string> janLine(const std::string& kind, const std::string& data,
                                        const std::string& memo = "") {
  return {kind, "0.0000", "0.0000", "0.0000", "100.0000", "22.8600", "OFF", "0.0000", "ON", "ON",
          "ON", "",       "",       "",       kRight,     "OFF",     "OFF", data,     memo};
}

inline std::string joinLine(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i)
    out += fields[i] + (i + 1 < fields.size() ? "\t" : "\r");
  return out;
}

class AutoFixture : public testsupport::FilterFixture {
 protected:
  void SetUp() override {
    start({kAuto, "Quennet_JAN_CS3", "Quennet_JAN_S_CS3", "Quennet_JAN_OCR_CS3",
           "Quennet_JAN_S_OCR_CS3", "Quennet_ISBN_CS3", "Quennet_UPC-A_CS3", "Quennet_UPC-E_CS3"});
  }
  std::filesystem::path writeInfo(const std::string& bytes, const std::string& name = "info.tsv") {
    auto file = dir.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::filesystem::path writeLines(const std::vector<std::vector<std::string>>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += joinLine(l);
    return writeInfo(bytes);
  }
  // Runs the tool with its dialog answered as `quennet auto` answers it.
  ASErr runAuto(const std::filesystem::path& info, const std::filesystem::path& saveDir = {},
                const std::string& format = "ai", const std::string& names = "data",
                bool askOptions = false) {
    host->dialogs().addAnswers(
        quennet::autoDialogAnswers(info, saveDir, format, names, askOptions));
    return run(kAuto, "");
  }
  std::vector<std::string> alerts() {
    std::vector<std::string> out;
    for (const auto& e : testsupport::entries(*host, "alert")) out.push_back(e.lines.at(0));
    return out;
  }
  // Top-level groups carrying a kind, in document order.
  std::vector<host::doc::Art*> barcodes() {
    std::vector<host::doc::Art*> out;
    for (auto* g : groups())
      if (g->findTag("TB_KIND")) out.push_back(g);
    return out;
  }
};

}  // namespace autotest
