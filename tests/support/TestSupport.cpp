/*
 * Helpers for host tests that load the built plug-in modules. TempDir gives each test its own
 * folder, and hostOptions, stagePlugin and runProgram put preferences, staged module copies and
 * program output inside it. makeSocketFile and makeNullDevice create special files for tests to
 * point writes at. getFilterParameters sends one message the way the Filter menu does, and entries
 * and lastDialogLines filter the host's transcript for checks.
 */
#include "TestSupport.h"

#include "DialogManager.h"
#include "Filters.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

namespace testsupport {

std::filesystem::path pluginDir() { return QUENNET_DELIVERABLES_DIR; }

TempDir::TempDir() {
  std::random_device rd;
  // create_directory returns false when the name already exists, so the loop keeps drawing random
  // names until it creates a folder no one else holds.
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("quennet-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

host::HostOptions hostOptions(const std::filesystem::path& dir, int majorVersion) {
  host::HostOptions o;
  o.majorVersion = majorVersion;
  o.prefsFile = dir / "prefs";
  return o;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload does not throw, so a failed removal leaves the folder behind instead
  // of throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path stagePlugin(const std::filesystem::path& folder, const std::string& name,
                                  const std::string* resourcesXml) {
  std::filesystem::create_directories(folder / "resources");
  auto module = folder / (name + ".so");
  // Overwriting lets a test stage the same module into a folder again.
  std::filesystem::copy_file(pluginDir() / (name + ".so"), module,
                             std::filesystem::copy_options::overwrite_existing);
  auto res = folder / "resources" / (name + ".xml");
  if (resourcesXml) {
    std::ofstream(res, std::ios::binary) << *resourcesXml;
  } else {
    std::filesystem::copy_file(pluginDir() / "resources" / (name + ".xml"), res,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return module;
}

bool makeSocketFile(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path plus its terminating NUL must fit in sun_path; addr is zeroed, so copying size - 1
  // bytes leaves the NUL in place.
  if (path.string().size() >= sizeof addr.sun_path) return false;
  path.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (s < 0) return false;
  // Binding creates the socket file, and closing the socket leaves the file on disk.
  bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(s);
  return bound;
}

std::string makeNullDevice(const std::filesystem::path& path) {
  if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    return "cannot make a device: " + std::string(std::strerror(errno));
  // Opening checks the device is usable here, since a nodev mount lets mknod succeed but refuses
  // the open; the node is then removed again.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    std::string why = "cannot open a device made here: " + std::string(std::strerror(errno));
    ::unlink(path.c_str());
    return why;
  }
  ::close(fd);
  return "";
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string shellQuote(const std::string& word) {
  std::string out = "'";
  // Each quote closes the quoted word, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

ProgramRun runProgram(const std::string& program, const std::filesystem::path& dir,
                      const std::string& args) {
  const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  // Every path is quoted, but args goes in as it is, so the caller quotes its words.
  const std::string cmd = "cd " + shellQuote(dir.string()) + " && " + shellQuote(program) +
                          " --plugins " + shellQuote(pluginDir().string()) + " --prefs " +
                          shellQuote((dir / "prefs").string()) + " " + args + " >" +
                          shellQuote(out.string()) + " 2>" + shellQuote(err.string());
  const int raw = std::system(cmd.c_str());
  // A shell killed by a signal gives -1; the output files are read either way.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

ASErr getFilterParameters(host::Host& h, _AIFilter* filter, const std::string& script) {
  h.dialogs().addScript(script);
  AIFilterMessage msg{};
  msg.filter = filter;
  msg.parameters = filter->parameters;
  ASErr e = h.send(*filter->owner, kCallerAIFilter, kSelectorAIGetFilterParameters, &msg);
  // Whatever block the plug-in left in the message, new or kept, is stored back in the filter even
  // when the call failed.
  filter->parameters = msg.parameters;
  return e;
}

std::vector<host::TranscriptEntry> entries(const host::Host& h, const std::string& kind,
                                           const std::string& title) {
  std::vector<host::TranscriptEntry> out;
  for (const auto& e : h.transcript())
    if (e.kind == kind && (title.empty() || e.title == title)) out.push_back(e);
  return out;
}

std::vector<std::string> lastDialogLines(const host::Host& h, const std::string& title) {
  auto d = entries(h, "dialog", title);
  return d.empty() ? std::vector<std::string>{} : d.back().lines;
}

}  // namespace testsupport
