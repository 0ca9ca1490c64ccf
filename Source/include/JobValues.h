// What a symbology filter supplies to the shared job frame and drawing (its
// values and its own steps, the working record of one text frame) and typed
// reads of its parameter block: the job frame and the drawing steps both read
// the block, and neither needs the other for it.
#pragma once

#include <cstddef>

#include "AISuites.h"
#include "BarLayout.h"
#include "BarTags.h"
#include "TDrawBlock.h"

// The anchor of a text frame travels to the drawing functions as the
// translation of a matrix; the other four entries are set to 1 and not used.
struct AIRealMatrix {
  AIReal a, b, c, d, tx, ty;
};

// Offsets of the values the shared code reads in a filter's parameter block.
#define kNoField ((size_t)-1)
struct TJobFields {
  size_t BX, BY;                       // AIReal: offsets of the symbol, points
  size_t reduction;                    // AIReal: bar width reduction, points x 1000
  size_t scale;                        // AIReal: magnification as a factor
  size_t height;                       // AIReal: bar height, points
  size_t guardHeight;                  // AIReal: guard bar height, points (kNoField: none)
  size_t bearer;                       // AIReal: bearer width, points, signed (kNoField: none)
  size_t bBeara, bOcr, bTonbo, bInfo;  // unsigned char flags (kNoField: never set)
  size_t memo;                         // char[kTagBufferSize]
};

// The fields of a block that holds them under their usual names (BX, BY,
// reduction, scale, height, bearer, bBeara, bOcr, bTonbo, bInfo), with the
// memo and guard bar height where the block keeps them.
template <class Block>
constexpr TJobFields UsualJobFields(size_t memo, size_t guardHeight = kNoField) {
  return TJobFields{.BX = offsetof(Block, BX),
                    .BY = offsetof(Block, BY),
                    .reduction = offsetof(Block, reduction),
                    .scale = offsetof(Block, scale),
                    .height = offsetof(Block, height),
                    .guardHeight = guardHeight,
                    .bearer = offsetof(Block, bearer),
                    .bBeara = offsetof(Block, bBeara),
                    .bOcr = offsetof(Block, bOcr),
                    .bTonbo = offsetof(Block, bTonbo),
                    .bInfo = offsetof(Block, bInfo),
                    .memo = memo};
}

// Working record of one text frame. The text and human-readable buffers are
// zeroed once per run and reused frame after frame.
struct TJobFrame {
  AIArtHandle frame;              // the source text frame
  AIRealMatrix anchor;            // its anchor, moved by the placement
  ASInt32 justification;          // of its first paragraph
  char text[kTagBufferSize];      // the data as the filter's reading rule left it
  char readable[kTagBufferSize];  // the human-readable line
  TDrawBlock* elements;           // the filter's fixed-size element list
  int capacity;                   // its size
  int count;                      // elements in use (set to 0 before encoding)
  float total;                    // running total of their widths (set to 0 before encoding)
  AIReal W;                       // width of the symbol, points
  AIArtHandle group;              // the barcode group once created
  void* filterData;               // whatever else the filter's own steps share
};

// Where a point text of a barcode goes and how it is set.
struct TTextPlace {
  AIRealPoint at;    // anchor of the point text (centred on it)
  AIReal size;       // font size, points
  ASInt32 tracking;  // 1/1000 em
};

// A symbology filter's values and its own steps.
struct TJobValues {
  TJobFields fields;
  TTagColumn tags[kBlockTagCount];  // "TB_X" to "TB_CODE"
  // DrawBarcode draws the bar runs that end on one of these element indexes
  // to the guard height while the digits are shown (so do the runs whose last
  // element carries the long-bar flag, which only the UPC encoders set).
  const int* guardEnds;
  int guardCount;
  // Reads the frame's data into text (the filter's reading rule).
  ASErr (*getText)(AIArtHandle frame, char* text);
  // Encodes frame->text into frame->elements, fills frame->readable and
  // frame->W. Runs after the frame's memo has been taken.
  ASErr (*encode)(AIFilterMessage* message, TJobFrame* frame);
  // Draws the bars and the decorations into frame->group.
  ASErr (*draw)(AIFilterMessage* message, TJobFrame* frame);
  // The quiet zones and decoration boxes of a symbol W points wide.
  TSymbolBox (*symbolBox)(AIFilterMessage* message, AIReal W);
  // Place and size of the human-readable line and of the information line.
  TTextPlace (*ocrPlace)(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);
  TTextPlace (*infoPlace)(AIFilterMessage* message, const AIRealMatrix* anchor, AIReal W);
  // Formats the information line (platform encoding, kTagBufferSize bytes).
  ASErr (*infoText)(AIFilterMessage* message, char* line);
  // The filter's own human-readable line, for a line that is more than one
  // centred run of one size (null: DrawOCR with ocrPlace).
  ASErr (*drawOCR)(AIFilterMessage* message, TJobFrame* frame) = nullptr;
};

// Supplied by every symbology deliverable.
extern const TJobValues gJobValues;

// The parameter block of a filter message and typed views of its fields.
char* JobBlock(AIFilterMessage* message);
AIReal JobReal(AIFilterMessage* message, size_t offset);
unsigned char JobFlag(AIFilterMessage* message, size_t offset);
char* JobMemo(AIFilterMessage* message);
