// Suites the plug-ins acquire but whose families do not publish a table of
// their own yet: each gets an empty table so that acquisition succeeds.
#include <string>

#include "AISuites.h"
#include "Suites.h"

namespace host {
namespace {

// Zero-filled: acquirable, and no plug-in calls into an empty table.
template <class T>
const T* emptyTable() {
  static const T t{};
  return &t;
}

}  // namespace

void registerEmptySuites(SuiteRegistry& r) {
  auto add = [&](const char* name, int32_t version, const void* table) {
    if (!r.has(name, version)) r.add(name, version, table);
  };
#define EMPTY(Base) add(k##Base##Suite, k##Base##SuiteVersion, emptyTable<Base##Suite>())
  EMPTY(AIRealMath);
  EMPTY(AIArt);
  EMPTY(AIMatchingArt);
  EMPTY(AIPath);
  EMPTY(AIPathStyle);
  EMPTY(AIRandom);
  EMPTY(AIActionManager);
  EMPTY(AIBlock);
  EMPTY(AITextFrame);
  EMPTY(AITag);
  EMPTY(AILayer);
  EMPTY(AIPlaced);
  EMPTY(AIRaster);
  EMPTY(AIShapeConstruction);
  EMPTY(AITransformArt);
  EMPTY(AIFilePath);
  EMPTY(AIGroup);
  EMPTY(AIPreference);
  EMPTY(AIFont);
  EMPTY(AIFilter);
  EMPTY(AIUnicodeString);
  EMPTY(AIDocumentView);
  EMPTY(AIDocument);
  EMPTY(ADMEntry);
  EMPTY(ADMIcon);
  EMPTY(ADMTracker);
#undef EMPTY
  // Text-engine suites not yet given real functions by the text engine.
#define ATE_EMPTY(X) add("ATE " #X " Suite", kATESuiteVersion, emptyTable<X##Suite>());
  ATE_SUITE_LIST(ATE_EMPTY)
#undef ATE_EMPTY
}

}  // namespace host
