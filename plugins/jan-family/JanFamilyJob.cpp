// The job steps the JAN family shares, and its DoJob: the derived fields of
// the deliverable's layout, then the shared job frame over a 128-element list.
#include "JanFamilyJob.h"

#include <climits>

#include "AutoEdit.h"

TSymbolBox JanJobBox(AIFilterMessage* message, AIReal W) {
  return JanSymbolBox(gJanLayout, JanParms(message), W);
}

TTextPlace JanJobOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return JanOcrPlace(gJanLayout, JanParms(message), anchor, W);
}

TTextPlace JanJobInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return JanInfoPlace(gJanLayout, JanParms(message), anchor, W);
}

ASErr JanInfoText(AIFilterMessage* message, char* line) {
  return JanInfoLine(JanParms(message)->Kakudai, JanParms(message)->Hosei, line);
}

void JanSetWidth(AIFilterMessage* message, TJobFrame* frame) {
  frame->W = static_cast<AIReal>(frame->total * kPointsPerMM * JanParms(message)->scale);
}

ASErr JanReadCharacters(AIArtHandle frame, ASInt32 n, char* text) {
  return ReadFrameText(frame, n, INT_MAX, n, text);
}

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  JanDerive(gJanLayout, JanParms(message));
  TDrawBlock elements[kJanElements];
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kJanElements;
  return RunJob(message, artList, count, &frame);
}
