/* "SP Blocks Suite" v2: plain memory blocks for the SDK helpers. */
#ifndef QUENNET_SPBLOCKS_H
#define QUENNET_SPBLOCKS_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kSPBlocksSuite "SP Blocks Suite"
#define kSPBlocksSuiteVersion 2

typedef struct SPBlocksSuite {
  /* debug names the block in the host's leak report. */
  ASErr (*AllocateBlock)(size_t size, const char* debug, void** block);
  ASErr (*FreeBlock)(void* block);
} SPBlocksSuite;

#ifdef __cplusplus
}
#endif

#endif
