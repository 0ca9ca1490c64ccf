/* SP Basic suite: handed over in every message; never in a suite table. */
#ifndef QUENNET_SPBASIC_H
#define QUENNET_SPBASIC_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

typedef struct SPBasicSuite {
  /* Fills *suite with the table published under exactly name + version.
   * Non-zero (and *suite untouched) when the host has no such suite. */
  ASErr (*AcquireSuite)(const char* name, ASInt32 version, const void** suite);
  /* Balances one AcquireSuite. Non-zero for a suite never acquired. */
  ASErr (*ReleaseSuite)(const char* name, ASInt32 version);
  /* Exact byte comparison of two zero-terminated strings. */
  ASBoolean (*IsEqual)(const char* token1, const char* token2);
  /* A block owned by the caller until FreeBlock. */
  ASErr (*AllocateBlock)(size_t size, void** block);
  ASErr (*FreeBlock)(void* block);
} SPBasicSuite;

#ifdef __cplusplus
}
#endif

#endif
