// The register of live text-engine objects: which pointers it takes for live
// ones, whatever the order objects are made and released in.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "text/TextObjects.h"

namespace {

using host::text::LiveObjects;

struct Probe {
  int value;
  std::shared_ptr<int> held;  // counts the objects not yet destroyed
};

TEST(LiveObjects, TakesExactlyTheObjectsMadeAndNotYetReleased) {
  std::mt19937 rng(5);
  auto token = std::make_shared<int>(0);
  {
    LiveObjects<Probe> objects;
    std::set<Probe*> live, seen;
    for (int step = 1; step <= 4000; ++step) {
      if (live.empty() || rng() % 3) {  // grows to some hundreds: several blocks
        Probe* p = objects.make(Probe{step, token});
        ASSERT_EQ(live.count(p), 0u);
        live.insert(p);
        seen.insert(p);
      } else {
        auto it = std::next(live.begin(), rng() % live.size());
        objects.destroy(*it);
        live.erase(it);
      }
      if (step % 97) continue;
      ASSERT_EQ(objects.size(), live.size());
      ASSERT_EQ(token.use_count(), static_cast<long>(1 + live.size()));
      for (Probe* p : seen) {
        ASSERT_EQ(objects.contains(p), live.count(p) == 1);
        // A pointer into the middle of an object is no object.
        ASSERT_FALSE(objects.contains(reinterpret_cast<Probe*>(reinterpret_cast<char*>(p) + 4)));
      }
      std::set<Probe*> visited;
      objects.forEach([&](Probe* p) {
        EXPECT_TRUE(visited.insert(p).second);
        EXPECT_GT(p->value, 0);
      });
      ASSERT_EQ(visited, live);
    }
    int outside = 0;
    EXPECT_FALSE(objects.contains(reinterpret_cast<Probe*>(&outside)));
    EXPECT_FALSE(objects.contains(nullptr));
  }
  // What was never released goes with the register.
  EXPECT_EQ(token.use_count(), 1);
}

TEST(LiveObjects, AReleasedPlaceIsNotTakenAgainAtOnce) {
  LiveObjects<Probe> objects;
  Probe* first = objects.make(Probe{1, nullptr});
  objects.destroy(first);
  for (int i = 0; i < 8; ++i) {
    Probe* next = objects.make(Probe{2, nullptr});
    EXPECT_NE(next, first);
    EXPECT_FALSE(objects.contains(first));
    objects.destroy(next);
  }
}

}  // namespace
