// The plug-in codes that the JAN family's encoding steps return. They are
// four characters in memory order, so the error dialog can show them as text.
#ifndef QUENNET_JAN_ENCODER_ERRORS_H
#define QUENNET_JAN_ENCODER_ERRORS_H

#include "ASTypes.h"

// A character that the symbology cannot encode.
inline constexpr ASErr kCharErr = AS_MEMORY_CODE('C', 'H', 'A', 'R');
// Text too short, too long, or not of the form the symbology reads.
inline constexpr ASErr kStreErr = AS_MEMORY_CODE('S', 'T', 'R', 'E');
// A UPC-A number that has no zero-suppressed UPC-E form.
inline constexpr ASErr kUpceErr = AS_MEMORY_CODE('U', 'P', 'C', 'E');

static_assert(kCharErr == 0x52414843);
static_assert(kStreErr == 0x45525453);
static_assert(kUpceErr == 0x45435055);

#endif
