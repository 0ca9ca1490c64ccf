#!/usr/bin/python3
"""Makes the OCR font the plug-ins ask for ("OCRB-Circle") from Debian's OCR-B.

OCR-B as installed has no yen sign, and none of the two half-width forms the
JAN family's digit lines carry at the guard bars (U+FF62 and U+FF66). The
font made here is OCR-B with a yen sign drawn in its own strokes (its Y and
the bars of its equals sign) and those two forms as blanks of a digit's
width. Every other glyph is OCR-B's own. Its family stays "OCR B", so that a
program showing a document without it takes the installed OCR-B, whose
digits are the same; its PostScript name tells the two apart.

usage: make-ocr-font.py OCRB.otf OUT.otf
"""
import sys

from fontTools.misc.transform import Transform
from fontTools.pens.recordingPen import RecordingPen, replayRecording
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FAMILY = "OCR B"
POSTSCRIPT = "QuennetOCRB-Regular"
# Where the yen sign's two bars cross the Y's stem (their centres, in font
# units): the upper one under the fork, the lower one a bar's pitch lower,
# as the equals sign spaces its bars.
YEN_BARS = (330, 160)


def main(source, target):
    font = TTFont(source, recalcTimestamp=False)
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    cff = font["CFF "].cff
    top = cff.topDictIndex[0]
    private = top.Private
    width = font["hmtx"][cmap[ord("0")]][0]  # every glyph of OCR-B has a digit's width

    def charstring(draw):
        advance = width - private.nominalWidthX if width != private.defaultWidthX else None
        pen = T2CharStringPen(advance, glyphs)
        draw(pen)
        return pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)

    # The equals sign's lower bar, whose centre line is its middle.
    bar = RecordingPen()
    glyphs[cmap[ord("=")]].draw(bar)
    first = [i for i, (op, _) in enumerate(bar.value) if op == "closePath"][0]
    lower = bar.value[: first + 1]
    ys = [p[1] for _, pts in lower for p in pts]
    centre = (min(ys) + max(ys)) / 2

    def yen(pen):
        glyphs[cmap[ord("Y")]].draw(pen)
        for y in YEN_BARS:
            moved = TransformPen(pen, Transform().translate(0, y - centre))
            replayRecording(lower, moved)

    added = {
        "yen": (0x00A5, charstring(yen)),
        "uniFF62": (0xFF62, charstring(lambda pen: None)),
        "uniFF66": (0xFF66, charstring(lambda pen: None)),
    }
    order = font.getGlyphOrder()
    strings = top.CharStrings
    for name, (code, cs) in added.items():
        if name in strings.charStrings:
            sys.exit(f"{source} already has a glyph {name}")
        strings.charStringsIndex.append(cs)
        strings.charStrings[name] = len(strings.charStringsIndex) - 1
        order.append(name)
        font["hmtx"][name] = (width, 0)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[code] = name
    top.charset = order
    font.setGlyphOrder(order)
    font["maxp"].numGlyphs = len(order)
    font["hhea"].numberOfHMetrics = len(order)

    cff.fontNames = [POSTSCRIPT]
    top.FullName = FAMILY + " Regular for Quennet"
    top.FamilyName = FAMILY
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    names.setName(FAMILY, 1, 3, 1, 0x409)
    names.setName("Regular", 2, 3, 1, 0x409)
    names.setName(POSTSCRIPT + ";made for Quennet from OCR-B", 3, 3, 1, 0x409)
    names.setName(FAMILY + " Regular for Quennet", 4, 3, 1, 0x409)
    names.setName(POSTSCRIPT, 6, 3, 1, 0x409)
    names.setName(
        "OCR-B by Norbert Schwarz and Matthew Skala (public domain), with a yen sign "
        "and two blank half-width forms added for Quennet.",
        10, 3, 1, 0x409)
    if "FFTM" in font:
        del font["FFTM"]  # the source's build time, not this font's
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
