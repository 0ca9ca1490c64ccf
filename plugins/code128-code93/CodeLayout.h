// The geometry of the Code 128 and Code 93 symbols: bars hanging from the top
// edge, a quiet zone of ten modules (never under 2.54 mm) on each side, the
// human-readable line centred under the bars in OCR-B sized by the module,
// crop marks or a bearer frame around it all, the information line below.
#pragma once

#include "CodeParms.h"
#include "Job.h"

// Elements of the job's list: the longest accepted symbol takes 415.
#define kCodeElements 512

// Fills the derived fields of the block from the user's values.
void CodeDerive(TFilterParms* p);
// The quiet zone on each side, points.
AIReal CodeQuietZone(const TFilterParms* p);
// The human-readable size, points: charModules (11 for Code 128, 9 for
// Code 93) modules taken as millimetres, times 3.9.
AIReal CodeFontSize(const TFilterParms* p, int charModules);
// The bar height of a symbol W points wide when the user left it at 0: 15 %
// of the width with its quiet zones, at least 18 points (6.35 mm).
AIReal CodeAutoHeight(const TFilterParms* p, AIReal W);
// Quiet zones and decoration boxes; both boxes reserve the room of the
// human-readable line whether or not it is drawn.
TSymbolBox CodeSymbolBox(const TFilterParms* p, int charModules);
TTextPlace CodeOcrPlace(const TFilterParms* p, int charModules, const AIRealMatrix* anchor,
                        AIReal W);
TTextPlace CodeInfoPlace(const TFilterParms* p, int charModules, const AIRealMatrix* anchor,
                         AIReal W);
// "M<module µm>μ BWR<hosei>μ(1/1000mm)" in Shift-JIS from the host's numbers.
void MakeCodeInfo(const char* module, const char* hosei, char* line);
