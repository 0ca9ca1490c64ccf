// A host with the probe plug-in loaded and started, for host tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Host.h"
#include "ProbeProtocol.h"

namespace quennet_test {

class ProbeHost : public ::testing::Test {
 protected:
  ProbeHost() : host_(options()) {
    probe_ = &host_.loadPlugin(QUENNET_PROBE_MODULE);
    host_.startPlugins();
  }
  ~ProbeHost() override { std::filesystem::remove(options().prefsFile); }

  // Nothing here writes preferences; keep any stray write out of the user's.
  static host::HostOptions options() {
    host::HostOptions o;
    o.prefsFile = std::filesystem::temp_directory_path() /
                  ("quennet-probe-prefs-" + std::to_string(::getpid()));
    return o;
  }

  template <class Suite>
  const Suite& suite(const char* name, int32_t version) {
    const void* s = nullptr;
    EXPECT_EQ(host_.suites().acquire(name, version, &s), 0) << name;
    return *static_cast<const Suite*>(s);
  }

  ProbeGlobals& g() { return *static_cast<ProbeGlobals*>(probe_->globals); }
  const ProbeReceived& received(int i) { return g().received[i]; }

  host::Host host_;
  SPPlugin* probe_ = nullptr;
};

}  // namespace quennet_test
