// The run of automatic generation over real barcode information files.
#include <gtest/gtest.h>

#include "AutoFixture.h"
