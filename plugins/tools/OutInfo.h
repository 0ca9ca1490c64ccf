// Information output: the selected barcode groups' tags into a barcode
// information file chosen in the tool's dialog.
#pragma once

#include "FrontEnd.h"
#include "InfoFile.h"

struct TOutInfoParms {
  SPPlatformFileSpecification file;            // the file to write
  char fileName[kTextFieldSize];               // its name as shown and recorded
  char line[kInfoFieldCount][kInfoFieldSize];  // the line being written
};

extern const TFrontEnd kOutInfoFrontEnd;

// The run: the selection's barcode groups, one line each, into the file.
ASErr OutInfoGoJob(AIFilterMessage* message);
