// The dialog manager, run headless: modal dialogs are built from the plug-in's
// resources and driven by a dialog script instead of a user.
//
// Script: actions separated by ';'
//   ID=VALUE   type VALUE into item ID (a number item reads it as a number)
//   click ID   click item ID (a check box toggles, a radio button turns on)
//   ok         click item 1
//   cancel     Escape: close with the cancel result, no procedure runs
//   file PATH  the answer of the next open-file or save-file dialog
//   folder PATH  the answer of the next choose-folder dialog
// A file or folder dialog takes its answer (or `cancel`) from the front of
// the script; with none there it is cancelled.
// Each modal dialog takes actions from the front of the script until it
// closes. When the script runs out the user presses Enter (item 1).
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "ADMTypes.h"
#include "SPMessages.h"

namespace host {
class Host;
struct DialogSpec;
}  // namespace host

struct _ADMDialog;

struct _ADMItem {
  _ADMDialog* dialog = nullptr;
  int id = 0;
  std::string kind;
  std::string label;  // UTF-8, from the resource
  std::string text;   // platform bytes
  float value = 0;
  bool checked = false;
  bool enabled = true;
  int units = 0;
  int precision = 0;
  std::string group;
  ADMItemNotifyProc proc = nullptr;
};

struct _ADMDialog {
  SPPlugin* plugin = nullptr;
  std::string name;
  int id = 0;
  ADMUserData userData = nullptr;
  std::vector<std::unique_ptr<_ADMItem>> items;
  bool closed = false;
  int result = 0;
};

struct _ADMNotifier {
  const char* type;
};

namespace host {

class DialogManager {
 public:
  explicit DialogManager(Host& host) : host_(host) {}

  // Appends actions to the script. Throws HostError on a malformed action.
  void addScript(const std::string& actions);
  void clearScript() { script_.clear(); }
  bool scriptEmpty() const { return script_.empty(); }
  // Script actions that could not be carried out (unknown or disabled item).
  const std::vector<std::string>& scriptErrors() const { return scriptErrors_; }
  void addScriptError(std::string error) { scriptErrors_.push_back(std::move(error)); }

  int modal(SPPlugin* plugin, const char* name, int id, ADMDialogInitProc init, ADMUserData data);

  enum class FileDialog { Open, Save, Folder };
  // Shows a file or folder dialog with its message (UTF-8): the path the
  // script answers (taken from the folder quennet runs in), or nothing when
  // it is cancelled. The transcript records both.
  std::optional<std::filesystem::path> fileDialog(FileDialog kind, const std::string& message);
  _ADMItem* item(ADMDialogRef dialog, int id) const;
  void notify(_ADMItem& item);         // the user acted on the item
  void defaultNotify(_ADMItem& item);  // the item's own behaviour
  void close(_ADMDialog& dialog, int result);
  // Text of a number item as the dialog shows it.
  static std::string formatNumber(float value, int precision);

 private:
  struct Action {
    enum Kind { Type, Click, Ok, Cancel, File, Folder } kind;
    int item = 0;
    std::string value;
    std::string source;
  };
  void apply(_ADMDialog& d, const Action& a);
  void recordDialog(const _ADMDialog& d, const DialogSpec& spec);

  Host& host_;
  std::deque<Action> script_;
  std::vector<std::string> scriptErrors_;
};

}  // namespace host
