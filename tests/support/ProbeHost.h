// A host with the probe plug-in loaded and started, for host tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Host.h"
#include "ProbeProtocol.h"
#include "TestSupport.h"

namespace quennet_test {

class ProbeHost : public ::testing::Test {
 protected:
  ProbeHost() : host_(testsupport::hostOptions(dir_.path())) {
    probe_ = &host_.loadPlugin(QUENNET_PROBE_MODULE);
    host_.startPlugins();
  }

  template <class Suite>
  const Suite& suite(const char* name, int32_t version) {
    const void* s = nullptr;
    EXPECT_EQ(host_.suites().acquire(name, version, &s), 0) << name;
    return *static_cast<const Suite*>(s);
  }

  ProbeGlobals& g() { return *static_cast<ProbeGlobals*>(probe_->globals); }
  const ProbeReceived& received(int i) { return g().received[i]; }

  // Nothing here writes preferences; any stray write stays in the test's folder.
  testsupport::TempDir dir_;
  host::Host host_;
  SPPlugin* probe_ = nullptr;
};

}  // namespace quennet_test
