// The Code 128 and Code 93 jobs on the FakeHost: the default block of the
// two filters and the measures of a converted symbol.
#pragma once

#include <string>
#include <vector>

#include "CodeParms.h"
#include "JobFixture.h"

namespace fakehost {

class CodeJobFixture : public JobFixture<TFilterParms> {
 protected:
  CodeJobFixture() { parms.Module = 0.25f; }

  // The bars of a group: its paths in drawing order up to the first text.
  static std::vector<Art*> Bars(const Art* group) {
    std::vector<Art*> out;
    for (Art* c : group->children) {
      if (c->type != kPathArt) break;
      out.push_back(c);
    }
    return out;
  }
  // The human-readable line and the information line, as drawn.
  static Art* Readable(const Art* group) { return Texts(group).at(0); }
  static Art* Info(const Art* group) { return Texts(group).back(); }

  // Converts one frame with the fixture's block and returns its group; the
  // code in error when it fails.
  Art* One(const std::string& text, float h = 100, float v = 500, ASInt32 justification = 0) {
    Art* frame = host.addPointText(h, v, text, justification);
    error = Run({frame});
    return error ? nullptr : GroupAt(0);
  }
};

}  // namespace fakehost
