// Notifications of art edits: each edit posts, every type due is told once
// per delivery, and an edit made while subscribers are being told is told
// again afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AIArt.h"
#include "AINotifier.h"
#include "Documents.h"
#include "Host.h"
#include "Resources.h"
#include "Notifiers.h"
#include "TestSupport.h"

namespace {

std::vector<std::string> gTold;
int gEditsWhileTold = 0;
host::Host* gHost = nullptr;  // the fixture's, for the subscriber to edit in

// A subscriber that notes what it is told and, when asked, edits the
// document from inside the notification.
ASErr subscriber(const char*, const char*, void* message) {
  auto* m = static_cast<AINotifierMessage*>(message);
  gTold.push_back(m->type);
  if (gEditsWhileTold > 0) {
    --gEditsWhileTold;
    host::doc::Document& d = gHost->documents().requireCurrent();
    host::doc::Art& a = *d.currentLayer()->root->first;
    d.setTag(a, "TB_MEMO", "edited while told");
  }
  return kNoErr;
}

class NotifiersTest : public ::testing::Test {
 protected:
  NotifiersTest() : host_(testsupport::hostOptions(dir_.path())) {
    gHost = &host_;
    plugin_.name = "Subscriber";
    plugin_.main = subscriber;
    plugin_.started = true;
    for (const char* type : {kAIArtPropertiesChangedNotifier, kAIDocumentChangedNotifier})
      EXPECT_NE(host_.notifiers().add(&plugin_, "Subscriber", type), nullptr);
    doc_ = &host_.documents().create();
    art_ = &doc_->newArt(host::doc::ArtKind::Path, kPlaceAboveAll, nullptr);
    deliver();
    gTold.clear();
    gEditsWhileTold = 0;
  }
  ~NotifiersTest() override {
    host_.notifiers().clear();
    gHost = nullptr;
  }
  void deliver() { host_.notifiers().deliver(); }
  void edit() { doc_->setTag(*art_, "TB_MEMO", "x"); }

  testsupport::TempDir dir_;
  host::Host host_;
  SPPlugin plugin_;
  host::doc::Document* doc_ = nullptr;
  host::doc::Art* art_ = nullptr;
};

const std::vector<std::string> kOneEdit = {kAIArtPropertiesChangedNotifier,
                                           kAIDocumentChangedNotifier};

TEST_F(NotifiersTest, ManyEditsAreToldOncePerDelivery) {
  for (int i = 0; i < 100; ++i) edit();
  deliver();
  EXPECT_EQ(gTold, kOneEdit);
  gTold.clear();
  deliver();
  EXPECT_TRUE(gTold.empty()) << "nothing new was due";
  edit();
  deliver();
  EXPECT_EQ(gTold, kOneEdit) << "an edit after a delivery is told again";
}

TEST_F(NotifiersTest, AnEditWhileSubscribersAreToldIsToldAfterwards) {
  gEditsWhileTold = 1;
  edit();
  deliver();
  // The edit inside the first notification makes its type due again; the
  // other one is still due and is told once.
  std::vector<std::string> want = kOneEdit;
  want.push_back(kAIArtPropertiesChangedNotifier);
  EXPECT_EQ(gTold, want);
}

TEST_F(NotifiersTest, TheSelectionIsToldWhenTheDocumentInFrontIsEditedAfterAnotherCloses) {
  for (const char* type : {kAIArtSelectionChangedNotifier, kAIDocumentClosedNotifier})
    EXPECT_NE(host_.notifiers().add(&plugin_, "Subscriber", type), nullptr);
  host::doc::Documents& docs = host_.documents();
  host::doc::Document& other = docs.create();
  docs.setCurrent(*doc_);
  edit();  // doc_ comes back to the front: its selection is told
  deliver();
  // Edits now only tell that the document changed, until the other closes.
  edit();
  docs.close(&other);
  gTold.clear();
  edit();
  deliver();
  std::vector<std::string> want = {kAIArtPropertiesChangedNotifier, kAIDocumentChangedNotifier,
                                   kAIDocumentClosedNotifier, kAIArtSelectionChangedNotifier};
  std::sort(want.begin(), want.end());
  std::sort(gTold.begin(), gTold.end());
  EXPECT_EQ(gTold, want);
}

}  // namespace
