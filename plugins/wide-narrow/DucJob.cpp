// The DUC job: the first 5, 13 or 15 digits of the frame with their modulo-10
// check digit as an ITF symbol of fixed widths, framed by its bearer bars, in
// the shared job frame.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "AutoEdit.h"
#include "DucParms.h"
#include "ErrorCodes.h"
#include "JanEncoder.h"
#include "WideNarrowJob.h"

namespace {

// 16 digits take 4 + 80 + 3 elements.
constexpr int kDucElements = 128;

// 1.016 mm and 2.54 mm, and the 10.9 mm quiet zone, in points at 100 %.
constexpr double kDucNarrow = 2.8800000312;
constexpr double kDucWide = 7.200000078;
constexpr double kDucQuietZone = 30.89763813;
constexpr double kDucDigitSize = 21;

TFilterParms* Parms(AIFilterMessage* message) {
  return reinterpret_cast<TFilterParms*>(JobBlock(message));
}

void DucDerive(TFilterParms* p) {
  p->reduction = static_cast<AIReal>(p->Hosei * kPointsPerMM);
  p->scale = static_cast<AIReal>(p->Kakudai / 100.0);
  p->height = static_cast<AIReal>(p->Takasa * kPointsPerMM);
  p->bearer = static_cast<AIReal>(p->Beara * kPointsPerMM);
  p->narrow = static_cast<AIReal>(p->scale * kDucNarrow);
  p->wide = static_cast<AIReal>(p->scale * kDucWide);
  p->bearerOn = 1;
}

AIReal QuietZone(const TFilterParms* p) { return static_cast<AIReal>(kDucQuietZone * p->scale); }
double DigitSize(const TFilterParms* p) { return kDucDigitSize * p->scale; }
double BearerWidth(const TFilterParms* p) { return std::fabs(p->bearer); }

// How many of the n characters are data: 5, 13 or 15 (the symbol adds its
// check digit to make 6, 14 or 16); 0 when the text is too short.
int DataLength(int n) {
  if (n <= 4) return 0;
  if (n <= 12) return 5;
  if (n <= 14) return 13;
  return 15;
}

ASErr DucEncode(AIFilterMessage* message, TJobFrame* frame) {
  TFilterParms* p = Parms(message);
  const int d = DataLength(static_cast<int>(std::strlen(frame->text)));
  if (d == 0 || frame->text[d - 1] == '\r') return kBadLengthErr;
  // What follows the data is not part of the symbol, nor of "TB_INPUT".
  frame->text[d] = '\0';

  char digits[kTagBufferSize] = {};
  std::memcpy(digits, frame->text, d);
  const int check = GetModulus10(digits, d, 1);
  if (check < 0) return kBadCharErr;
  digits[d] = CheckDigitChar(check);
  const int n = d + 1;

  const TBarWidths widths = {p->narrow, p->wide};
  ChangeITF(&widths, 0, 0, 0, frame->elements, &frame->count, kWideStart, 0, &frame->total);
  for (int i = 0; i + 1 < n; i += 2)
    for (int k = 0; k < 5; ++k)
      if (ChangeITF(&widths, i, digits[i], digits[i + 1], frame->elements, &frame->count, kWideData,
                    k, &frame->total) < 0)
        return kBadCharErr;
  ChangeITF(&widths, n, 0, 0, frame->elements, &frame->count, kWideStop, 0, &frame->total);
  frame->W = frame->total;

  // Groups of five from the right: the check digit alone, fives before it.
  int shown = 0;
  for (int i = 0; i < n; ++i) {
    if ((d - i) % 5 == 0) frame->readable[shown++] = ' ';
    frame->readable[shown++] = digits[i];
  }
  frame->readable[shown++] = '\r';
  frame->readable[shown] = '\0';
  return kNoErr;
}

// The bearer frame is tight on the bars and encloses the quiet zones; there
// are no crop marks.
TSymbolBox DucBox(AIFilterMessage* message, AIReal) {
  const TFilterParms* p = Parms(message);
  TSymbolBox box = {};
  box.qL = box.qR = QuietZone(p);
  box.bearaBottom = p->height;
  return box;
}

TTextPlace DucPlace(const TFilterParms* p, const AIRealMatrix* anchor, AIReal W, double drop,
                    AIReal size, ASInt32 tracking) {
  TTextPlace place;
  place.at.h = anchor->tx + p->BX + W / 2;
  place.at.v = static_cast<AIReal>(anchor->ty + p->BY - drop);
  place.size = size;
  place.tracking = tracking;
  return place;
}

TTextPlace DucOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TFilterParms* p = Parms(message);
  const double fs = DigitSize(p);
  return DucPlace(p, anchor, W, p->height + BearerWidth(p) + 0.93 * fs, static_cast<AIReal>(fs),
                  -102);
}

TTextPlace DucInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  const TFilterParms* p = Parms(message);
  const double m = p->bearer != 0 ? BearerWidth(p) : 14.0;
  const double drop = 7.5 + (p->height + 0.93 * DigitSize(p) + 5) + m;
  return DucPlace(p, anchor, W, drop, 7.5f, 0);
}

// "MAG<magnification>% BWR<reduction>μ(1/1000mm)", μ in Shift-JIS.
ASErr DucInfoText(AIFilterMessage* message, char* line) {
  const TFilterParms* p = Parms(message);
  char mag[kTagBufferSize], hosei[kTagBufferSize];
  ASErr error = RealToText(p->Kakudai, mag);
  if (!error) error = RealToText(p->Hosei, hosei);
  if (error) return error;
  // The numbers are checked to stay within a million, far below the bound
  // that keeps both within the line.
  std::snprintf(line, kTagBufferSize, "MAG%.100s%c BWR%.100s\x83\xCA(1/1000mm)", mag, '%', hosei);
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
               .bBeara = FieldOffset(&TFilterParms::bearerOn),
               .bOcr = FieldOffset(&TFilterParms::bOcr),
               .bTonbo = kNoField,
               .bInfo = FieldOffset(&TFilterParms::bInfo),
               .memo = FieldOffset(&TFilterParms::memo)},
    .tags =
        {
            TagColumn(&TFilterParms::BX),       // TB_X
            TagColumn(&TFilterParms::BY),       // TB_Y
            TagColumn(&TFilterParms::Hosei),    // TB_HOSEI
            TagColumn(&TFilterParms::Kakudai),  // TB_KAKUDAI
            TagColumn(&TFilterParms::Takasa),   // TB_TAKASA
            {kTagEmpty, 0},                     // TB_BEARA_FLG
            TagColumn(&TFilterParms::Beara),    // TB_BEARA
            {kTagEmpty, 0},                     // TB_TONBO_FLG
            TagColumn(&TFilterParms::bOcr),     // TB_OCR_FLG
            TagColumn(&TFilterParms::bInfo),    // TB_INFO_FLG
            {kTagEmpty, 0},                     // TB_NARROW
            {kTagEmpty, 0},                     // TB_BOLD
            {kTagEmpty, 0},                     // TB_RF_FLG
            {kTagEmpty, 0},                     // TB_MODULE
            {kTagEmpty, 0},                     // TB_CD
            {kTagEmpty, 0},                     // TB_CODE
        },
    .guardEnds = nullptr,
    .guardCount = 0,
    .getText = GetText,
    .encode = DucEncode,
    .draw = DrawScaledSymbol,
    .symbolBox = DucBox,
    .ocrPlace = DucOcr,
    .infoPlace = DucInfo,
    .infoText = DucInfoText,
};

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  DucDerive(Parms(message));
  TDrawBlock elements[kDucElements] = {};
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kDucElements;
  return RunJob(message, artList, count, &frame);
}
