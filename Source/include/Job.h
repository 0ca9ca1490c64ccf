// The job frame every symbology filter runs: the loop over the art the filter
// run hands over, the reading of each text frame, the placement of its symbol
// and the group, tags and clean-up around the filter's own encoding and
// drawing. A filter supplies its values and its own steps in `gJobValues`.
#pragma once

#include "JobValues.h"

// The filter's job, called by the filter run with the selection (or the one
// text frame tagged "TB_ACTION") as a host handle of count art handles.
ASErr DoJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count);

// The shared frame: converts every text frame of the list not tagged "TB_OBJ"
// with the filter's steps. The first error ends the job.
ASErr RunJob(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count, TJobFrame* frame);

// The anchor of a text frame: a point text's anchor point, else the top left
// of the bounds of the frame's path.
ASErr GetTextPos(AIArtHandle frame, AIRealMatrix* anchor);
// The justification of the frame's first paragraph.
ASErr GetTextPara(AIArtHandle frame, ASInt32* justification);
// Reads the frame's text: "STRE" when it holds fewer than `least` or more
// than `most` UTF-16 units, else its first n units (all of them for n < 0)
// into text in the platform encoding, zero-terminated; a text longer than 255
// bytes there is cut at the last character boundary within them.
ASErr ReadFrameText(AIArtHandle frame, ASInt32 least, ASInt32 most, ASInt32 n, char* text);

// The bars with DrawBarcode and the decorations the flags ask for: the
// draw step of the EAN family.
ASErr DrawSymbol(AIFilterMessage* message, TJobFrame* frame);
// The bars with DrawScaledBars (widths in points at the symbol's scale) and
// the decorations: the draw step of the filters whose encoders scale.
ASErr DrawScaledSymbol(AIFilterMessage* message, TJobFrame* frame);
// The human-readable line, crop marks, bearer frame and information line, as
// flagged, in that order.
ASErr DrawDecorations(AIFilterMessage* message, TJobFrame* frame);
