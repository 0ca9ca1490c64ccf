// The OCR layout's steps of the job frame.
#include "JanOcr.h"

#include "AutoEdit.h"

TSymbolBox JanOcrBox(AIFilterMessage* message, AIReal W) {
  return JanOcrSymbolBox(gJanOcrLayout, JanParms(message), W);
}

TTextPlace JanOcrDigits(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return JanOcrDigitPlace(gJanOcrLayout, JanParms(message), anchor, W);
}

TTextPlace JanOcrInfo(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W) {
  return JanOcrInfoPlace(JanParms(message), anchor, W);
}

ASErr JanOcrDraw(AIFilterMessage* message, TJobFrame* frame) {
  TFilterParms* p = JanParms(message);
  const AIReal s = p->scale;
  const AIReal W = frame->W;
  AIRealMatrix bars = frame->anchor;
  bars.tx += JanOcrBarShift(W, s);
  ASErr error = DrawBarcode(message, frame->elements, frame->count, &bars, frame->group);
  if (error) return error;

  // The decorations of this symbol only: the block's scale and the frame's
  // width are the chosen ones again for the next frame of the run.
  p->scale = JanOcrDecorationScale(s);
  frame->W = JanOcrDecorationWidth(W, s);
  error = DrawDecorations(message, frame);
  p->scale = s;
  frame->W = W;
  return error;
}
