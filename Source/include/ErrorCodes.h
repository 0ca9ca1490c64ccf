// The plug-ins' own error codes: four characters that read as written in
// memory, so the error dialog can show them as text.
#pragma once

#include "ASTypes.h"

#define kBadCharErr AS_MEMORY_CODE('C', 'H', 'A', 'R')     /* character the symbology cannot take */
#define kBadLengthErr AS_MEMORY_CODE('S', 'T', 'R', 'E')   /* text of the wrong length or form */
#define kNoSelectionErr AS_MEMORY_CODE('!', 's', 'e', 'l') /* nothing to convert */
#define kBadVersionErr AS_MEMORY_CODE('!', 'v', 'e', 'r')  /* host is not version 14 */
#define kNoFontErr AS_MEMORY_CODE('F', 'O', 'N', 'T')      /* OCR-B font not installed */
#define kBadCodeErr AS_MEMORY_CODE('C', 'O', 'D', 'E')     /* code value out of range */
#define kBadCodeLengthErr AS_MEMORY_CODE('C', 'O', 'D', 'L') /* code values of the wrong length */
#define kBadUPCEErr AS_MEMORY_CODE('U', 'P', 'C', 'E')       /* number has no UPC-E form */
#define kNoFolderErr AS_MEMORY_CODE('N', 'O', 'F', 'L')
#define kLayerErr AS_MEMORY_CODE('L', 'A', 'Y', 'E')
#define kOpenErr AS_MEMORY_CODE('O', 'P', 'E', 'N')
#define kSizeErr AS_MEMORY_CODE('S', 'I', 'Z', 'E')
#define kCreateErr AS_MEMORY_CODE('C', 'R', 'E', 'A')
#define kColumnErr AS_MEMORY_CODE('C', 'O', 'L', 'U')
#define kStringLengthErr AS_MEMORY_CODE('S', 'T', 'R', 'L')
#define kDataErr AS_MEMORY_CODE('D', 'E', 'R', 'R')
#define kWriteErr AS_MEMORY_CODE('W', 'R', 'I', 'E')
#define kUndrawableErr AS_MEMORY_CODE('V', 'A', 'L', 'U') /* a parameter no filter can draw */
#define kUnexpectedErr \
  AS_MEMORY_CODE('!', 'E', 'X', 'C') /* the module threw what it never should */

#ifdef __cplusplus
// Each code as the error dialog and the string lists know it: a code whose
// value moved would show as another code's message or none.
static_assert(kBadCharErr == 0x52414843, "CHAR reads as text in memory");
static_assert(kBadLengthErr == 0x45525453, "STRE reads as text in memory");
static_assert(kNoSelectionErr == 0x6C657321, "!sel reads as text in memory");
static_assert(kBadVersionErr == 0x72657621, "!ver reads as text in memory");
static_assert(kNoFontErr == 0x544E4F46, "FONT reads as text in memory");
static_assert(kBadCodeErr == 0x45444F43, "CODE");
static_assert(kBadCodeLengthErr == 0x4C444F43, "CODL");
static_assert(kBadUPCEErr == 0x45435055, "UPCE");
static_assert(kNoFolderErr == 0x4C464F4E, "NOFL");
static_assert(kLayerErr == 0x4559414C, "LAYE");
static_assert(kOpenErr == 0x4E45504F, "OPEN");
static_assert(kSizeErr == 0x455A4953, "SIZE");
static_assert(kCreateErr == 0x41455243, "CREA");
static_assert(kColumnErr == 0x554C4F43, "COLU");
static_assert(kStringLengthErr == 0x4C525453, "STRL");
static_assert(kDataErr == 0x52524544, "DERR");
static_assert(kWriteErr == 0x45495257, "WRIE");
static_assert(kUndrawableErr == 0x554C4156, "VALU");
static_assert(kUnexpectedErr == 0x43584521, "!EXC");
static_assert(kCanceledErr == 0x53544F50, "host codes put the first character high");
static_assert(kOutOfMemoryErr == 0x214D454D, "!MEM");
static_assert(kSPAlreadyReported == 0x53214664, "S!Fd");
#endif
