// The job frame shared by every symbology filter.
#include "Job.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AutoEdit.h"
#include "ErrorCodes.h"
#include "Plugin.h"
#include "SuiteGlobals.h"

ASErr GetTextPos(AIArtHandle frame, AIRealMatrix* anchor) {
  // Only tx and ty are used by the drawing code that reads this anchor.
  anchor->a = anchor->b = anchor->c = anchor->d = 1.0f;
  AITextFrameType type;
  ASErr error = sAITextFrame->GetType(frame, &type);
  if (error) return error;
  // Point text is anchored at its anchor point. Other frames are anchored at the top left of their
  // path's bounds.
  if (type == kPointTextType) {
    AIRealPoint point;
    error = sAITextFrame->GetPointTextAnchor(frame, &point);
    if (error) return error;
    anchor->tx = point.h;
    anchor->ty = point.v;
    return kNoErr;
  }
  AIArtHandle path = nullptr;
  error = sAITextFrame->GetPathObject(frame, &path);
  if (error) return error;
  AIRealRect bounds;
  error = sAIArt->GetArtBounds(path, &bounds);
  if (error) return error;
  anchor->tx = bounds.left;
  anchor->ty = bounds.top;
  return kNoErr;
}

namespace {

// A tag read that fails for any reason counts as an absent tag.
bool HasTag(AIArtHandle art, const char* name, char* value) {
  return sAITag->GetTag(art, name, kTagString, value) == kNoErr;
}

// Steps 3 to 15 of one text frame.
ASErr ConvertFrame(AIFilterMessage* message, TJobFrame* frame) {
  const TJobValues& v = gJobValues;
  char value[kTagBufferSize];

  ASErr error = GetTextPos(frame->frame, &frame->anchor);
  if (!error) error = v.getText(frame->frame, frame->text);
  if (!error) error = GetTextPara(frame->frame, &frame->justification);
  if (error) return error;

  std::memset(value, 0, sizeof value);
  if (HasTag(frame->frame, kTagMemo, value)) CopyMemo(JobMemo(message), value);

  // The frame struct is reused for every text, so the element count, total and W are reset before
  // each encode.
  frame->count = 0;
  frame->total = 0;
  frame->W = 0;
  error = v.encode(message, frame);
  if (error) return error;

  TSymbolBox box = v.symbolBox(message, frame->W);
  PlaceSymbol(&box, frame->justification, frame->W, JobFlag(message, v.fields.bTonbo),
              JobFlag(message, v.fields.bBeara), JobReal(message, v.fields.bearer),
              &frame->anchor.tx, &frame->anchor.ty);

  frame->group = nullptr;
  error = sAIArt->NewArt(kGroupArt, kPlaceAbove, frame->frame, &frame->group);
  if (!error) error = v.draw(message, frame);
  if (!error) error = SetBarInfo(message, frame->group, frame->frame, frame->text);
  if (!error) error = sAIArt->DisposeArt(frame->frame);
  if (error) return error;

  // Cleared so the next frame, if it has no memo, does not take this one's.
  std::memset(JobMemo(message), 0, kTagBufferSize);
  return kNoErr;
}

// A text the filter refused is named in the error dialog as it was typed, so
// the user finds it among many: its first 255 bytes, line breaks shown.
void NameRefusedText(AIArtHandle frame, ASErr error) {
  char typed[kTagBufferSize] = "";
  if (ReadFrameText(frame, 0, 0x7FFFFFFF, -1, typed)) return;
  char shown[kMaxErrorDetail / 2] = "";
  size_t n = 0;
  // Each CR becomes the 12 bytes of "[line break]". The loop stops while 16 bytes remain, which
  // leaves room for that piece and the terminator.
  for (const char* c = typed; *c && n + 16 < sizeof shown; ++c) {
    const char* piece = *c == '\r' ? "[line break]" : nullptr;
    if (piece) {
      std::memcpy(shown + n, piece, std::strlen(piece));
      n += std::strlen(piece);
    } else {
      shown[n++] = *c;
    }
  }
  shown[n] = '\0';
  char subject[kMaxErrorDetail];
  std::snprintf(subject, sizeof subject, "The text \"%s\" cannot be used.", shown);
  SetErrorSubject(error, subject);
}

}  // namespace

// The text buffers are cleared once for the whole run. Art that is not a text frame is skipped.
// The first error ends the run, and frames converted before it stay converted. Only kBadCharErr
// and kBadLengthErr get the refused text named in the error.
ASErr RunJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count, TJobFrame* frame) {
  if (count < 1) return kNoErr;
  std::memset(frame->text, 0, sizeof frame->text);
  std::memset(frame->readable, 0, sizeof frame->readable);
  char value[kTagBufferSize];
  for (ASInt32 i = 0; i < count; ++i) {
    frame->frame = (*artList)[i];
    ASInt16 type = kUnknownArt;
    ASErr error = sAIArt->GetArtType(frame->frame, &type);
    if (error) return error;
    if (type != kTextFrameArt) continue;
    // The texts the filters draw carry "TB_OBJ": a run over a selected
    // barcode never converts its own digits.
    if (HasTag(frame->frame, kTagObj, value)) continue;
    error = ConvertFrame(message, frame);
    if (error == kBadCharErr || error == kBadLengthErr) NameRefusedText(frame->frame, error);
    if (error) return error;
  }
  return kNoErr;
}

// Decorations are drawn in the order OCR text, crop marks, bearers, info, and the first error
// stops the rest. The OCR text comes from the filter's own drawOCR when it has one, or else from
// DrawOCR over the readable text. Bearers are drawn only when their width is nonzero.
ASErr DrawDecorations(AIFilterMessage* message, TJobFrame* frame) {
  const TJobFields& f = gJobValues.fields;
  ASErr error = kNoErr;
  if (JobFlag(message, f.bOcr))
    error = gJobValues.drawOCR ? gJobValues.drawOCR(message, frame)
                               : DrawOCR(message, reinterpret_cast<unsigned char*>(frame->readable),
                                         static_cast<long>(std::strlen(frame->readable)),
                                         &frame->anchor, frame->group, frame->W);
  if (!error && JobFlag(message, f.bTonbo))
    error = DrawTonbo(message, &frame->anchor, frame->group, frame->W);
  if (!error && JobFlag(message, f.bBeara) && JobReal(message, f.bearer) != 0)
    error = DrawBeara(message, &frame->anchor, frame->group, frame->W);
  if (!error && JobFlag(message, f.bInfo))
    error = DrawInfo(message, &frame->anchor, frame->group, frame->W);
  return error;
}

ASErr DrawSymbol(AIFilterMessage* message, TJobFrame* frame) {
  // The element widths are scaled by kPointsPerMM times the user's scale. Guard and long-bar
  // heights apply when the OCR flag is set.
  ASErr error = DrawBarcode(message, frame->elements, frame->count, &frame->anchor, frame->group);
  if (error) return error;
  return DrawDecorations(message, frame);
}

ASErr DrawScaledSymbol(AIFilterMessage* message, TJobFrame* frame) {
  // The element values are taken as widths already in points, at unit 1.0, and every bar is drawn
  // at the plain bar height.
  ASErr error =
      DrawScaledBars(message, frame->elements, frame->count, &frame->anchor, frame->group);
  if (error) return error;
  return DrawDecorations(message, frame);
}
