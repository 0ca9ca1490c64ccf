/* Basic types and error codes shared by the host and every plug-in.
 * C-compatible: plug-ins and host both compile against it. */
#ifndef QUENNET_ASTYPES_H
#define QUENNET_ASTYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t ASErr;
typedef unsigned char ASBoolean;
typedef int32_t ASInt32;
typedef int16_t ASInt16;
typedef uint16_t ASUnicode; /* one UTF-16 unit */
typedef float AIReal;       /* the host's real numbers are 32-bit floats */

typedef struct AIRealPoint {
  AIReal h, v;
} AIRealPoint;

/* y grows upwards: top > bottom for anything with height. */
typedef struct AIRealRect {
  AIReal left, top, right, bottom;
} AIRealRect;

#define kNoErr 0

/* Two ways of writing a four-character code as a 32-bit value.
 * The host writes its codes with the first character in the most significant
 * byte ('STOP' = 0x53544F50). Codes that must read as text in memory
 * ("CHAR" = 0x52414843 on the little-endian machines we run on) put the first
 * character in the lowest byte. Keep both explicit: mixing them up is the
 * classic way to make an error dialog show "POTS". */
#define AS_HOST_CODE(a, b, c, d)                                                         \
  ((ASErr)(((uint32_t)(unsigned char)(a) << 24) | ((uint32_t)(unsigned char)(b) << 16) | \
           ((uint32_t)(unsigned char)(c) << 8) | (uint32_t)(unsigned char)(d)))
#define AS_MEMORY_CODE(a, b, c, d) AS_HOST_CODE(d, c, b, a)

/* Host codes the plug-ins know by value. */
#define kCanceledErr AS_HOST_CODE('S', 'T', 'O', 'P')       /* user cancelled a dialog */
#define kOutOfMemoryErr AS_HOST_CODE('!', 'M', 'E', 'M')    /* no memory for a block */
#define kSPAlreadyReported AS_HOST_CODE('S', '!', 'F', 'd') /* never shown again */

/* Host codes of this host; each has its own value so a report says what failed. */
#define kHostSuiteMissingErr AS_HOST_CODE('!', 'S', 'U', 'I') /* no suite of that name/version */
#define kHostBadParameterErr AS_HOST_CODE('P', 'A', 'R', 'M') /* null or out-of-range argument */
#define kHostNoDocumentErr AS_HOST_CODE('D', 'O', 'C', '?')   /* no document is open */
#define kHostNoSuchTagErr AS_HOST_CODE('T', 'A', 'G', '?')    /* art carries no such tag */
#define kHostNoSuchKeyErr AS_HOST_CODE('K', 'E', 'Y', '?')    /* action value lacks the key */
#define kHostWrongTypeErr AS_HOST_CODE('T', 'Y', 'P', '?')    /* key or tag of another type */
#define kHostNoSuchFontErr AS_HOST_CODE('F', 'N', 'T', '?')   /* font not installed */
#define kHostNoSuchEventErr AS_HOST_CODE('E', 'V', 'T', '?')  /* action event not registered */
#define kHostResourceErr \
  AS_HOST_CODE('R', 'S', 'R', '?')                      /* resource missing in the plug-in's file */
#define kHostArtErr AS_HOST_CODE('A', 'R', 'T', '?')    /* art is not of the kind the call needs */
#define kHostLockedErr AS_HOST_CODE('L', 'C', 'K', '!') /* layer cannot take new art */
#define kHostIOErr AS_HOST_CODE('I', 'O', 'E', 'R')     /* file could not be read or written */
#define kHostInjectedErr AS_HOST_CODE('F', 'A', 'U', 'L') /* failure injected by a test */
#define kHostInternalErr AS_HOST_CODE('I', 'N', 'T', '!') /* host fault; never expected */
/* A value a document cannot hold: a coordinate beyond 1e7 pt, a font size
 * beyond 10000 pt, tracking beyond 100000/1000 em, art nested deeper than 200
 * levels... Distinct from kHostBadParameterErr so the plug-in can tell the user
 * that a parameter (offset, bar height, magnification) is too large. */
#define kHostOutOfRangeErr AS_HOST_CODE('R', 'N', 'G', '!')

#ifdef __cplusplus
}
#endif

#endif
