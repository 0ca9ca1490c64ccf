// Geometry of the customer barcode: bars one pitch wide on a centre line,
// their heights by bar type, the placement's quiet zones, the box the crop
// marks and the bearer frame surround and the information line. Pure
// arithmetic on document points (y grows upwards).
#pragma once

#include "Job.h"
#include "ZipParms.h"

// 0.6 mm, 3.6 mm and 1.2 mm at the nominal 10-point size, in points.
inline constexpr double kZipPitch = 1.70078742;
inline constexpr double kZipLongHeight = 10.20472452;
inline constexpr double kZipTimingHeight = 3.40157484;
// The 2 mm margin: scaled beside the symbol when placing it, unscaled around
// the decoration box and below it.
inline constexpr double kZipMargin = 5.6692914;
// Size of the information line and its drop, points, never scaled.
inline constexpr double kZipInfoSize = 7.5;

// Fills the derived fields of the block from the user's values.
void ZipDerive(TFilterParms* p);
// Quiet zones (the scaled margin) and the distances of the decorations from
// the top of the bars: what places the symbol by its justification.
TSymbolBox ZipSymbolBox(const TFilterParms* p);
// The box around the bars whose top left is (x0, top): an unscaled 2 mm
// margin on every side, whatever the size. The crop marks and the bearer
// frame are drawn outside it.
AIRealRect ZipDecorationBox(const TFilterParms* p, AIReal x0, AIReal top, AIReal W);
// The rectangle of a bar of the given type (1 to 4) whose left edge is x,
// on the centre line yc.
TBarRect ZipBarRect(const TFilterParms* p, int type, AIReal x, AIReal yc);
// The information line, centred under the symbol whose top left is
// (x0, top): below the bearer frame when there is one, else below the room
// of the crop marks.
TTextPlace ZipInfoPlace(const TFilterParms* p, AIReal x0, AIReal top, AIReal W);
// "<point>pt BWR<hosei>μ(1/1000mm)" in Shift-JIS, from the host's numbers.
void MakeZipInfo(const char* point, const char* hosei, char* line);
