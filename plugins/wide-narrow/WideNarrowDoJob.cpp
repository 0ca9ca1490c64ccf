// The job of a narrow/wide filter: the derived fields, then the shared job
// frame over a list of kWideNarrowElements elements.
#include "WideNarrowJob.h"

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  WideNarrowDerive(WideNarrowParmsOf(message));
  TDrawBlock elements[kWideNarrowElements] = {};
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kWideNarrowElements;
  return RunJob(message, artList, count, &frame);
}
