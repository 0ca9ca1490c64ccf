// `quennet plugins` on a folder holding the probe plug-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ProbeProtocol.h"
#include "TestSupport.h"

namespace {

// Returns everything the command writes to its standard output. If popen fails, the result is
// empty and *status is left as the caller set it.
std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  *status = ::pclose(p);
  return out;
}

TEST(PluginsCommand, ListsFiltersAndActionEventUnderEachPlugin) {
  // Preferences go nowhere: into a null device of the test's own.
  testsupport::TempDir dir;
  const std::filesystem::path null = dir.path() / "null";
  // Without a null device the test cannot keep the run away from real preferences, so it skips.
  if (std::string why = testsupport::makeNullDevice(null); !why.empty()) GTEST_SKIP() << why;
  int status = -1;
  std::string out =
      run(std::string("'") + QUENNET_PROGRAM + "' --plugins '" + QUENNET_TEST_PLUGIN_DIR +
              "' --prefs " + testsupport::shellQuote(null.string()) + " plugins 2>/dev/null",
          &status);
  EXPECT_EQ(status, 0);
  // The output lists the plug-in's name followed by a tab, then one indented, tab-separated line
  // each for its filter (category, title) and its action event. Standard error is thrown away.
  EXPECT_EQ(out, std::string(kProbeName) + "\t\n" +                       //
                     "  filter\t" kProbeCategory "\t" kProbeTitle "\n" +  //
                     "  action\t" kProbeEvent "\tProbe event\n");
}

}  // namespace
