/*
 * Runs modal dialogs without a user: a script is parsed up front into a queue of actions
 * (addScript, addAnswers), modal builds a dialog from the plug-in's resources, runs its init
 * procedure, then applies actions from the front of the queue until the dialog closes, pressing
 * Enter when the queue runs dry. apply finds the item by label or number, types or clicks, then
 * notify hands the change to the item's procedure or to defaultNotify, which closes the dialog for
 * buttons. An action that cannot be carried out records a script error and abandon empties the
 * whole queue and cancels. File and folder dialogs take their answer from the same queue, and
 * every dialog ends as a transcript entry.
 */
#include "DialogManager.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "../loader/Guard.h"
#include "../loader/Loader.h"
#include "../text/Encoding.h"
#include "Resources.h"

namespace host {
namespace {

// An all-blank string gives an empty result.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits a script into its actions at each ';' outside double quotes.
std::vector<std::string> splitActions(const std::string& actions) {
  // The first part exists before any character, so an empty script yields one empty part, which
  // addScript skips. Quote characters stay in the parts; unquote removes them later.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : actions) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  // An odd number of quotes leaves the last one open.
  if (quoted)
    throw HostError(kHostBadParameterErr, "dialog script \"" + actions + "\": unclosed quote");
  return parts;
}

// The text of a word that may be put in double quotes (to hold ';' or '=').
std::string unquote(const std::string& s, const std::string& action) {
  // Only a pair around the whole word is stripped: `"a;b"` gives `a;b`, while a quote anywhere
  // else is refused.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  if (s.find('"') != std::string::npos)
    throw HostError(kHostBadParameterErr,
                    "dialog action \"" + action + "\": quotes go around the whole label");
  return s;
}

// An item by its number or by its label: a word that is a whole number is
// an item number, anything else a label.
void parseTarget(const std::string& word, const std::string& action, int& item,
                 std::string& label) {
  // A quoted word is always a label: `"3"` names the item labelled 3, bare `3` names item 3.
  const bool quoted = !word.empty() && word.front() == '"';
  std::string t = unquote(word, action);
  if (t.empty())
    throw HostError(kHostBadParameterErr, "dialog action \"" + action + "\" names no item");
  if (!quoted) {
    try {
      size_t used = 0;
      // stoi throws on no digits or out of range; both fall through to a label, as does a partial
      // number such as `12ab` (used 2 of 4).
      int v = std::stoi(t, &used);
      if (used == t.size()) {
        item = v;
        return;
      }
    } catch (const std::exception&) {
    }
  }
  label = t;
}

float parseNumber(const std::string& s) {
  std::string t = trim(s);
  // Empty or trailing junk (`3.5x`) gives NaN, which formatNumber shows as empty text.
  if (t.empty()) return std::numeric_limits<float>::quiet_NaN();
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  if (*end != '\0') return std::numeric_limits<float>::quiet_NaN();
  return v;
}

}  // namespace

void DialogManager::addScript(const std::string& actions) {
  // Actions collect here first, so a malformed one throws before anything is appended and the
  // queue stays as it was.
  std::vector<Action> parsed;
  for (const std::string& part : splitActions(actions)) {
    std::string a = trim(part);
    if (a.empty()) continue;
    // source keeps the trimmed action for errors and the transcript.
    Action act{Action::Ok, 0, {}, a, {}};
    if (a == "ok") {
      act.kind = Action::Ok;
    } else if (a == "cancel" || a == "escape") {
      act.kind = Action::Cancel;
    } else if (a.rfind("file ", 0) == 0 || a.rfind("folder ", 0) == 0) {
      // The second letter tells `file` ('i') from `folder` ('o').
      act.kind = a[1] == 'i' ? Action::File : Action::Folder;
      // Blanks around the path are trimmed here; addAnswers keeps them.
      act.value = trim(a.substr(a.find(' ') + 1));
      if (act.value.empty())
        throw HostError(kHostBadParameterErr, "dialog action \"" + a + "\" names no path");
    } else if (a.rfind("click ", 0) == 0) {
      act.kind = Action::Click;
      parseTarget(trim(a.substr(6)), a, act.item, act.label);
    } else if (auto eq = a.front() == '"' ? a.find('=', a.find('"', 1)) : a.find('=');
               eq != std::string::npos) {
      // For a quoted label the '=' was searched for after the second quote, so `"a=b"=5` splits at
      // index 5; with no closing quote nothing is found and the action is refused.
      act.kind = Action::Type;
      parseTarget(trim(a.substr(0, eq)), a, act.item, act.label);
      // The value is not trimmed: blanks after '=' are typed.
      act.value = a.substr(eq + 1);
      // The value is typed as text: a byte that is no UTF-8 would be typed
      // as a stand-in character without a word.
      if (const size_t bad = text::invalidUtf8At(act.value); bad != std::string::npos) {
        // The error gives the byte in hex and its 1-based position; the action number counts only
        // non-empty actions of this call.
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(act.value[bad]));
        throw HostError(kHostBadParameterErr, "the value of dialog action " +
                                                  std::to_string(parsed.size() + 1) + ": byte " +
                                                  std::to_string(bad + 1) + " (" + byte +
                                                  ") is not UTF-8; values are typed as UTF-8 text");
      }
    } else {
      throw HostError(
          kHostBadParameterErr,
          "dialog action \"" + a +
              "\" is none of ITEM=VALUE, click ITEM, ok, cancel, file PATH, folder PATH "
              "(ITEM: a number or a label)");
    }
    parsed.push_back(act);
  }
  // New actions go behind whatever earlier calls left unused.
  script_.insert(script_.end(), parsed.begin(), parsed.end());
}

void DialogManager::addAnswers(const std::vector<DialogAnswer>& answers) {
  // Every answer is checked before any is appended, so a refused call adds nothing.
  for (const DialogAnswer& a : answers)
    if ((a.kind == DialogAnswer::File || a.kind == DialogAnswer::Folder) && a.value.empty())
      throw HostError(kHostBadParameterErr, "dialog answer \"" + a.source + "\" names no path");
  script_.insert(script_.end(), answers.begin(), answers.end());
}

// Items with empty labels are neither matched nor listed; zero or several matches abandon the
// dialog.
_ADMItem* DialogManager::byLabel(_ADMDialog& d, const Action& a) {
  std::vector<_ADMItem*> found;
  std::string labels;
  for (auto& it : d.items) {
    if (it->label.empty()) continue;
    if (it->label == a.label) found.push_back(it.get());
    labels += (labels.empty() ? "" : ", ") + std::to_string(it->id) + " \"" + it->label + "\"";
  }
  if (found.size() == 1) return found.front();
  std::string why = found.empty() ? "no item is labelled \"" + a.label + "\""
                                  : "several items are labelled \"" + a.label + "\"";
  scriptErrors_.push_back("\"" + a.source + "\" in " + d.name + ": " + why +
                          "; the dialog's items are " + (labels.empty() ? "unlabelled" : labels));
  abandon(d);
  return nullptr;
}

std::string DialogManager::formatNumber(float value, int precision) {
  // Negative precision counts as 0; for example 3.14159 with precision 2 gives "3.14".
  if (std::isnan(value)) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 0 : precision, static_cast<double>(value));
  return buf;
}

_ADMItem* DialogManager::item(ADMDialogRef dialog, int id) const {
  if (!dialog) return nullptr;
  for (auto& it : dialog->items)
    if (it->id == id) return it.get();
  return nullptr;
}

void DialogManager::close(_ADMDialog& d, int result) {
  // Only the first close counts: a later close, such as abandon's cancel, keeps the result already
  // set.
  if (d.closed) return;
  d.closed = true;
  d.result = result;
}

void DialogManager::defaultNotify(_ADMItem& it) {
  // The result is the item's id, so the item with id 1 closes with result 1.
  if (it.kind == "ok" || it.kind == "cancel" || it.kind == "button") close(*it.dialog, it.id);
}

void DialogManager::notify(_ADMItem& it) {
  // With a procedure set, the default behaviour does not run; the dialog closes only if the
  // procedure closes it.
  _ADMNotifier n{"ADM User Changed Notifier"};
  if (it.proc)
    it.proc(&it, &n);
  else
    defaultNotify(it);
}

void DialogManager::abandon(_ADMDialog& d) {
  // The answers were written for a run that is no longer the one asked for:
  // the dialog is cancelled, so nothing runs on half of them, and the rest of
  // the script is dropped.
  script_.clear();
  // Answers meant for later dialogs go too.
  close(d, kADMDialogCancel);
}

void DialogManager::apply(_ADMDialog& d, const Action& a) {
  // Cancel touches no item and calls no procedure.
  if (a.kind == Action::Cancel) {
    close(d, kADMDialogCancel);
    return;
  }
  // A path answer met by a modal dialog is out of order.
  if (a.kind == Action::File || a.kind == Action::Folder) {
    scriptErrors_.push_back("\"" + a.source + "\" in " + d.name + ": no " +
                            (a.kind == Action::File ? "file" : "folder") + " dialog is open");
    abandon(d);
    return;
  }
  _ADMItem* it = nullptr;
  if (!a.label.empty()) {
    it = byLabel(d, a);
    if (!it) return;
  }
  // An Ok without a label targets item 1; Type and Click use their number; a found label gives its
  // item's id.
  const int id = it ? it->id : a.kind == Action::Ok ? 1 : a.item;
  if (!it) it = item(&d, id);
  if (!it || !it->enabled) {
    scriptErrors_.push_back("\"" + a.source + "\" in " + d.name + ": item " + std::to_string(id) +
                            (it ? " is disabled" : " does not exist"));
    abandon(d);
    return;
  }
  if (a.kind == Action::Type) {
    try {
      // Items hold platform bytes, so the UTF-8 value is converted; text with no such encoding
      // abandons the dialog.
      it->text = text::utf8ToSjis(a.value);
    } catch (const text::EncodingError& e) {
      // A user could not have typed it: the dialog goes as a refused answer.
      scriptErrors_.push_back("\"" + a.source + "\" in " + d.name + ": the text for item " +
                              std::to_string(id) + ": " + e.what());
      abandon(d);
      return;
    }
    // A number item also takes the value as a number, NaN when it reads as none.
    if (it->kind == "number") it->value = parseNumber(a.value);
  } else if (a.kind == Action::Click) {
    if (it->kind == "checkbox") {
      it->checked = !it->checked;
    } else if (it->kind == "radio") {
      // Every radio button of the group turns off, this one included, before it turns on.
      for (auto& other : d.items)
        if (other->kind == "radio" && other->group == it->group) other->checked = false;
      it->checked = true;
    }
  }
  // Type, Click and Ok all end here; for Ok, notifying is its whole effect.
  notify(*it);
}

const DialogSpec* DialogManager::build(_ADMDialog& d, SPPlugin* plugin, const char* name, int id,
                                       ADMUserData data, const char* what) {
  // A plug-in without resources is treated as missing the dialog.
  const DialogSpec* spec = plugin && plugin->resources ? plugin->resources->dialog(id) : nullptr;
  if (!spec) {
    host_.record(
        {"host",
         plugin ? plugin->name : "",
         "missing dialog",
         {std::string(what) + " " + std::to_string(id) + " is not in the plug-in's resources"}});
    return nullptr;
  }
  d.plugin = plugin;
  d.name = name ? name : spec->name;
  d.id = id;
  d.userData = data;
  for (const ItemSpec& s : spec->items) {
    auto it = std::make_unique<_ADMItem>();
    it->dialog = &d;
    it->id = s.id;
    it->kind = s.kind;
    it->label = s.text;
    it->group = s.group;
    // Number items get no text: their value is shown through formatNumber.
    if (s.kind != "number") it->text = text::utf8ToSjis(s.text);
    d.items.push_back(std::move(it));
  }
  return spec;
}

int DialogManager::modal(SPPlugin* plugin, const char* name, int id, ADMDialogInitProc init,
                         ADMUserData data) {
  _ADMDialog d;
  const DialogSpec* spec = build(d, plugin, name, id, data, "dialog");
  // -1 when the dialog could not be built or its init procedure failed.
  if (!spec) return -1;
  // A failed init is still recorded, with the items as init left them.
  if (init && init(&d) != kNoErr) {
    recordDialog(d, *spec);
    return -1;
  }
  // Each action leaves the queue before it is applied, so an abandon that empties the queue also
  // ends this loop.
  while (!d.closed && !script_.empty()) {
    Action a = script_.front();
    script_.pop_front();
    apply(d, a);
  }
  // The Enter press has "Enter" as its source in any error.
  if (!d.closed) apply(d, Action{Action::Ok, 1, {}, "Enter", {}});
  // Reached when item 1's procedure did not close the dialog, or item 1 is no button.
  if (!d.closed) {
    scriptErrors_.push_back(d.name + " did not close on OK; cancelled");
    close(d, kADMDialogCancel);
  }
  recordDialog(d, *spec);
  return d.result;
}

std::optional<std::filesystem::path> DialogManager::fileDialog(FileDialog kind,
                                                               const std::string& message) {
  const char* title = kind == FileDialog::Open   ? "Open File Dialog"
                      : kind == FileDialog::Save ? "Save File Dialog"
                                                 : "Folder Dialog";
  const Action::Kind answer = kind == FileDialog::Folder ? Action::Folder : Action::File;
  std::optional<std::filesystem::path> chosen;
  // Only an answer of the matching kind or a cancel is taken; any other front action stays queued
  // and the dialog is cancelled.
  if (!script_.empty() && script_.front().kind == answer) {
    chosen = std::filesystem::path(script_.front().value);
    script_.pop_front();
  } else if (!script_.empty() && script_.front().kind == Action::Cancel) {
    script_.pop_front();
  }
  SPPlugin* p = host_.activePlugin();
  TranscriptEntry e{
      "dialog", p ? p->name : "", title, {message}, chosen ? kADMDialogOK : kADMDialogCancel};
  // The transcript line says which path was chosen or that the dialog was cancelled.
  e.lines.push_back(chosen ? "chosen: " + chosen->string() : "cancelled");
  host_.record(std::move(e));
  return chosen;
}

void DialogManager::recordDialog(const _ADMDialog& d, const DialogSpec& spec) {
  // The entry carries the dialog's result; buttons and other kinds add no line.
  TranscriptEntry e{"dialog", d.plugin ? d.plugin->name : "", d.name, {}, d.result};
  for (const auto& it : d.items) {
    // Empty text fields add no line.
    if (it->kind == "text" || it->kind == "edit") {
      std::string t = text::readableSjis(it->text);
      if (!t.empty()) e.lines.push_back(t);
    } else if (it->kind == "number") {
      e.lines.push_back(it->label + " " + formatNumber(it->value, it->precision));
    } else if (it->kind == "checkbox" || it->kind == "radio") {
      e.lines.push_back(std::string(it->checked ? "[x] " : "[ ] ") + it->label);
    }
  }
  host_.record(std::move(e));
}

}  // namespace host
