// The job's text work: reading a frame's text and justification, and drawing
// the human-readable line and the information line. Every function returns
// the code of what the SDK text classes throw.
#include <cstring>

#include "AutoEdit.h"
#include "Job.h"
#include "Guard.h"
#include "IAIUnicodeString.h"
#include "IText.h"
#include "Plugin.h"

namespace {

// A text of the frame's range; the frame keeps its text.
ATE::ITextRange RangeOf(AIArtHandle frame) {
  // Any host error goes through sdkCheck rather than being returned, so this is called only inside
  // a Guarded body, which turns what is thrown into the function's code.
  TextRangeRef ref = nullptr;
  sdkCheck(sAITextFrame->GetATETextRange(frame, &ref));
  return ATE::ITextRange(ref);
}

// A new point text inside the group, at its back like every part, with the
// range over its (empty) text.
ATE::ITextRange NewText(const TTextPlace& place, AIArtHandle group, AIArtHandle* text) {
  // The text is placed at the back of the group at place.at, and the range returned covers its
  // still empty text, so a later InsertAfter fills it.
  sdkCheck(sAITextFrame->NewPointText(kPlaceInsideOnBottom, group, kHorizontalTextOrientation,
                                      place.at, text));
  return RangeOf(*text);
}

// Turns a key from FindFont into the font object that ICharFeatures::SetFont takes.
ATE::IFont FontOf(AIFontKey key) {
  FontRef font = nullptr;
  sdkCheck(sAIFont->FontFromFontKey(key, &font));
  return ATE::IFont(font);
}

// Only justification is set in the local paragraph features applied to the range.
void Centre(ATE::ITextRange& range) {
  ATE::IParaFeatures para;
  para.SetJustification(ATE::kCenterJustify);
  range.SetLocalParaFeatures(para);
}

// The memo tag takes the memo from the parameter block and the obj tag an empty string; the second
// is set only when the first succeeded, so the first non-zero code is returned.
ASErr TagText(AIFilterMessage* message, AIArtHandle text) {
  ASErr error = sAITag->SetTag(text, kTagMemo, kTagString, JobMemo(message));
  if (!error) error = sAITag->SetTag(text, kTagObj, kTagString, "");
  return error;
}

}  // namespace

// Refuses a frame whose text size is outside least..most with kBadLengthErr; n below 0 reads the
// whole text, otherwise at most n units, e.g. size 13 with n 12 reads 12, with n -1 reads 13.
ASErr ReadFrameText(AIArtHandle frame, ASInt32 least, ASInt32 most, ASInt32 n, char* text) {
  void* block = nullptr;
  const ASErr error = Guarded([&]() -> ASErr {
    ATE::ITextRange range = RangeOf(frame);
    ASInt32 size = range.GetSize();
    if (size < least || size > most) return kBadLengthErr;
    ASInt32 count = n < 0 ? size : (n < size ? n : size);
    // At least one unit is allocated, so an empty frame still gets a block to pass to GetContents.
    if (ASErr e = sSPBasic->AllocateBlock(sizeof(ASUnicode) * (count > 0 ? count : 1), &block))
      return e;
    auto* units = static_cast<ASUnicode*>(block);
    // GetContents returns how many units it copied, and that count, not the requested one, is the
    // string's length.
    count = range.GetContents(units, count);
    std::string platform =
        ai::UnicodeString(units, count).getInStdString(kAIPlatformCharacterEncoding);
    // At most 255 bytes, never half a two-byte character.
    CopyMemo(text, platform.c_str());
    return kNoErr;
  });
  // Freed after Guarded returns, so the block is released both on an early return and when the
  // body threw.
  if (block) sSPBasic->FreeBlock(block);
  return error;
}

// GetFirst takes the justification of the range's first paragraph when the frame mixes several.
ASErr GetTextPara(AIArtHandle frame, ASInt32* justification) {
  return Guarded([&]() -> ASErr {
    ATE::ITextRange range = RangeOf(frame);
    *justification = range.GetParaInspector().GetJustification().GetFirst();
    return kNoErr;
  });
}

// text must end in a zero byte, since it is inserted up to that zero; the length argument is
// ignored.
ASErr DrawOCR(AIFilterMessage* message, unsigned char* text, long, AIRealMatrix* anchor,
              AIArtHandle group, float W) {
  return Guarded([&]() -> ASErr {
    TTextPlace place = gJobValues.ocrPlace(message, anchor, W);
    AIArtHandle art = nullptr;
    ATE::ITextRange range = NewText(place, group, &art);
    Centre(range);
    AIFontKey key = nullptr;
    // A missing font is reported as kNoFontErr rather than the host's own code.
    if (sAIFont->FindFont("OCRB-Circle", kAIAnyFontTechnology, kRomanScript, true, &key))
      return kNoFontErr;
    ATE::ICharFeatures chars;
    chars.SetFont(FontOf(key));
    chars.SetFontSize(place.size);
    chars.SetTracking(place.tracking);
    range.SetLocalCharFeatures(chars);
    // Inserted after the local character features are set on the empty range.
    range.InsertAfter(reinterpret_cast<const char*>(text), -1);
    return TagText(message, art);
  });
}

// The line is built by infoText into a kTagBufferSize buffer; here the text goes in first and
// justification and character features are applied to the filled range afterwards.
ASErr DrawInfo(AIFilterMessage* message, AIRealMatrix* anchor, AIArtHandle group, float W) {
  return Guarded([&]() -> ASErr {
    char line[kTagBufferSize] = "";
    if (ASErr error = gJobValues.infoText(message, line)) return error;
    TTextPlace place = gJobValues.infoPlace(message, anchor, W);
    AIArtHandle art = nullptr;
    ATE::ITextRange range = NewText(place, group, &art);
    range.InsertAfter(line, -1);
    Centre(range);
    AIFontKey key = nullptr;
    // Unlike DrawOCR, a missing font here ends through sdkCheck with the host's code.
    sdkCheck(sAIFont->FindFont("Osaka", kAIAnyFontTechnology, kRomanScript, true, &key));
    ATE::ICharFeatures chars;
    chars.SetFont(FontOf(key));
    chars.SetFontSize(place.size);
    // Tracking is set only when non-zero, so a zero leaves the text's tracking as it is.
    if (place.tracking) chars.SetTracking(place.tracking);
    range.SetLocalCharFeatures(chars);
    return TagText(message, art);
  });
}
