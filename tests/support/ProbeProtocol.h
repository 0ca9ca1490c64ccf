/* The probe: a small plug-in module for host tests. It registers one filter
 * and one action event through the suites, does what its globals block tells
 * it, and notes there what it received. The test reads and writes the block
 * through the host's record of the plug-in (SPPlugin::globals), the one field
 * the host carries between the two sides anyway.
 *
 * C-compatible: compiled into the module and into the tests. */
#ifndef QUENNET_TESTS_PROBEPROTOCOL_H
#define QUENNET_TESTS_PROBEPROTOCOL_H

#include "AIActionManager.h"
#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The module file is QuennetProbe.so, so this is also its plug-in name. */
#define kProbeName "QuennetProbe"
#define kProbeEvent "QuennetProbe"
#define kProbeCategory "Test"
#define kProbeTitle "Probe"

/* The probe's event keys, in registration order. */
#define kProbeKeyReal AS_HOST_CODE('a', 'a', '0', '1')    /* 'real', shown */
#define kProbeKeyBool AS_HOST_CODE('a', 'a', '0', '2')    /* 'bool', shown */
#define kProbeKeyInteger AS_HOST_CODE('a', 'a', '0', '3') /* 'long', shown */
#define kProbeKeyString AS_HOST_CODE('a', 'a', '0', '4')  /* 'strn', hidden */

/* The parameter block the probe makes in "AI Get Parameters". */
typedef struct ProbeBlock {
  ASInt32 magic; /* kProbeBlockMagic */
  ASInt32 runs;  /* raised by every "AI Go" */
} ProbeBlock;
#define kProbeBlockMagic 0x50524F42

/* One message as the probe saw it. */
typedef struct ProbeReceived {
  char caller[32];
  char selector[32];
  AIFilterHandle filter;       /* "AI Filter" messages */
  AIMdMemoryHandle parameters; /* the block in the message on arrival */
  ASBoolean showDialog;        /* "Do Action" */
  ASBoolean inRecordMode;      /* InRecordMode during the message */
  ASErr readResult;            /* "Do Action": the first key read that failed, else 0 */
  AIReal real;                 /* "Do Action": the keys read, in key order */
  ASBoolean flag;
  ASInt32 integer;
  char text[64];
} ProbeReceived;

#define kProbeMaxReceived 32

typedef struct ProbeGlobals {
  /* Start-up */
  AIFilterHandle filter;
  ASErr startupResult;

  /* Set by the test: what the next messages return ... */
  ASErr getParametersResult;
  ASErr goResult;
  ASErr doActionResult;
  /* ... what "AI Go" records while the host records (then deletes its value) ... */
  AIReal recordReal;
  ASBoolean recordFlag;
  ASInt32 recordInteger;
  char recordText[64];
  /* ... and, in "Do Action", an event to play from inside the call (one shot:
   * cleared before the play) and whether to try deleting the host's value. */
  char playFromDoAction[64];
  ASErr nestedPlayResult;
  ASBoolean deleteHostValue;
  ASErr deleteHostValueResult;

  /* What arrived, oldest first; count keeps rising past the array. */
  ASInt32 count;
  ProbeReceived received[kProbeMaxReceived];
} ProbeGlobals;

#ifdef __cplusplus
}
#endif

#endif
