// Filters: their menu entries, the parameter block the host keeps per filter,
// the Filter menu's message sequence and its automatic enabling.
#include <gtest/gtest.h>

#include <string>

#include "AIFilter.h"
#include "Filters.h"
#include "Menus.h"
#include "ProbeHost.h"

namespace {

using quennet_test::ProbeHost;

// A plug-in's own error code, unlike the host's named codes, so the tests can see that run() hands
// back whatever the plug-in returned, unchanged.
constexpr ASErr kPluginCode = AS_MEMORY_CODE('!', 's', 'e', 'l');

class FiltersTest : public ProbeHost {
 protected:
  const AIFilterSuite& fs = suite<AIFilterSuite>(kAIFilterSuite, kAIFilterSuiteVersion);
  host::Filters& filters = host_.filters();

  AIFilterHandle probeFilter() { return g().filter; }
  // Dereferences the filter's parameter handle, so it needs a block to exist; each test asserts
  // parameters is non-null before calling it.
  ProbeBlock* block(AIFilterHandle f) { return static_cast<ProbeBlock*>(*f->parameters); }

  // A second filter of the probe's, added the way the plug-in adds its first.
  AIFilterHandle addFilter(const char* pascalCategory, const char* pascalTitle) {
    // The category and title are Pascal strings: the first byte is the length. "\x04Test" is four
    // bytes of text, and the host stores them without the length byte.
    PlatformAddFilterData data = {
        reinterpret_cast<unsigned char*>(const_cast<char*>(pascalCategory)),
        reinterpret_cast<unsigned char*>(const_cast<char*>(pascalTitle))};
    AIFilterHandle f = nullptr;
    // EXPECT rather than ASSERT because the helper returns a value; if AddFilter fails, the caller
    // gets nullptr.
    EXPECT_EQ(fs.AddFilter(probe_, kProbeName, &data, 0, &f), 0);
    return f;
  }
};

TEST_F(FiltersTest, FilterSitsInItsCategorySubmenu) {
  ASSERT_EQ(g().startupResult, 0);
  AIFilterHandle f = probeFilter();
  ASSERT_EQ(filters.all(probe_).size(), 1u);
  EXPECT_EQ(filters.all(probe_)[0], f);
  const char* name = nullptr;
  EXPECT_EQ(fs.GetFilterName(f, &name), 0);
  EXPECT_STREQ(name, kProbeName);

  AIMenuItemHandle item = nullptr;
  ASSERT_EQ(fs.GetFilterMenuItem(f, &item), 0);
  EXPECT_EQ(item->text, kProbeTitle);
  EXPECT_EQ(item->owner, probe_);
  // After startup the Filter menu group holds just the category heading. Its submenu's name is the
  // group the filter item lives in.
  auto heads = host_.menus().items(kFilterMenuGroup);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0]->text, kProbeCategory);
  ASSERT_NE(heads[0]->submenu, nullptr);
  EXPECT_EQ(item->group, heads[0]->submenu->name);

  // A second filter in the same category shares the submenu; category and
  // title bytes are kept as given (Shift-JIS here).
  AIFilterHandle g2 = addFilter("\x04Test", "\x04\x8D\xB6\x89\x45");
  // A different category makes a second heading in the Filter menu, hence 2 below. g2 shares the
  // probe's submenu.
  AIFilterHandle g3 = addFilter("\x02\x89\x45", "\x05Probe");
  EXPECT_EQ(g2->menuItem->group, item->group);
  EXPECT_EQ(g2->title, "\x8D\xB6\x89\x45");
  EXPECT_EQ(g3->category, "\x89\x45");
  EXPECT_EQ(host_.menus().items(kFilterMenuGroup).size(), 2u);
  EXPECT_EQ(filters.all(probe_).size(), 3u);
}

TEST_F(FiltersTest, BlockLeftByThePluginIsHandedBackNextTime) {
  AIFilterHandle f = probeFilter();
  // One run sends two messages in order: get-parameters, then go.
  ASSERT_EQ(filters.run(f), 0);
  ASSERT_EQ(g().count, 2);
  EXPECT_STREQ(received(0).selector, kSelectorAIGetFilterParameters);
  EXPECT_EQ(received(0).filter, f);
  EXPECT_EQ(received(0).parameters, nullptr);
  EXPECT_STREQ(received(1).selector, kSelectorAIGoFilter);
  // The block the plug-in made while answering get-parameters is stored on the filter and passed
  // to go.
  AIMdMemoryHandle kept = f->parameters;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(received(1).parameters, kept);

  ASSERT_EQ(filters.run(f), 0);
  EXPECT_EQ(received(2).parameters, kept);
  EXPECT_EQ(received(3).parameters, kept);
  EXPECT_EQ(block(f)->magic, kProbeBlockMagic);
  EXPECT_EQ(block(f)->runs, 2);
  AIMdMemoryHandle viaSuite = nullptr;
  EXPECT_EQ(fs.GetFilterParameters(f, &viaSuite), 0);
  EXPECT_EQ(viaSuite, kept);
  // Two runs leave one live handle: the kept block is reused, not made again.
  EXPECT_EQ(host_.memory().liveHandles(), 1u);
}

TEST_F(FiltersTest, EachFilterHasItsOwnBlock) {
  AIFilterHandle a = probeFilter();
  AIFilterHandle b = addFilter("\x04Test", "\x05Other");
  ASSERT_EQ(filters.run(a), 0);
  ASSERT_EQ(filters.run(b), 0);
  // Messages 0 and 1 were a's run, so message 2 is b's get-parameters. It starts from null even
  // though a already has a block.
  EXPECT_EQ(received(2).filter, b);
  EXPECT_EQ(received(2).parameters, nullptr);
  ASSERT_NE(b->parameters, nullptr);
  EXPECT_NE(a->parameters, b->parameters);
  ASSERT_EQ(filters.run(a), 0);
  EXPECT_EQ(block(a)->runs, 2);
  EXPECT_EQ(block(b)->runs, 1);
}

TEST_F(FiltersTest, GoIsSentOnlyAfterGetParametersReturnedZero) {
  for (ASErr code : {kCanceledErr, kOutOfMemoryErr, kPluginCode}) {
    SCOPED_TRACE(code);
    // Messages pile up across iterations, so each check counts from where the previous one
    // stopped.
    int before = g().count;
    g().getParametersResult = code;
    EXPECT_EQ(filters.run(probeFilter()), code);
    ASSERT_EQ(g().count, before + 1);
    EXPECT_STREQ(received(before).selector, kSelectorAIGetFilterParameters);
  }
  // The block the plug-in made before cancelling is still the filter's.
  ASSERT_NE(probeFilter()->parameters, nullptr);
  EXPECT_EQ(block(probeFilter())->runs, 0);
  // No go has been sent yet, so there is nothing to repeat.
  EXPECT_EQ(filters.last(), nullptr);

  g().getParametersResult = 0;
  g().goResult = kPluginCode;
  // A failing go still reached the plug-in, which counted the run.
  EXPECT_EQ(filters.run(probeFilter()), kPluginCode);
  EXPECT_EQ(block(probeFilter())->runs, 1);
}

TEST_F(FiltersTest, RepeatSendsGoAloneWithTheKeptBlock) {
  // Before any successful run there is no filter to repeat; the call fails and sends nothing.
  EXPECT_EQ(filters.repeatLast(), kHostBadParameterErr);
  EXPECT_EQ(g().count, 0);
  ASSERT_EQ(filters.run(probeFilter()), 0);
  // A cancelled run does not change which filter repeats.
  AIFilterHandle other = addFilter("\x04Test", "\x05Other");
  g().getParametersResult = kCanceledErr;
  // Only a run whose get-parameters returned zero becomes the one repeated, so this cancelled run
  // leaves the probe's filter as the last.
  EXPECT_EQ(filters.run(other), kCanceledErr);

  int before = g().count;
  EXPECT_EQ(filters.repeatLast(), 0);
  ASSERT_EQ(g().count, before + 1);
  EXPECT_STREQ(received(before).selector, kSelectorAIGoFilter);
  EXPECT_EQ(received(before).filter, probeFilter());
  // Two runs: the first full run plus the repeat, which sent go alone with the kept block.
  EXPECT_EQ(block(probeFilter())->runs, 2);
}

TEST_F(FiltersTest, FreedOrForeignBlockIsNeverHandedToThePlugin) {
  AIFilterHandle f = probeFilter();
  ASSERT_EQ(filters.run(f), 0);
  // Something freed the block behind the host's back.
  ASSERT_EQ(host_.memory().disposeHandle(f->parameters), 0);
  ASSERT_EQ(filters.run(f), 0);
  EXPECT_EQ(received(2).parameters, nullptr);  // a fresh start, not the freed block
  // The plug-in made a fresh block, so its count restarted at 1.
  EXPECT_EQ(block(f)->runs, 1);

  void* stray = nullptr;
  // The address of a local is not a handle the host made, so it is refused. Null is accepted and
  // clears the filter's block.
  EXPECT_EQ(fs.SetFilterParameters(f, &stray), kHostBadParameterErr);
  EXPECT_EQ(fs.SetFilterParameters(f, nullptr), 0);
  EXPECT_EQ(f->parameters, nullptr);
}

TEST_F(FiltersTest, BlocksAreFreedWhenTheHostLetsThePluginsGo) {
  ASSERT_EQ(filters.run(probeFilter()), 0);
  ASSERT_EQ(filters.run(addFilter("\x01X", "\x01Y")), 0);
  EXPECT_EQ(host_.memory().liveHandles(), 2u);
  // Both blocks are freed, the filter list empties and the repeat target is dropped.
  host_.shutdownPlugins();
  EXPECT_EQ(host_.memory().liveHandles(), 0u);
  EXPECT_TRUE(filters.all().empty());
  EXPECT_EQ(filters.repeatLast(), kHostBadParameterErr);
}

TEST_F(FiltersTest, BadArgumentsAreRefused) {
  int local = 0;
  // An address the host never handed out. Each suite call and run() must refuse it.
  auto stranger = reinterpret_cast<AIFilterHandle>(&local);
  AIMenuItemHandle item = nullptr;
  const char* name = nullptr;
  EXPECT_EQ(fs.GetFilterMenuItem(stranger, &item), kHostBadParameterErr);
  EXPECT_EQ(fs.GetFilterMenuItem(nullptr, &item), kHostBadParameterErr);
  EXPECT_EQ(fs.GetFilterName(stranger, &name), kHostBadParameterErr);
  EXPECT_EQ(filters.run(stranger), kHostBadParameterErr);
  PlatformAddFilterData data = {nullptr, nullptr};
  AIFilterHandle f = nullptr;
  EXPECT_EQ(fs.AddFilter(probe_, kProbeName, &data, 0, &f), kHostBadParameterErr);
  // A plug-in ref the host does not know, refused even though the strings are valid.
  auto notLoaded = reinterpret_cast<SPPluginRef>(&local);
  unsigned char c[] = "\x01X";
  data = {c, c};
  EXPECT_EQ(fs.AddFilter(notLoaded, kProbeName, &data, 0, &f), kHostBadParameterErr);
  // None of the refused calls reached the probe.
  EXPECT_EQ(g().count, 0);
}

TEST_F(FiltersTest, FilterItemIsEnabledWhileArtIsSelected) {
  AIMenuItemHandle item = probeFilter()->menuItem;
  bool selected = false;
  EXPECT_FALSE(host_.menuItemEnabled(item));  // no document model: nothing selected
  // A disabled filter item cannot be chosen, and choosing it sends the plug-in nothing.
  EXPECT_EQ(host_.chooseMenuItem(item), kHostBadParameterErr);
  EXPECT_EQ(g().count, 0);

  // With a document open, the item still waits for a selection; it turns on only once selected
  // becomes true.
  host_.documentHooks().documentOpen = [] { return true; };
  host_.documentHooks().anySelected = [&] { return selected; };
  EXPECT_FALSE(host_.menuItemEnabled(item));
  selected = true;
  EXPECT_TRUE(host_.menuItemEnabled(item));
  EXPECT_EQ(host_.chooseMenuItem(item), 0);
  ASSERT_EQ(g().count, 2);
  EXPECT_STREQ(received(0).caller, kCallerAIFilter);
  EXPECT_STREQ(received(1).selector, kSelectorAIGoFilter);
}

TEST(MenuCriteria, AutomaticEnablingByCriterion) {
  // action, then the six criteria as UpdateMenuItemAutomatically takes them.
  struct Case {
    // Index 0 is the action, where 1 asks for automatic enabling. A -1 at 3 needs art selected, at
    // 4 needs none selected, at 5 needs a document open, and at 6 needs none open; 0 ignores that
    // criterion. For example, {1,0,0,-1,0,0,-1} with a document open and art selected gives false,
    // because index 6 fails.
    int criteria[7];
    bool open, selected, enabled;
  } cases[] = {
      // The filters: any art selected.
      {{1, 0, 0, -1, 0, 0, 0}, true, true, true},
      {{1, 0, 0, -1, 0, 0, 0}, true, false, false},
      {{1, 0, 0, -1, 0, 0, 0}, false, false, false},
      // Automatic generation: a document is open.
      {{1, 0, 0, 0, 0, -1, 0}, true, false, true},
      {{1, 0, 0, 0, 0, -1, 0}, false, false, false},
      // Their opposites.
      {{1, 0, 0, 0, -1, 0, 0}, true, true, false},
      {{1, 0, 0, 0, -1, 0, 0}, true, false, true},
      {{1, 0, 0, 0, 0, 0, -1}, true, false, false},
      {{1, 0, 0, 0, 0, 0, -1}, false, false, true},
      // Every criterion given must hold.
      {{1, 0, 0, -1, 0, -1, 0}, true, true, true},
      {{1, 0, 0, -1, 0, 0, -1}, true, true, false},
      // Another action: no automatic enabling.
      {{2, 0, 0, -1, 0, 0, 0}, false, false, true},
  };
  for (const auto& c : cases) {
    _AIMenuItem item;
    // autoUpdate must be set, otherwise autoEnabled does not look at the criteria.
    item.autoUpdate = true;
    std::copy(std::begin(c.criteria), std::end(c.criteria), item.criteria);
    // The context gives whether a document is open, then whether any art is selected.
    host::MenuContext context{c.open, c.selected};
    EXPECT_EQ(host::autoEnabled(item, context), c.enabled)
        << "criteria " << c.criteria[3] << "," << c.criteria[4] << "," << c.criteria[5] << ","
        << c.criteria[6] << " open " << c.open << " selected " << c.selected;
  }
  // A default item, with autoUpdate left unset, is enabled whatever the context, even an empty
  // one.
  _AIMenuItem plain;
  EXPECT_TRUE(host::autoEnabled(plain, {}));
}

}  // namespace
