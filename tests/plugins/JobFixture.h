// A fixture for the jobs of the JAN family on the FakeHost: a parameter block
// in a filter message, the run over a list of art, and the parts of the group
// a run leaves.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BarLayout.h"
#include "FakeHost.h"
#include "Job.h"

namespace fakehost {

inline constexpr double kMM = 2.8346457;

// 100 %, crop marks, digits and information line on; a block whose fields
// are laid out otherwise specializes this.
template <typename Block>
void FixtureDefaults(Block& parms) {
  parms.Kakudai = 100;
  parms.bOcr = parms.bTonbo = parms.bInfo = 1;
}

template <typename Block>
class JobFixture : public ::testing::Test {
 protected:
  JobFixture() {
    std::memset(&parms, 0, sizeof parms);
    FixtureDefaults(parms);
    block = &parms;
    message.parameters = &block;
  }

  ASErr Run(std::vector<Art*> art) {
    list.assign(art.size(), nullptr);
    for (size_t i = 0; i < art.size(); ++i) list[i] = H(art[i]);
    listPtr = list.data();
    return DoJob(&message, &listPtr, static_cast<ASInt32>(list.size()));
  }

  // Converts one point text and returns its group ("" on failure, with the code in error).
  Art* Convert(const std::string& text, float h = 100, float v = 500, ASInt32 justification = 0) {
    Art* frame = host.addPointText(h, v, text, justification);
    error = Run({frame});
    if (error) return nullptr;
    return GroupAt(0);
  }

  // The group the job left in front of where the frame was.
  Art* GroupAt(size_t index) {
    Art* a = host.layer()->children.at(index);
    EXPECT_EQ(a->type, kGroupArt);
    return a;
  }

  static std::vector<Art*> Paths(const Art* group) {
    std::vector<Art*> out;
    for (Art* c : group->children)
      if (c->type == kPathArt) out.push_back(c);
    return out;
  }
  static std::vector<Art*> Texts(const Art* group) {
    std::vector<Art*> out;
    for (Art* c : group->children)
      if (c->type == kTextFrameArt) out.push_back(c);
    return out;
  }

  static float Left(const Art* p) { return p->segments[0].p.h; }
  static float Right(const Art* p) { return p->segments[2].p.h; }
  static float Top(const Art* p) { return p->segments[0].p.v; }
  static float Bottom(const Art* p) { return p->segments[1].p.v; }
  static double Height(const Art* p) { return Top(p) - Bottom(p); }
  static double Width(const Art* p) { return Right(p) - Left(p); }

  Host host;
  Block parms;
  void* block;
  AIFilterMessage message{};
  std::vector<AIArtHandle> list;
  AIArtHandle* listPtr = nullptr;
  ASErr error = kNoErr;
};

}  // namespace fakehost
