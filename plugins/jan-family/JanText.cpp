// Barcode texts set run by run, over the SDK text classes. Every failure the
// classes throw comes back as the code it carries.
#include "JanText.h"

#include "AutoEdit.h"
#include "Guard.h"
#include "IText.h"
#include "Plugin.h"

namespace {

ATE::ITextRange RangeOf(AIArtHandle art) {
  TextRangeRef ref = nullptr;
  sdkCheck(sAITextFrame->GetATETextRange(art, &ref));
  return ATE::ITextRange(ref);
}

ATE::IFont FontOf(AIFontKey key) {
  FontRef font = nullptr;
  sdkCheck(sAIFont->FontFromFontKey(key, &font));
  return ATE::IFont(font);
}

ASErr SetText(AIFilterMessage* message, AIArtHandle group, const TOCRText* place,
              const char* text) {
  AIArtHandle art = nullptr;
  sdkCheck(sAITextFrame->NewPointText(kPlaceInsideOnBottom, group, kHorizontalTextOrientation,
                                      place->at, &art));
  ATE::ITextRange range = RangeOf(art);
  AIFontKey key = nullptr;
  if (sAIFont->FindFont("OCRB-Circle", kAIAnyFontTechnology, kRomanScript, true, &key))
    return kNoFontErr;
  ATE::IFont font = FontOf(key);

  range.InsertAfter(text, -1);
  // The range now covers the whole text: every paragraph of it (the ISBN text
  // block has two) takes the justification, every character the whole text's
  // features, the closing line break included.
  ATE::IParaFeatures para;
  para.SetJustification(static_cast<ATE::ParagraphJustification>(place->justification));
  range.SetLocalParaFeatures(para);
  ATE::ICharFeatures whole;
  whole.SetFont(font);
  whole.SetFontSize(place->size);
  whole.SetTracking(place->tracking);
  if (place->leading > 0) whole.SetLeading(place->leading);
  if (place->alignment != kNoStyleRunAlignment)
    whole.SetStyleRunAlignment(static_cast<ATE::StyleRunAlignment>(place->alignment));
  range.SetLocalCharFeatures(whole);

  for (int i = 0; i < place->runCount; ++i) {
    const TTextRun& run = place->runs[i];
    range.SetStart(run.start);
    range.SetEnd(run.end);
    ATE::ICharFeatures own;
    own.SetFontSize(run.size);
    own.SetTracking(run.tracking);
    range.SetLocalCharFeatures(own);
  }

  ASErr error = sAITag->SetTag(art, kTagMemo, kTagString, JobMemo(message));
  if (!error) error = sAITag->SetTag(art, kTagObj, kTagString, "");
  return error;
}

}  // namespace

ASErr DrawOCRText(AIFilterMessage* message, AIArtHandle group, const TOCRText* place,
                  const char* text) {
  return Guarded([&]() -> ASErr { return SetText(message, group, place, text); });
}
