// The UPC digit lines.
#include "UpcLayout.h"

namespace {

// The digit line's baseline lies 0.83 of the digit size (10.5, scaled) below the bars.
const double kOcrDrop = 0.83 * 10.5;
// The small digits outside the bars; the closing CR keeps this size too.
const float kSmallSize = 7.8f;
// Style-run alignment of the whole line: the runs of different sizes share
// one baseline (ATE::StyleRunAlignment 2).
const ASInt32 kUpcAlignment = 2;

}  // namespace

// d0, blank, d1..d5 0xA6 d6..d10, blank, check digit.
const TUpcDigitLine kUPCADigitLine = {
    0.0,
    {{0, 1, 7.8f, 0}, {1, 2, 17.8f, 0}, {2, 13, 10.5f, -98}, {13, 14, 18.9f, 0}, {14, 15, 7.8f, 0}},
};

// '0', blank, the six UPC-E digits, blank, check digit; the line sits a little
// left of the middle of the bars, which the end guard makes longer on the right.
const TUpcDigitLine kUPCEDigitLine = {
    0.763,
    {{0, 1, 7.8f, 0}, {1, 2, 9.3f, 0}, {2, 8, 10.5f, -98}, {8, 9, 11.0f, 0}, {9, 10, 7.8f, 0}},
};

void UpcOcrText(const TUpcDigitLine* line, const TFilterParms* p, const AIRealMatrix* anchor,
                AIReal W, TOCRText* text, TTextRun runs[kUpcRuns]) {
  const double s = p->scale;
  const AIReal x0 = anchor->tx + p->BX;
  const AIReal y0 = anchor->ty + p->BY;
  for (int i = 0; i < kUpcRuns; ++i) {
    runs[i] = line->runs[i];
    runs[i].size = static_cast<AIReal>(line->runs[i].size * s);
  }
  text->at.h = static_cast<AIReal>(x0 + W / 2 - line->back * s);
  text->at.v = static_cast<AIReal>(y0 - p->height - kOcrDrop * s);
  text->justification = 2;
  text->size = static_cast<AIReal>(kSmallSize * s);
  text->tracking = 0;
  text->leading = 0;
  text->alignment = kUpcAlignment;
  text->runs = runs;
  text->runCount = kUpcRuns;
}
