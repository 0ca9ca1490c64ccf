// The dialog manager, run headless: modal dialogs are built from the plug-in's
// resources and driven by a dialog script instead of a user.
//
// Script: actions separated by ';'
//   ITEM=VALUE  type VALUE into the item (a number item reads it as a number)
//   click ITEM  click the item (a check box toggles, a radio button turns on)
//   ok          click item 1
//   cancel      Escape: close with the cancel result, no procedure runs
// ITEM is the item's number or its label exactly as the resource gives it,
// in double quotes when it holds ';' or '='; a label is looked up in the
// dialog that takes the action and must name exactly one item.
//   file PATH   the answer of the next open-file or save-file dialog
//   folder PATH the answer of the next choose-folder dialog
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
class Loader;
struct DialogSpec;
struct ItemSpec;
}  // namespace host

struct _ADMDialog;

// The list of a palette's text item: only its layout is kept.
struct _ADMList {
  int entryWidth = 0;
  ADMRect entryTextRect{0, 0, 0, 0};
};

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
  // Layout, in the dialog's local coordinates (palettes lay out their items).
  int width = 0, height = 0;
  int h = 0, v = 0;
  _ADMList list;
  int updates = 0;  // how often the item was redrawn
};

struct _ADMDialog {
  SPPlugin* plugin = nullptr;
  std::string name;
  int id = 0;
  ADMUserData userData = nullptr;
  std::vector<std::unique_ptr<_ADMItem>> items;
  bool closed = false;
  int result = 0;
  // Palettes (non-modal dialogs) only.
  bool palette = false;
  int style = 0;
  ADMRect bounds{0, 0, 0, 0};
  bool visible = false;
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;  // 0: no limit
  std::string dockGroup;
  int dockCode = 0;
  ADMDialogNotifyProc notifyProc = nullptr;
  ADMDialogDestroyProc destroyProc = nullptr;
};

struct _ADMNotifier {
  const char* type;
};

namespace host {

// One answer of a dialog script, as data. A command that knows its answers
// (a path among them) hands them over this way: nothing in a path is then
// read as script syntax, and no blank of it is trimmed.
struct DialogAnswer {
  enum Kind { Type, Click, Ok, Cancel, File, Folder } kind;
  int item = 0;
  std::string value;   // typed text, or the path of File and Folder
  std::string source;  // the answer as the transcript and errors show it
  std::string label;   // when not empty, names the item instead of `item`

  static DialogAnswer click(int item) {
    return {Click, item, {}, "click " + std::to_string(item), {}};
  }
  static DialogAnswer ok() { return {Ok, 1, {}, "ok", {}}; }
  static DialogAnswer cancel() { return {Cancel, 0, {}, "cancel", {}}; }
  static DialogAnswer file(const std::filesystem::path& p) {
    return {File, 0, p.string(), "file " + p.string(), {}};
  }
  static DialogAnswer folder(const std::filesystem::path& p) {
    return {Folder, 0, p.string(), "folder " + p.string(), {}};
  }
};

class DialogManager {
 public:
  explicit DialogManager(Loader& host) : host_(host) {}

  // Appends actions to the script. Throws HostError on a malformed action.
  void addScript(const std::string& actions);
  // Appends answers as they are, with no script to parse.
  void addAnswers(const std::vector<DialogAnswer>& answers);
  void clearScript() { script_.clear(); }
  bool scriptEmpty() const { return script_.empty(); }
  // Script actions that could not be carried out (unknown or disabled item).
  // Such an action cancels its dialog and drops the rest of the script.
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

  // Palettes -----------------------------------------------------------------
  // The part of the screen palettes may take: 1280 x 800 below a 22-point
  // menu bar.
  static constexpr ADMRect kScreenArea{22, 0, 800, 1280};
  // Builds the palette from the plug-in's resources (the dialog's width and
  // height give its size), runs init and keeps it until destroyPalettes.
  // Null when the resources have no such dialog.
  _ADMDialog* createPalette(SPPlugin* plugin, const char* name, int id, int style,
                            ADMDialogInitProc init, ADMUserData data);
  const std::vector<std::unique_ptr<_ADMDialog>>& palettes() const { return palettes_; }
  _ADMDialog* palette(const std::string& name) const;
  // Every bounds change reaches the palette's notify procedure.
  void setBounds(_ADMDialog& palette, const ADMRect& bounds);
  // What the user does: drag the palette's size (held to its limits) and type
  // a text into an item (one change, one notification).
  void resizeByUser(_ADMDialog& palette, int width, int height);
  void typeByUser(_ADMDialog& palette, int itemId, const std::string& platformText);
  void notifyPalette(_ADMDialog& palette, const char* type);
  // The host quits: each palette's destroy procedure runs, then it goes.
  void destroyPalettes();

 private:
  using Action = DialogAnswer;
  void apply(_ADMDialog& d, const Action& a);
  void abandon(_ADMDialog& d);
  // The one item the action's label names; else notes the error, abandons
  // the dialog and returns null.
  _ADMItem* byLabel(_ADMDialog& d, const Action& a);
  // Fills d from the plug-in's resources; null (and a note in the
  // transcript) when they have no such dialog.
  const DialogSpec* build(_ADMDialog& d, SPPlugin* plugin, const char* name, int id,
                          ADMUserData data, const char* what);
  void recordDialog(const _ADMDialog& d, const DialogSpec& spec);

  Loader& host_;
  std::deque<Action> script_;
  std::vector<std::string> scriptErrors_;
  std::vector<std::unique_ptr<_ADMDialog>> palettes_;
};

}  // namespace host
