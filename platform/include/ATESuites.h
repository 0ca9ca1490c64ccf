/* The text-engine suites. The SDK text classes (platform/sdk) reach the
 * host's text engine only through these tables. A suite whose record is not
 * defined in its own header is published empty: acquirable, never called. */
#ifndef QUENNET_ATESUITES_H
#define QUENNET_ATESUITES_H

#include "ASTypes.h"
#include "ATESuiteList.h"
#include "ATETextSuites.h"

#endif
