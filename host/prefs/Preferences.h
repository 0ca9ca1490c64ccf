// The user's preferences: typed values addressed by (section, key), kept in one
// text file per user and rewritten whole, atomically, on every change (or,
// while held, once the run has succeeded).
//
// File format (UTF-8 safe, readable, one value per line):
//
//   quennet-preferences 1
//   [Dorv_Barcode_Jan]
//   real iRealBX = 1.5
//   bool bBeara = 0
//   int kADM_DPDockCodeStr = 7168
//   string kADM_DPDockGroupStr = "group \x8D\xB6"
//   point kADM_DPLocationStr = 120 -40
//
// Section names and keys are written bare when they are plain words and quoted
// otherwise; quoted text escapes '"', '\\' and every byte outside printable
// ASCII as \xHH, so platform (Shift-JIS) bytes survive unchanged. Reals are
// written in their shortest exact form ("nan", "inf" included). Blank lines and
// lines starting with '#' are ignored. The file is read whole, once, and only
// when it is a regular file of at most 1 MiB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "AIPreference.h"

namespace host {

struct ReadError;

class Preferences {
 public:
  using Value = std::variant<double, bool, int32_t, std::string, AIPoint>;
  // Called with a one-line message the first time the file cannot be read or
  // written (the host puts it in its transcript).
  using Reporter = std::function<void(const std::string&)>;

  // file empty: nothing is read or written (preferences last for the session).
  Preferences(std::filesystem::path file, Reporter report);

  // The file a host uses: `option` if given, else $QUENNET_PREFS, else
  // $XDG_CONFIG_HOME/quennet/preferences, else ~/.config/quennet/preferences.
  static std::filesystem::path defaultFile(const std::filesystem::path& option);

  const std::filesystem::path& file() const { return file_; }

  // Null when the key is missing.
  const Value* find(const std::string& section, const std::string& key);
  // Stores the value and rewrites the file, under a lock, over what other
  // sessions have written to it meanwhile (a damaged file is first kept as
  // FILE.damaged; a file that is no preferences file at all is refused and
  // left untouched). Throws HostError(kHostIOErr) when the file cannot be
  // written; the value is kept for the session anyway.
  void put(const std::string& section, const std::string& key, Value value);

  // From hold() on, put() keeps its values for the session, writes nothing
  // and does not throw; commit() then writes them and ends the hold,
  // discard() drops them and keeps the file as it is for the rest of the
  // session. A run writes its preferences only once it has succeeded.
  // commit() throws HostError(kHostIOErr) naming the file and the reason,
  // without the report put() makes: its caller decides how it is told.
  void hold();
  void commit();
  void discard();

  // The whole store in file order (section, then key).
  using Store = std::map<std::pair<std::string, std::string>, Value>;
  const Store& values();

  // Text form of a store, and its parser. parse throws std::runtime_error with
  // "line N: reason" on anything it does not understand.
  static std::string format(const Store& store);
  static Store parse(const std::string& text);

 private:
  void load();
  // Writes the file; `report`: a failure is also said through the reporter
  // (once), where commit()'s caller says it itself.
  void save(bool report = true);
  // false: missing; throws ReadError when the file cannot be read.
  bool readFile(std::string& text);
  std::filesystem::path realFile() const;
  std::filesystem::path damagedFile() const;
  std::string foreignMessage() const;
  // Marks the file as never to be written when `e` says it is no file to
  // replace (or one past the limit); whether it did.
  bool refuseIfForeign(const ReadError& e);

  std::filesystem::path file_;
  Reporter report_;
  bool loaded_ = false;
  bool writeReported_ = false;
  bool foreign_ = false;  // the file is something else: never written
  std::string refusal_;   // why it is never written (the file is no file, ...)
  bool held_ = false;
  bool pending_ = false;  // values put while held
  bool discarded_ = false;
  Store store_;
  Store written_;  // what this session put, laid over the file on every write
};

}  // namespace host
