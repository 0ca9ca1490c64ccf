// The fixture of the narrow/wide jobs with the check option (Code 39, ITF)
// on the FakeHost.
#pragma once

#include <string>

#include "Code39ItfParms.h"
#include "NarrowWideJobFixture.h"

template <>
inline void fakehost::FixtureDefaults<TFilterParms>(TFilterParms& p) {
  NarrowWideDefaults(p);
}

namespace fakehost {

class WideNarrowJob : public NarrowWideJob<TFilterParms> {
 protected:
  // The group's tags after a run at the defaults with the check option.
  static Tags DefaultTags(const std::string& kind, const std::string& input) {
    return NarrowWideTags(kind, input, "1", "0.2500", "0.6250");
  }
};

}  // namespace fakehost
