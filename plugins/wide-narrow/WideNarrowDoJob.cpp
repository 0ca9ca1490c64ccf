// DoJob of the five narrow/wide filters: the derived fields, then the shared
// job frame over a list of kWideNarrowElements elements. The steps it runs
// are in WideNarrowSteps.cpp; DoJob stands alone so that DUC, which shares
// the steps but has its own DoJob, does not link this one.
#include "WideNarrowJob.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  WideNarrowDerive(WideNarrowParmsOf(message));
  TDrawBlock elements[kWideNarrowElements] = {};
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kWideNarrowElements;
  return RunJob(message, artList, count, &frame);
}
