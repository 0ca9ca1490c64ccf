// What a document can hold. The model refuses anything beyond these where it
// enters, the native reader refuses it naming the element, and so the writer
// only ever writes what the reader takes back: one set of numbers for all
// three keeps them from drifting apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "../loader/Guard.h"
#include "../text/TextLimits.h"

namespace host::doc::limits {

// Bytes of a native document, read or written. A barcode costs a few
// kilobytes, so this holds well over a hundred thousand of them.
inline constexpr size_t kMaxDocumentBytes = size_t{1} << 30;
// Points from the origin; anything beyond is not a drawing (and float
// coordinates have no fraction left there).
inline constexpr double kMaxCoordinate = 1e7;
inline constexpr double kMaxPageSize = 100000;  // points, each side
// Art inside art: a layer's own art is at depth 1.
inline constexpr int kMaxNesting = 200;
// Elements inside elements of a plain SVG, whose texts are read: it has no
// art of ours, and this keeps a hostile nesting from costing more than a walk.
inline constexpr int kMaxPlainNesting = kMaxNesting;
inline constexpr size_t kMaxSegments = 32767;  // per path; the suites count in ASInt16
// A text's type: the text suites own these.
using text::limits::kMaxFontSize;
using text::limits::kMaxLeading;
using text::limits::kMaxTracking;
inline constexpr double kMaxStrokeWidth = 1e5;  // points
inline constexpr size_t kMaxLayers = 10000;
inline constexpr size_t kMaxViews = 1000;
inline constexpr size_t kMaxFontName = 255;  // bytes
inline constexpr int kMaxStyleRunAlignment = 100;
// A point text's matrix, each entry: a text scaled beyond this covers more
// than any page.
inline constexpr double kMaxTextMatrixEntry = 1e4;

// NaN fails every one of these.
constexpr bool coordinateOk(double v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; }
constexpr bool pageSizeOk(double v) { return v > 0 && v <= kMaxPageSize; }
using text::limits::fontSizeOk;
using text::limits::leadingOk;
using text::limits::trackingOk;
constexpr bool strokeWidthOk(double v) { return v >= 0 && v <= kMaxStrokeWidth; }
// A matrix that flattens the text onto a line (determinant 0) turns nothing
// back: no output could draw it, no editor undo it.
constexpr bool textMatrixOk(double a, double b, double c, double d) {
  for (double v : {a, b, c, d})
    if (!(v >= -kMaxTextMatrixEntry && v <= kMaxTextMatrixEntry)) return false;
  return a * d - b * c != 0;
}

// Thrown where a value beyond these enters the model through a suite call.
using text::limits::refuse;

}  // namespace host::doc::limits
