// Stand-ins for the text functions of the job frame, on the FakeHost's text
// records: a frame's text is its record's bytes; a drawn text is a text-frame
// record in the group that keeps where and how it was set.
#include <cstring>
#include <string>

#include "AutoEdit.h"
#include "ErrorCodes.h"
#include "FakeHost.h"
#include "JanText.h"
#include "SuiteGlobals.h"

using fakehost::A;

ASErr ReadFrameText(AIArtHandle frame, ASInt32 least, ASInt32 most, ASInt32 n, char* text) {
  const std::string& t = A(frame)->text;
  const ASInt32 size = static_cast<ASInt32>(t.size());
  if (size < least || size > most) return kBadLengthErr;
  // As the real reading: at most 255 bytes (these texts are one-byte).
  const size_t wanted = n < 0 || n > size ? t.size() : static_cast<size_t>(n);
  const size_t take = wanted < kTagBufferSize - 1 ? wanted : kTagBufferSize - 1;
  std::memcpy(text, t.data(), take);
  text[take] = '\0';
  return kNoErr;
}

// The error dialog is the shell's; these tests look at the job's drawing.
void SetErrorSubject(ASErr, const char*) {}

ASErr GetTextPara(AIArtHandle frame, ASInt32* justification) {
  *justification = A(frame)->justification;
  return kNoErr;
}

namespace {

ASErr StandInText(AIFilterMessage* message, AIArtHandle group, AIRealPoint at, AIReal size,
                  ASInt32 tracking, const char* text, AIArtHandle* made) {
  AIArtHandle art = nullptr;
  ASErr error = sAIArt->NewArt(kTextFrameArt, kPlaceInsideOnBottom, group, &art);
  if (error) return error;
  A(art)->anchor = at;
  A(art)->size = size;
  A(art)->tracking = tracking;
  A(art)->text = text;
  A(art)->justification = 2;
  error = sAITag->SetTag(art, kTagMemo, kTagString, JobMemo(message));
  if (!error) error = sAITag->SetTag(art, kTagObj, kTagString, "");
  if (made) *made = art;
  return error;
}

}  // namespace

ASErr DrawOCR(AIFilterMessage* message, unsigned char* text, long, AIRealMatrix* anchor,
              AIArtHandle group, float W) {
  const TTextPlace place = gJobValues.ocrPlace(message, anchor, W);
  return StandInText(message, group, place.at, place.size, place.tracking,
                     reinterpret_cast<char*>(text), nullptr);
}

ASErr DrawInfo(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W) {
  char line[kTagBufferSize];
  ASErr error = gJobValues.infoText(message, line);
  if (error) return error;
  const TTextPlace place = gJobValues.infoPlace(message, anchor, W);
  return StandInText(message, group, place.at, place.size, place.tracking, line, nullptr);
}

ASErr DrawOCRText(AIFilterMessage* message, AIArtHandle group, const TOCRText* place,
                  const char* text) {
  AIArtHandle art = nullptr;
  ASErr error = StandInText(message, group, place->at, place->size, place->tracking, text, &art);
  if (art) {
    A(art)->justification = place->justification;
    A(art)->leading = place->leading;
    A(art)->alignment = place->alignment;
    for (int i = 0; i < place->runCount; ++i) {
      const TTextRun& r = place->runs[i];
      A(art)->runs.push_back({r.start, r.end, r.size, r.tracking});
    }
  }
  return error;
}
