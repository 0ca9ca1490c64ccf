// Every dialog item a deliverable's tables name exists in its resource file:
// the parameter dialog is opened, every item in it typed into or clicked
// (which runs each notify procedure and the reset, so the rules' items are
// looked up too) and confirmed, while the host's item lookup notes every
// number it was asked for that the dialog lacks.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ADMDialog.h"
#include "DialogManager.h"
#include "Filters.h"
#include "Resources.h"
#include "TestSupport.h"

namespace {

const ADMDialogSuite* gHostDialogSuite = nullptr;
ADMDialogSuite gRecordingSuite;
std::vector<ASInt32> gMissing;

ADMItemRef RecordingGetItem(ADMDialogRef dialog, ASInt32 id) {
  ADMItemRef item = gHostDialogSuite->GetItem(dialog, id);
  if (!item) gMissing.push_back(id);
  return item;
}

// The parameter dialog of every deliverable that has one.
const char* const kDeliverables[] = {
    "Quennet_JAN_CS3",       "Quennet_JAN_OCR_CS3",    "Quennet_JAN_S_CS3",
    "Quennet_JAN_S_OCR_CS3", "Quennet_UPC-A_CS3",      "Quennet_UPC-E_CS3",
    "Quennet_ISBN_CS3",      "Quennet_CODE128_CS3",    "Quennet_CODE93_CS3",
    "Quennet_CODE39_CS3",    "Quennet_ITF_CS3",        "Quennet_NW7_CS3",
    "Quennet_DUC_CS3",       "Quennet_INDUST2OF5_CS3", "Quennet_COOP2OF5_CS3",
    "Quennet_ZIP_CS3",       "Quennet_BarAuto_CS3",    "Quennet_OutInfo_CS3",
};

// Types a positive value into every number item and clicks every check box,
// radio button and the reset button; the tools' file buttons would want a
// file dialog answered and are left alone.
std::string EveryItemScript(const host::DialogSpec& dialog) {
  std::string script;
  for (const host::ItemSpec& item : dialog.items) {
    if (item.kind == "number")
      script += std::to_string(item.id) + "=150;";
    else if (item.kind == "checkbox" || item.kind == "radio" ||
             (item.kind == "button" && item.text == "Defaults"))
      script += "click " + std::to_string(item.id) + ";";
  }
  return script + "ok";
}

class DialogItems : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogItems, EveryItemTheTablesNameIsInTheResourceFile) {
  const std::string plugin = GetParam();
  const auto resources =
      host::Resources::load(testsupport::pluginDir() / "resources" / (plugin + ".xml"));
  const host::DialogSpec* dialog = resources.dialog(16100);
  ASSERT_NE(dialog, nullptr);

  testsupport::TempDir dir;
  host::Host h(host::HostOptions{14, {}, dir.path() / "prefs"});
  const void* table = nullptr;
  ASSERT_EQ(h.suites().acquire(kADMDialogSuite, kADMDialogSuiteVersion, &table), 0);
  gHostDialogSuite = static_cast<const ADMDialogSuite*>(table);
  gRecordingSuite = *gHostDialogSuite;
  gRecordingSuite.GetItem = RecordingGetItem;
  h.suites().add(kADMDialogSuite, kADMDialogSuiteVersion, &gRecordingSuite);
  gMissing.clear();

  h.loadPlugin(testsupport::pluginDir() / (plugin + ".so"));
  h.startPlugins();
  auto filters = h.filters().all(h.findPlugin(plugin));
  ASSERT_FALSE(filters.empty());
  EXPECT_EQ(testsupport::getFilterParameters(h, filters[0], EveryItemScript(*dialog)), 0);
  EXPECT_FALSE(testsupport::lastDialogLines(h, plugin).empty()) << "the dialog was shown";
  std::string missing;
  for (ASInt32 id : gMissing) missing += " " + std::to_string(id);
  EXPECT_EQ(missing, "") << "items asked for that the dialog lacks";
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DialogItems, ::testing::ValuesIn(kDeliverables),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = std::string(info.param).substr(8);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
