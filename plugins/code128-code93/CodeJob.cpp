// The job steps of the Code 128 and Code 93 filters, their job values and DoJob.
#include "CodeJob.h"

#include <cstring>

#include "AutoEdit.h"
#include "ErrorCodes.h"

namespace {

// Whether this run reads code values: the length limits are checked as the
// text is read, before the frame's memo is taken, and reading knows only
// the frame.
bool gRunCodeValues = false;

ASErr CodeGetText(AIArtHandle frame, char* text) {
  const TCodeSymbology& c = gCodeSymbology;
  ASErr error = ReadFrameText(frame, 0, c.mostUnits, -1, text);
  if (error) return error;
  const size_t limit = static_cast<size_t>(gRunCodeValues ? c.codeLimit : c.textLimit);
  return std::strlen(text) > limit ? kBadLengthErr : kNoErr;
}

ASErr CodeEncode(AIFilterMessage* message, TJobFrame* frame) {
  const TCodeSymbology& c = gCodeSymbology;
  TFilterParms* p = CodeParms(message);
  const bool codeValues = p->bCode == 1;
  size_t L = std::strlen(frame->text);
  // One trailing line break ends the data; a second one is data, and refused.
  if (L > 0 && frame->text[L - 1] == '\r') --L;
  if (codeValues && L % static_cast<size_t>(c.groupWidth) != 0) return c.groupLengthErr;
  frame->text[L] = '\0';

  ASErr error = c.encode(p->module, frame->text, static_cast<int>(L), codeValues, frame->elements,
                         &frame->count, &frame->total);
  if (error) return error;
  // Code values have no characters to show: the line is drawn empty.
  if (codeValues) {
    frame->readable[0] = '\0';
  } else {
    std::memcpy(frame->readable, frame->text, L);
    frame->readable[L] = '\r';
    frame->readable[L + 1] = '\0';
  }
  frame->W = frame->total;
  if (p->Takasa == 0.0f) p->height = CodeAutoHeight(p, frame->W);
  return kNoErr;
}

TSymbolBox CodeBox(AIFilterMessage* message, AIReal) {
  return CodeSymbolBox(CodeParms(message), gCodeSymbology.charModules);
}

TTextPlace CodeOcr(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return CodeOcrPlace(CodeParms(message), gCodeSymbology.charModules, anchor, W);
}

TTextPlace CodeInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return CodeInfoPlace(CodeParms(message), gCodeSymbology.charModules, anchor, W);
}

ASErr CodeInfoText(AIFilterMessage* message, char* line) {
  char module[kTagBufferSize];
  char hosei[kTagBufferSize];
  ASErr error = MicronsToText(CodeParms(message)->Module, module);
  if (!error) error = RealToText(CodeParms(message)->Hosei, hosei);
  if (error) return error;
  MakeCodeInfo(module, hosei, line);
  return kNoErr;
}

}  // namespace

constinit const TJobValues gJobValues = {
    .fields = UsualJobFields<TFilterParms>(FieldOffset(&TFilterParms::memo)),
    .tags =
        {
            TagColumn(&TFilterParms::BX),       // TB_X
            TagColumn(&TFilterParms::BY),       // TB_Y
            TagColumn(&TFilterParms::Hosei),    // TB_HOSEI
            TagColumn(&TFilterParms::Kakudai),  // TB_KAKUDAI
            TagColumn(&TFilterParms::Takasa),   // TB_TAKASA
            TagColumn(&TFilterParms::bBeara),   // TB_BEARA_FLG
            TagColumn(&TFilterParms::Beara),    // TB_BEARA
            TagColumn(&TFilterParms::bTonbo),   // TB_TONBO_FLG
            TagColumn(&TFilterParms::bOcr),     // TB_OCR_FLG
            TagColumn(&TFilterParms::bInfo),    // TB_INFO_FLG
            {kTagEmpty, 0},                     // TB_NARROW
            {kTagEmpty, 0},                     // TB_BOLD
            {kTagEmpty, 0},                     // TB_RF_FLG
            TagColumn(&TFilterParms::Module),   // TB_MODULE
            {kTagEmpty, 0},                     // TB_CD
            TagColumn(&TFilterParms::bCode),    // TB_CODE
        },
    .guardEnds = nullptr,
    .guardCount = 0,
    .getText = CodeGetText,
    .encode = CodeEncode,
    .draw = DrawScaledSymbol,
    .symbolBox = CodeBox,
    .ocrPlace = CodeOcr,
    .infoPlace = CodeInfo,
    .infoText = CodeInfoText,
};

ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) {
  TFilterParms* p = CodeParms(message);
  CodeDerive(p);
  gRunCodeValues = p->bCode == 1;
  TDrawBlock elements[kCodeElements];
  TJobFrame frame = {};
  frame.elements = elements;
  frame.capacity = kCodeElements;
  return RunJob(message, artList, count, &frame);
}
