"""Inputs the whole-process benchmarks share: the same numbers and the same
page of texts for every script, so their figures can be set side by side."""

import math
import random


def numbers(n, seed):
    """n twelve-digit JAN numbers (the check digit is the filter's)."""
    rng = random.Random(seed)
    return ["%012d" % rng.randrange(10**12) for _ in range(n)]


def write_texts_svg(path, texts):
    """A plain SVG of point texts, every one on a page as large as it needs
    (so that export draws all of them); returns the page's width and height
    in points."""
    n = len(texts)
    cols = max(4, math.ceil(math.sqrt(n * 110 / 140)))
    rows = math.ceil(n / cols)
    width, height = 80 + cols * 140, 200 + rows * 110
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}pt" height="{height}pt">\n')
        for i, text in enumerate(texts):
            x, y = 40 + (i % cols) * 140, 100 + (i // cols) * 110
            f.write(f'<text x="{x}" y="{y}">{text}</text>\n')
        f.write("</svg>\n")
    return width, height


def write_lines(path, texts):
    with open(path, "w") as f:
        f.write("\n".join(texts) + "\n")
