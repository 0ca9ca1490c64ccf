// The ISBN job: each text frame holding a Japanese book code (978410-123456-
// 192-0093-1500) becomes one group with the ISBN symbol, the price symbol,
// their digit lines and the two-line text block.
#include <cstddef>
#include <cstring>

#include "AutoEdit.h"
#include "ErrorCodes.h"
#include "IsbnEncoder.h"
#include "IsbnLayout.h"
#include "JanFamilyJob.h"

namespace {

// The scale, height and bearer fields are valid only after IsbnDerive has run at the start of
// DoJob.
TISBNParms* Parms(AIFilterMessage* message) {
  return reinterpret_cast<TISBNParms*>(JobBlock(message));
}

// filterData points at DoJob's local TISBNSymbols, so this is valid only while RunJob runs.
TISBNSymbols* Symbols(TJobFrame* frame) { return static_cast<TISBNSymbols*>(frame->filterData); }

// The whole text, checked before anything else is read from the frame.
ASErr IsbnGetText(AIArtHandle frame, char* text) {
  // The whole text is checked with CheckISBNStr before encoding, so a malformed code stops the
  // frame before any drawing.
  ASErr error = ReadFrameText(frame, 0, kTagBufferSize - 1, -1, text);
  if (error) return error;
  return CheckISBNStr(text, static_cast<int>(std::strlen(text)));
}

ASErr IsbnEncode(AIFilterMessage* message, TJobFrame* frame) {
  ASErr error = EncodeISBN(frame->text, Symbols(frame));
  if (error) return error;
  // W is the arrangement's nominal width, not the bars' width; at Kakudai 80 it is 242 × 0.8 =
  // 193.6 points.
  frame->W = IsbnPlacementWidth(Parms(message));
  return kNoErr;
}

// The symbols' width at the block's scale.
AIReal SymbolWidth(AIFilterMessage* message, TJobFrame* frame) {
  // This is passed to IsbnTexts as W1 so the two digit lines are centred on the symbol column.
  return static_cast<AIReal>(Symbols(frame)->isbnTotal * kPointsPerMM * Parms(message)->scale);
}

ASErr IsbnDrawOCR(AIFilterMessage* message, TJobFrame* frame) {
  const TISBNSymbols* symbols = Symbols(frame);
  TOCRText texts[3];
  IsbnTexts(Parms(message), &frame->anchor, SymbolWidth(message, frame), texts);
  // The strings must stay in IsbnTexts' order (kIsbnDigitsText, kIsbnBlockText, kIsbnPriceText);
  // the first failure stops the loop and leaves the earlier texts drawn.
  const char* strings[3] = {symbols->isbnData, symbols->textBlock, symbols->priceData};
  for (int i = 0; i < 3; ++i) {
    ASErr error = DrawOCRText(message, frame->group, &texts[i], strings[i]);
    if (error) return error;
  }
  return kNoErr;
}

ASErr IsbnDraw(AIFilterMessage* message, TJobFrame* frame) {
  const TISBNParms* p = Parms(message);
  TISBNSymbols* symbols = Symbols(frame);
  AIRealMatrix at = frame->anchor;
  // With bRF 0 the text block takes the left, and the symbols shift 178.58 × scale points right
  // (63 mm).
  at.tx += IsbnColumn(p);
  ASErr error = DrawBarcode(message, symbols->isbnList, symbols->isbnCount, &at, frame->group);
  if (error) return error;
  // Both symbols share x; at scale 1 and Takasa 11 the price symbol starts 28.35 + 31.18 = 59.53
  // points lower.
  at.ty -= IsbnPriceDrop(p);
  error = DrawBarcode(message, symbols->priceList, symbols->priceCount, &at, frame->group);
  if (error) return error;
  // This replaces the placement width set by IsbnEncode so the crop marks and bearer end 277 ×
  // scale points right; at scale 1 it is 267.58.
  frame->W = IsbnDecorationWidth(p);
  return DrawDecorations(message, frame);
}

// The W argument is ignored; the box comes from the block alone.
TSymbolBox IsbnBox(AIFilterMessage* message, AIReal) { return IsbnSymbolBox(Parms(message)); }

TTextPlace IsbnOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal) {
  return TTextPlace{};  // the ISBN texts are drawn by IsbnDrawOCR
}

TTextPlace IsbnInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal) {
  return IsbnInfoPlace(Parms(message), anchor);
}

// Uses the same information line as the JAN family, built from the user's magnification and
// reduction.
ASErr IsbnInfoText(AIFilterMessage* message, char* line) {
  return JanInfoLine(Parms(message)->Kakudai, Parms(message)->Hosei, line);
}

}  // namespace

// Follows the tag columns of JanJobValues, except that TB_RF_FLG carries bRF; there are no guard
// bars, and no guard height field is passed to UsualJobFields.
constinit const TJobValues gJobValues = {
    .fields = UsualJobFields<TISBNParms>(FieldOffset(&TISBNParms::memo)),
    .tags =
        {
            TagColumn(&TISBNParms::BX),       // TB_X
            TagColumn(&TISBNParms::BY),       // TB_Y
            TagColumn(&TISBNParms::Hosei),    // TB_HOSEI
            TagColumn(&TISBNParms::Kakudai),  // TB_KAKUDAI
            TagColumn(&TISBNParms::Takasa),   // TB_TAKASA
            TagColumn(&TISBNParms::bBeara),   // TB_BEARA_FLG
            TagColumn(&TISBNParms::Beara),    // TB_BEARA
            TagColumn(&TISBNParms::bTonbo),   // TB_TONBO_FLG
            TagColumn(&TISBNParms::bOcr),     // TB_OCR_FLG
            TagColumn(&TISBNParms::bInfo),    // TB_INFO_FLG
            {kTagEmpty, 0},                   // TB_NARROW
            {kTagEmpty, 0},                   // TB_BOLD
            TagColumn(&TISBNParms::bRF),      // TB_RF_FLG
            {kTagEmpty, 0},                   // TB_MODULE
            {kTagEmpty, 0},                   // TB_CD
            {kTagEmpty, 0},                   // TB_CODE
        },
    .guardEnds = nullptr,
    .guardCount = 0,
    .getText = IsbnGetText,
    .encode = IsbnEncode,
    .draw = IsbnDraw,
    .symbolBox = IsbnBox,
    .ocrPlace = IsbnOcr,
    .infoPlace = IsbnInfo,
    .infoText = IsbnInfoText,
    .drawOCR = IsbnDrawOCR,
};

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  // Runs first because every later step reads scale and height.
  IsbnDerive(Parms(message));
  TISBNSymbols symbols;
  TJobFrame frame = {};
  // The frame's own list is the ISBN symbol's list; the price symbol's list and the texts are
  // reached through filterData.
  frame.elements = symbols.isbnList;
  frame.capacity = kJanListSize;
  frame.filterData = &symbols;
  return RunJob(message, artList, count, &frame);
}
