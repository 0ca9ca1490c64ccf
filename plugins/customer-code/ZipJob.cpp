// The customer barcode job: each text frame's address becomes the 67 bars of
// the 4-state symbol on the shared job frame, with this filter's own drawing
// of bar types on the pitch and its own decoration box.
#include <cstddef>
#include <cstring>

#include "AutoEdit.h"
#include "ZipEncoder.h"
#include "ZipLayout.h"

namespace {

TFilterParms* ZipParms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}

// The whole text; a text longer than 254 UTF-16 units is "STRE".
ASErr ZipGetText(AIArtHandle frame, char* text) { return ReadFrameText(frame, 0, 254, -1, text); }

ASErr ZipEncode(AIFilterMessage* message, TJobFrame* frame) {
  char symbols[kTagBufferSize] = {};
  ASErr error = EncodeZip(frame->text, frame->elements, &frame->count, &frame->total, symbols);
  if (error) return error;
  // The line break that ends a typed text is no part of the data the group's
  // tag keeps either.
  const size_t n = std::strlen(frame->text);
  if (n > 0 && frame->text[n - 1] == '\r') frame->text[n - 1] = '\0';
  frame->W = static_cast<AIReal>(frame->total * kPointsPerMM * ZipParms(message)->scale);
  return kNoErr;
}

ASErr ZipDraw(AIFilterMessage* message, TJobFrame* frame) {
  const TFilterParms* p = ZipParms(message);
  const AIReal x0 = frame->anchor.tx + p->BX;
  const AIReal top = frame->anchor.ty + p->BY;
  const AIReal yc = top - p->height / 2;
  const double pitch = kZipPitch * p->scale;
  const AIReal inset = p->reduction / 2000;
  // Every element is one pitch wide: an element's index is its place, and
  // no rounding piles up along the 133 of them.
  for (int i = 0; i < frame->count; ++i) {
    const TDrawBlock& e = frame->elements[i];
    if (e.kind != kDrawBlockBar) continue;
    const TBarRect r =
        ZipBarRect(p, static_cast<int>(e.value), static_cast<AIReal>(x0 + i * pitch), yc);
    if (ASErr error = DrawRect(message, r.x1, r.x2, r.y1, r.y2, inset, frame->group)) return error;
  }
  const AIRealRect box = ZipDecorationBox(p, x0, top, frame->W);
  ASErr error = kNoErr;
  if (p->bTonbo) error = DrawTonboAround(message, &box, frame->group);
  if (!error && p->bBeara && p->bearer != 0)
    error = DrawBearaAround(message, &box, p->bearer, frame->group);
  if (!error && p->bInfo) error = DrawInfo(message, &frame->anchor, frame->group, frame->W);
  return error;
}

TSymbolBox ZipJobBox(AIFilterMessage* message, AIReal) { return ZipSymbolBox(ZipParms(message)); }

TTextPlace ZipJobInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TFilterParms* p = ZipParms(message);
  return ZipInfoPlace(p, anchor->tx + p->BX, anchor->ty + p->BY, W);
}

ASErr ZipInfoText(AIFilterMessage* message, char* line) {
  char point[kTagBufferSize];
  char hosei[kTagBufferSize];
  ASErr error = RealToText(ZipParms(message)->Point, point);
  if (!error) error = RealToText(ZipParms(message)->Hosei, hosei);
  if (error) return error;
  MakeZipInfo(point, hosei, line);
  return kNoErr;
}

}  // namespace

constinit const TJobValues gJobValues = {
    .fields = {.BX = FieldOffset(&TFilterParms::BX),
               .BY = FieldOffset(&TFilterParms::BY),
               .reduction = FieldOffset(&TFilterParms::reduction),
               .scale = FieldOffset(&TFilterParms::scale),
               .height = FieldOffset(&TFilterParms::height),
               .guardHeight = kNoField,
               .bearer = FieldOffset(&TFilterParms::bearer),
               .bBeara = FieldOffset(&TFilterParms::bBeara),
               .bOcr = kNoField,
               .bTonbo = FieldOffset(&TFilterParms::bTonbo),
               .bInfo = FieldOffset(&TFilterParms::bInfo),
               .memo = FieldOffset(&TFilterParms::memo)},
    // The size goes where the other filters keep their magnification.
    .tags =
        {
            TagColumn(&TFilterParms::BX),      // TB_X
            TagColumn(&TFilterParms::BY),      // TB_Y
            TagColumn(&TFilterParms::Hosei),   // TB_HOSEI
            TagColumn(&TFilterParms::Point),   // TB_KAKUDAI
            {kTagEmpty, 0},                    // TB_TAKASA
            TagColumn(&TFilterParms::bBeara),  // TB_BEARA_FLG
            TagColumn(&TFilterParms::Beara),   // TB_BEARA
            TagColumn(&TFilterParms::bTonbo),  // TB_TONBO_FLG
            {kTagEmpty, 0},                    // TB_OCR_FLG
            TagColumn(&TFilterParms::bInfo),   // TB_INFO_FLG
            {kTagEmpty, 0},                    // TB_NARROW
            {kTagEmpty, 0},                    // TB_BOLD
            {kTagEmpty, 0},                    // TB_RF_FLG
            {kTagEmpty, 0},                    // TB_MODULE
            {kTagEmpty, 0},                    // TB_CD
            {kTagEmpty, 0},                    // TB_CODE
        },
    .guardEnds = nullptr,
    .guardCount = 0,
    .getText = ZipGetText,
    .encode = ZipEncode,
    .draw = ZipDraw,
    .symbolBox = ZipJobBox,
    .ocrPlace = nullptr,  // no human-readable line
    .infoPlace = ZipJobInfo,
    .infoText = ZipInfoText,
};

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  ZipDerive(ZipParms(message));
  TDrawBlock elements[kZipListSize];
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kZipListSize;
  return RunJob(message, artList, count, &frame);
}
