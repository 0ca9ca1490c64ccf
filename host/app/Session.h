// One run of the host for one command: loads and starts the plug-ins, echoes
// what a user would see, and turns reported errors into the exit status.
#pragma once

#include <memory>
#include <string>

#include "Commands.h"
#include "Host.h"
#include "RunInputs.h"

namespace quennet {

class Session {
 public:
  explicit Session(const GlobalOptions& g);
  ~Session();

  host::Host& host() { return *host_; }
  // The plug-in's item in the shared about group (null if it added none).
  AIMenuItemHandle aboutItem(const SPPlugin& p);
  std::string aboutTitle(const SPPlugin& p);  // UTF-8
  // Exit status: `status` if non-zero, else 1 when any error dialog was shown
  // or a dialog script action could not be carried out, else 0. A run that
  // succeeded quits the host and writes its preferences; one that cannot
  // write them warns and keeps its 0. Nothing runs in the host after it.
  int finish(int status = 0);

 private:
  // What the command reads, which nothing it writes may replace; it outlives
  // the host and every file the host writes.
  host::RunInputs inputs_;
  std::unique_ptr<host::Host> host_;
};

}  // namespace quennet
