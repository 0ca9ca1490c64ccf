// The memo palette's window, menu item, notifiers and preferences in the real
// host.
#include <gtest/gtest.h>

#include "MemoFixture.h"
#include "Menus.h"
#include "Notifiers.h"
#include "Preferences.h"

namespace memotest {
namespace {

// The preferences section that pref() reads the palette's values from.
const char kSection[] = "Dorv_Quennet_Memo_CS3";
// バーコードメモを表示 / バーコードメモを隠す
const std::string kShow = "\x83o\x81[\x83R\x81[\x83h\x83\x81\x83\x82\x82\xF0\x95\\\x8E\xA6";
// The menu item's texts, compared as platform bytes.
const std::string kHide =
    "\x83o\x81[\x83R\x81[\x83h\x83\x81\x83\x82\x82\xF0\x89"
    "B\x82\xB7";

// Lets gtest compare and print bounds, with fields in ADMRect's order: top, left, bottom, right.
struct Rect {
  int top, left, bottom, right;
  bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}
Rect rectOf(const ADMRect& r) { return {r.top, r.left, r.bottom, r.right}; }

class MemoPalette : public MemoFixture {
 protected:
  Rect bounds() { return rectOf(palette().bounds); }
  _AIMenuItem* menuItem() { return host->menus().item("Quennet_Memo_CS3"); }
  std::string menuText() {
    // Menu texts are refreshed first, so the text matches the palette's current visibility.
    host->updateMenuItems();
    return menuItem()->text;
  }
  // The host quits (the palette is destroyed) and starts again on the same
  // preferences.
  void restart() { start({"Quennet_JAN_CS3", "Quennet_Memo_CS3"}); }
  const host::Preferences::Value* pref(const char* key) {
    return host->preferences().find(kSection, key);
  }
};

TEST_F(MemoPalette, FirstStartPlacesItInTheBottomRightCornerOfTheScreenArea) {
  _ADMDialog& p = palette();
  // A 208 by 142 palette in the bottom right of a 1280 by 800 area. Its text item is 4 wider (212)
  // and 12 shorter (130) than the palette, offset by -2, -2.
  EXPECT_EQ(bounds(), (Rect{800 - 142, 1280 - 208, 800, 1280}));
  EXPECT_EQ(p.dockCode, 7168);
  EXPECT_EQ(p.dockGroup, "");
  EXPECT_EQ(p.style, kADMTabbedResizingFloatingDialogStyle);
  EXPECT_EQ((std::vector<int>{p.minWidth, p.minHeight, p.maxWidth, p.maxHeight}),
            (std::vector<int>{207, 112, 400, 400}));
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(item().width, 208 + 4);
  EXPECT_EQ(item().height, 142 - 12);
  EXPECT_EQ(item().h, -2);
  EXPECT_EQ(item().v, -2);
  EXPECT_EQ(item().list.entryWidth, 208);
  EXPECT_EQ(item().list.entryTextRect.left, 0);
  EXPECT_EQ(item().list.entryTextRect.right, 208);
  EXPECT_EQ(menuItem()->group, "Tool Palettes");
  EXPECT_EQ(host::openAppContexts(), 0u) << "the palette left the context it entered";
  SPPlugin* memo = host->findPlugin("Quennet_Memo_CS3");
  // The plug-in holds one access reference on itself, so the host refuses to unload it.
  EXPECT_EQ(memo->accessRefs, 1);
  EXPECT_EQ(host->unloadPlugin(*memo), kHostBadParameterErr) << "it keeps itself loaded";
}

TEST_F(MemoPalette, AResizeLaysOutItsTextAndOnlyThePositionSurvivesARestart) {
  const int updates = item().updates;
  host->dialogs().resizeByUser(palette(), 300, 200);
  // The top left stays at 658, 1072, so the bottom is 658 + 200 = 858 and the right is 1072 + 300
  // = 1372. The item grows to 304 by 188 after one more update.
  EXPECT_EQ(bounds(), (Rect{658, 1072, 858, 1372}));
  EXPECT_EQ(item().width, 304);
  EXPECT_EQ(item().height, 188);
  EXPECT_EQ(item().h, -2);
  EXPECT_EQ(item().v, -2);
  EXPECT_EQ(item().list.entryWidth, 300);
  EXPECT_EQ(item().list.entryTextRect.right, 300);
  EXPECT_EQ(item().updates, updates + 1);

  // The user drags it elsewhere, then quits.
  host->dialogs().setBounds(palette(), {100, 50, 300, 350});
  restart();
  // The dragged position 100, 50 comes back, but the size returns to 208 by 142, and the item to
  // 212 wide.
  EXPECT_EQ(bounds(), (Rect{100, 50, 100 + 142, 50 + 208}));
  EXPECT_EQ(item().width, 212);
}

TEST_F(MemoPalette, TheUserCannotSizeItBeyondItsLimits) {
  struct Case {
    int width, height;
    int keptWidth, keptHeight;
  } cases[] = {
      {100, 50, 207, 112},  {500, 500, 400, 400}, {207, 112, 207, 112},
      {400, 400, 400, 400}, {250, 90, 250, 112},
  };
  // Each side is clamped on its own to 207–400 wide and 112–400 high, limits included: 250 by 90
  // keeps 250 and raises the height to 112.
  for (const Case& c : cases) {
    host->dialogs().resizeByUser(palette(), c.width, c.height);
    Rect b = bounds();
    EXPECT_EQ(b.right - b.left, c.keptWidth) << c.width << " x " << c.height;
    EXPECT_EQ(b.bottom - b.top, c.keptHeight) << c.width << " x " << c.height;
  }
}

TEST_F(MemoPalette, TheMenuItemTogglesThePaletteAndSaysWhatItWillDo) {
  EXPECT_EQ(menuText(), kHide);
  // It starts shown, so the item offers to hide it; each choice flips visibility to hidden, shown,
  // then hidden.
  for (bool visibleAfter : {false, true, false}) {
    ASSERT_EQ(host->chooseMenuItem(menuItem()), 0);
    EXPECT_EQ(palette().visible, visibleAfter);
    EXPECT_EQ(menuText(), visibleAfter ? kHide : kShow);
  }
}

TEST_F(MemoPalette, ABoundsNotificationWithNothingNewToLayOutDoesNothing) {
  host->dialogs().resizeByUser(palette(), 300, 200);
  const int updates = item().updates;
  host->dialogs().notifyPalette(palette(), kADMBoundsChangedNotifier);
  EXPECT_EQ(item().updates, updates) << "the same local rectangle as last laid out";

  Rect b = bounds();
  // A rectangle with top equal to bottom has no height, so no layout happens and the item stays
  // 188 high.
  host->dialogs().setBounds(palette(),
                            {static_cast<ASInt16>(b.top), static_cast<ASInt16>(b.left),
                             static_cast<ASInt16>(b.top), static_cast<ASInt16>(b.right)});
  EXPECT_EQ(item().updates, updates) << "no height";
  EXPECT_EQ(item().height, 188);
}

TEST_F(MemoPalette, ADocumentChangeNudgesItsBoundsTwiceAndLeavesThemAsTheyWere) {
  const Rect before = bounds();
  const int updates = item().updates;
  path();  // the document changes
  host->idle();
  EXPECT_EQ(bounds(), before);
  // Two updates, after which the item is back at 130, that is 142 − 12.
  EXPECT_EQ(item().updates, updates + 2);
  EXPECT_EQ(item().height, 130) << "laid out at its own size again";
}

TEST_F(MemoPalette, QuittingWritesWhereAndHowItWas) {
  host->dialogs().resizeByUser(palette(), 300, 200);
  ASSERT_EQ(host->chooseMenuItem(menuItem()), 0);  // hidden
  restart();
  ASSERT_NE(pref("kADM_DPDockCodeStr"), nullptr);
  // After the resize to 300 by 200, the location is stored as v 658, h 1072 (top, left) and the
  // size as v 200, h 300 (height, width).
  EXPECT_EQ(std::get<int32_t>(*pref("kADM_DPDockCodeStr")), 7168);
  EXPECT_EQ(std::get<std::string>(*pref("kADM_DPDockGroupStr")), "");
  const AIPoint location = std::get<AIPoint>(*pref("kADM_DPLocationStr"));
  EXPECT_EQ(location.v, 658);
  EXPECT_EQ(location.h, 1072);
  const AIPoint size = std::get<AIPoint>(*pref("kADM_DPSizeStr"));
  EXPECT_EQ(size.v, 200);
  EXPECT_EQ(size.h, 300);
  EXPECT_FALSE(std::get<bool>(*pref("kADM_DPVisibleStr")));
  EXPECT_TRUE(palette().visible) << "visibility is written, not read back";
}

TEST_F(MemoPalette, ANotifierThatCannotBeSubscribedFailsStartUpWithItsCode) {
  // The host is rebuilt on the same preferences file for each case. Failing the nth Notifier Suite
  // call leaves exactly nth − 1 subscriptions, puts the injected code in startupResult, and no
  // palette is created.
  for (long nth : {1, 3, 5}) {
    host.reset();
    host = std::make_unique<host::Host>(host::HostOptions{14, {}, dir.path() / "prefs"});
    host->loadPlugin(testsupport::pluginDir() / "Quennet_Memo_CS3.so");
    host->faults().failNth(nth, kHostInjectedErr, "AI Notifier Suite");
    host->startPlugins();
    EXPECT_EQ(host->findPlugin("Quennet_Memo_CS3")->startupResult, kHostInjectedErr) << nth;
    EXPECT_EQ(errorCode(), "FAUL") << nth << ": the code as its string list writes it";
    EXPECT_EQ(host->notifiers().subscriptions().size(), static_cast<size_t>(nth - 1))
        << "those subscribed before stay";
    EXPECT_EQ(host->dialogs().palette("Quennet_Memo_CS3"), nullptr)
        << "a plug-in that failed to start is told nothing";
  }
}

}  // namespace
}  // namespace memotest
