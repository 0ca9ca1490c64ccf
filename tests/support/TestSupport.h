// Helpers shared by the tests that load the real plug-in modules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AIActionManager.h"
#include "Host.h"

namespace testsupport {

// The folder the build puts the nineteen modules and their resources in.
std::filesystem::path pluginDir();

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Options for a host of the test's own: its preferences file in `dir`, so
// that no test reads or writes the user's.
host::HostOptions hostOptions(const std::filesystem::path& dir, int majorVersion = 14);

// Copies one module (and its resources, unless `resourcesXml` replaces them)
// into folder, so a test can load it with resources of its own.
std::filesystem::path stagePlugin(const std::filesystem::path& folder, const std::string& name,
                                  const std::string* resourcesXml = nullptr);

// The filters of the JAN family, each with its preference section and a text
// it converts.
struct FamilyMember {
  const char* plugin;
  const char* section;
  const char* text;
};
inline constexpr FamilyMember kJanFamily[] = {
    {"Quennet_JAN_CS3", "Dorv_Barcode_Jan", "490123456789"},
    {"Quennet_JAN_OCR_CS3", "Dorv_Barcode_Jan_OCR", "490123456789"},
    {"Quennet_JAN_S_CS3", "Dorv_Barcode_Jan_S", "4901234"},
    {"Quennet_JAN_S_OCR_CS3", "Dorv_Barcode_Jan_S_OCR", "4901234"},
    {"Quennet_UPC-A_CS3", "Dorv_Barcode_UPC_A", "03600029145"},
    {"Quennet_UPC-E_CS3", "Dorv_Barcode_UPC_E", "04210000526"},
    {"Quennet_ISBN_CS3", "Dorv_Barcode_ISBN", "978410-123456-192-0093-1500"},
};

// The whole content of a file ("" when it cannot be read).
std::string slurp(const std::filesystem::path& file);

// A Unix socket bound at path, left there as a socket file once the socket is
// closed; false when the machine does not allow it (or the path is too long
// for one).
bool makeSocketFile(const std::filesystem::path& path);

// A null device (the character device 1,3) made at path, for a test that
// writes into a device: the machine's own /dev/null is never the one at
// stake. Returns "", or why none can be made here (no right to mknod, a
// file system mounted nodev), for the test to skip.
std::string makeNullDevice(const std::filesystem::path& path);

// The word in single quotes for a POSIX shell command line.
std::string shellQuote(const std::string& word);

// What a run of the command-line program gave back.
struct ProgramRun {
  int status;  // the exit status, -1 when it did not exit
  std::string out, err;
};

// Runs `program` (the built quennet) in `dir` with the built plug-ins and the
// preferences file `dir`/prefs; `args` are shell words, quoted by the caller.
// Standard output and error are kept in `dir`/stdout.txt and stderr.txt.
ProgramRun runProgram(const std::string& program, const std::filesystem::path& dir,
                      const std::string& args);

// The action parameter key "aaNN" of a filter's key list.
constexpr ActionParamKeyID actionKey(int n) {
  return static_cast<ActionParamKeyID>(AS_HOST_CODE('a', 'a', '0' + n / 10, '0' + n % 10));
}

// Sends "AI Get Parameters" for filter as the Filter menu does, with a dialog
// script, and keeps the block the plug-in made in the filter; the plug-in's code.
ASErr getFilterParameters(host::Host& h, _AIFilter* filter, const std::string& script);

// Transcript entries of one kind ("dialog", "alert", "about") and title.
std::vector<host::TranscriptEntry> entries(const host::Host& h, const std::string& kind,
                                           const std::string& title = {});

// The lines of the last dialog of that title, empty when none was shown.
std::vector<std::string> lastDialogLines(const host::Host& h, const std::string& title);

}  // namespace testsupport
