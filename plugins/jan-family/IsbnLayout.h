// Geometry of the ISBN arrangement: the ISBN symbol above the price symbol,
// each with its digit line, and the two-line text block beside them (right of
// the symbols when bRF is set, left of them otherwise), crop marks or a bearer
// frame around the whole and the information line below. The arrangement is
// placed by a nominal width of 242 points (scaled), whatever its order.
#pragma once

#include "IsbnParms.h"
#include "Job.h"
#include "JanText.h"

// Fills the derived fields of the block from the user's values.
void IsbnDerive(TISBNParms* p);
// The width the arrangement is placed by.
AIReal IsbnPlacementWidth(const TISBNParms* p);
// The width to hand DrawTonbo and DrawBeara with the box of IsbnSymbolBox, so
// that both boxes end 277 points (scaled) right of the bars' start.
AIReal IsbnDecorationWidth(const TISBNParms* p);
TSymbolBox IsbnSymbolBox(const TISBNParms* p);

// Where the bars of the two symbols start, relative to (x0, y0): the symbol
// column (0, or 63 mm when the text block is on the left) and the drop of the
// price symbol (10 mm and one bar height).
AIReal IsbnColumn(const TISBNParms* p);
AIReal IsbnPriceDrop(const TISBNParms* p);

// The three OCR-B texts of the arrangement, in drawing order: the ISBN
// symbol's digit line, the text block, the price symbol's digit line. W1 is
// the symbols' width.
enum { kIsbnDigitsText = 0, kIsbnBlockText = 1, kIsbnPriceText = 2 };
void IsbnTexts(const TISBNParms* p, const AIRealMatrix* anchor, AIReal W1, TOCRText texts[3]);

TTextPlace IsbnInfoPlace(const TISBNParms* p, const AIRealMatrix* anchor);
