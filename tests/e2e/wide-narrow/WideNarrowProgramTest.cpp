// The Code 39 and ITF filters through the `quennet` program, as a user runs
// them: a document made with `new`, the filter with a dialog answer, an
// action played from a script, the export read back by zbar; a refused text
// writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "Decode.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

class WideNarrowProgram : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  // Runs quennet with these arguments in the test's folder; its exit status.
  int quennet(const std::string& args) {
    const std::string cmd = "cd '" + dir.path().string() + "' && '" QUENNET_BINARY "' --plugins '" +
                            testsupport::pluginDir().string() + "' --prefs prefs " + args +
                            " >/dev/null 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  bool exists(const char* name) { return fs::exists(dir.path() / name); }
};

TEST_F(WideNarrowProgram, FilterAndPlayedActionMakeScannableSymbols) {
  ASSERT_EQ(quennet("new in.svg --text 40,700:CODE-39 --text 40,500:1234567"), 0);
  ASSERT_EQ(quennet("filter in.svg Quennet_CODE39_CS3 --select 1 --dialog '19=0.5;click 27;ok' "
                    "-o mid.svg"),
            0);
  // The ITF action as automatic generation plays it: every key, wide/narrow 3.
  std::ofstream(dir.path() / "play.qs") << "open mid.svg\n"
                                           "select all\n"
                                           "play Quennet_ITF_CS3 aa01=0 aa02=0 aa03=0 aa04=100 "
                                           "aa05=0 aa06=0.25 aa07=0.75 aa08=0 aa09=0 aa10=1 "
                                           "aa11=1 aa12=1 aa13=1 aa14=\n"
                                           "export out.png --dpi 300\n";
  ASSERT_EQ(quennet("script play.qs"), 0);
  // C O D E - 3 9 weigh 12 24 13 14 36 3 9 = 111, mod 43 = 25: P. The seven
  // digits with their check digit 0 (sum 60).
  const std::vector<std::string> expected = {"CODE-39:CODE-39P", "I2/5:12345670"};
  std::vector<std::string> found;
  for (const auto& d : testsupport::zbarDecode(dir.path() / "out.png"))
    found.push_back(d.format + ":" + d.text);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

TEST_F(WideNarrowProgram, ARefusedTextWritesNothing) {
  ASSERT_EQ(quennet("new in.svg --text 40,700:12X4"), 0);
  EXPECT_EQ(quennet("filter in.svg Quennet_ITF_CS3 -o out.svg"), 1);
  EXPECT_FALSE(exists("out.svg"));
  std::ifstream err(dir.path() / "stderr.txt");
  const std::string text((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(text.find("CHAR"), std::string::npos) << text;
}

}  // namespace
