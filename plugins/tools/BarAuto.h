// Automatic generation: the parameter block of file choices and the run that
// turns each line of a barcode information file into a barcode by playing the
// filter of the line's kind.
#pragma once

#include "AIFilePath.h"
#include "FrontEnd.h"
#include "InfoFile.h"

// Volume, parent folder and a length-prefixed name of at most 63 bytes.
using TFileSpec = SPPlatformFileSpecification;

enum TSaveFormat : ASInt32 { kFormatIllustrator = 1, kFormatEPS = 2, kFormatPDF = 3 };

struct TFilterParms {
  TFileSpec inFile;
  TFileSpec outFolder;
  unsigned char bSave;
  ASInt32 format;            // any value other than 1 and 2 saves PDF
  unsigned char nameSource;  // 1: file names from the data, 0: from the memo
  unsigned char bAskOptions;
  char line[kInfoFieldCount][kInfoFieldSize];  // the line being made
  char formatText[kTextFieldSize];             // the format as its action key carries it
};

// The whole run over the information file the block names.
ASErr CreateBarcode(AIFilterMessage* message);
