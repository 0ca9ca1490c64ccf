// A host with symbology filters loaded and an open document: what the
// end-to-end filter tests start from.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Decode.h"
#include "Document.h"
#include "Filters.h"
#include "Story.h"
#include "TestSupport.h"

namespace testsupport {

class FilterFixture : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<host::Host> host;
  host::doc::Document* doc = nullptr;

  // A new host (preferences in the test's folder) with these deliverables
  // started, and an empty document.
  void start(const std::vector<std::string>& plugins);
  // A point text; selected when `select` says so.
  host::doc::Art& text(float x, float y, const std::string& utf8,
                       host::text::Justification j = host::text::Justification::Left,
                       bool select = false);
  // Selects every top-level object, as Select All does.
  void selectAll();
  _AIFilter* filter(const std::string& plugin);
  // Chooses the plug-in's filter with a dialog script; -1 when it has none.
  ASErr run(const std::string& plugin, const std::string& dialog = "ok");
  std::vector<host::doc::Art*> groups();
  // Source frames: text frames outside any barcode group.
  std::vector<host::doc::Art*> sourceTexts();
  std::filesystem::path png(double dpi = 300);
  // "FORMAT:TEXT" of every decoded symbol, sorted.
  static std::vector<std::string> decoded(const std::vector<Decoded>& found);
  // The code text of the last error dialog, "" when none was shown.
  std::string errorCode();
  static std::string tag(const host::doc::Art* art, const char* name);
};

// A parameterised case's name: the plug-in's name less "Quennet_", then the
// case's index, every other character than a letter or digit as '_'.
std::string scanCaseName(const std::string& plugin, size_t index);

}  // namespace testsupport
