#include "DialogManager.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "../loader/Guard.h"
#include "../loader/Host.h"
#include "../text/Encoding.h"
#include "Resources.h"

namespace host {
namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

int parseId(const std::string& s, const std::string& action) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  throw HostError(kHostBadParameterErr,
                  "dialog action \"" + action + "\": \"" + s + "\" is not an item number");
}

float parseNumber(const std::string& s) {
  std::string t = trim(s);
  if (t.empty()) return std::numeric_limits<float>::quiet_NaN();
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  if (*end != '\0') return std::numeric_limits<float>::quiet_NaN();
  return v;
}

}  // namespace

void DialogManager::addScript(const std::string& actions) {
  std::stringstream ss(actions);
  std::string part;
  while (std::getline(ss, part, ';')) {
    std::string a = trim(part);
    if (a.empty()) continue;
    Action act{Action::Ok, 0, {}, a};
    if (a == "ok") {
      act.kind = Action::Ok;
    } else if (a == "cancel" || a == "escape") {
      act.kind = Action::Cancel;
    } else if (a.rfind("file ", 0) == 0 || a.rfind("folder ", 0) == 0) {
      act.kind = a[1] == 'i' ? Action::File : Action::Folder;
      act.value = trim(a.substr(a.find(' ') + 1));
      if (act.value.empty())
        throw HostError(kHostBadParameterErr, "dialog action \"" + a + "\" names no path");
    } else if (a.rfind("click ", 0) == 0) {
      act.kind = Action::Click;
      act.item = parseId(trim(a.substr(6)), a);
    } else if (auto eq = a.find('='); eq != std::string::npos) {
      act.kind = Action::Type;
      act.item = parseId(trim(a.substr(0, eq)), a);
      act.value = a.substr(eq + 1);
    } else {
      throw HostError(kHostBadParameterErr,
                      "dialog action \"" + a +
                          "\" is none of ID=VALUE, click ID, ok, cancel, file PATH, folder PATH");
    }
    script_.push_back(act);
  }
}

std::string DialogManager::formatNumber(float value, int precision) {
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
  if (d.closed) return;
  d.closed = true;
  d.result = result;
}

void DialogManager::defaultNotify(_ADMItem& it) {
  if (it.kind == "ok" || it.kind == "cancel" || it.kind == "button") close(*it.dialog, it.id);
}

void DialogManager::notify(_ADMItem& it) {
  _ADMNotifier n{"ADM User Changed Notifier"};
  if (it.proc)
    it.proc(&it, &n);
  else
    defaultNotify(it);
}

void DialogManager::apply(_ADMDialog& d, const Action& a) {
  if (a.kind == Action::Cancel) {
    close(d, kADMDialogCancel);
    return;
  }
  if (a.kind == Action::File || a.kind == Action::Folder) {
    scriptErrors_.push_back("\"" + a.source + "\" in " + d.name + ": no " +
                            (a.kind == Action::File ? "file" : "folder") + " dialog is open");
    return;
  }
  int id = a.kind == Action::Ok ? 1 : a.item;
  _ADMItem* it = item(&d, id);
  if (!it || !it->enabled) {
    scriptErrors_.push_back("\"" + a.source + "\" in " + d.name + ": item " + std::to_string(id) +
                            (it ? " is disabled" : " does not exist"));
    return;
  }
  if (a.kind == Action::Type) {
    it->text = text::utf8ToSjis(a.value);
    if (it->kind == "number") it->value = parseNumber(a.value);
  } else if (a.kind == Action::Click) {
    if (it->kind == "checkbox") {
      it->checked = !it->checked;
    } else if (it->kind == "radio") {
      for (auto& other : d.items)
        if (other->kind == "radio" && other->group == it->group) other->checked = false;
      it->checked = true;
    }
  }
  notify(*it);
}

int DialogManager::modal(SPPlugin* plugin, const char* name, int id, ADMDialogInitProc init,
                         ADMUserData data) {
  const DialogSpec* spec = plugin && plugin->resources ? plugin->resources->dialog(id) : nullptr;
  if (!spec) {
    host_.record({"host",
                  plugin ? plugin->name : "",
                  "missing dialog",
                  {"dialog " + std::to_string(id) + " is not in the plug-in's resources"}});
    return -1;
  }
  _ADMDialog d;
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
    if (s.kind != "number") it->text = text::utf8ToSjis(s.text);
    d.items.push_back(std::move(it));
  }
  if (init && init(&d) != kNoErr) {
    recordDialog(d, *spec);
    return -1;
  }
  while (!d.closed && !script_.empty()) {
    Action a = script_.front();
    script_.pop_front();
    apply(d, a);
  }
  if (!d.closed) apply(d, Action{Action::Ok, 1, {}, "Enter"});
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
  if (!script_.empty() && script_.front().kind == answer) {
    chosen = std::filesystem::path(script_.front().value);
    script_.pop_front();
  } else if (!script_.empty() && script_.front().kind == Action::Cancel) {
    script_.pop_front();
  }
  SPPlugin* p = host_.activePlugin();
  TranscriptEntry e{
      "dialog", p ? p->name : "", title, {message}, chosen ? kADMDialogOK : kADMDialogCancel};
  e.lines.push_back(chosen ? "chosen: " + chosen->string() : "cancelled");
  host_.record(std::move(e));
  return chosen;
}

void DialogManager::recordDialog(const _ADMDialog& d, const DialogSpec& spec) {
  TranscriptEntry e{"dialog", d.plugin ? d.plugin->name : "", d.name, {}, d.result};
  for (const auto& it : d.items) {
    if (it->kind == "text" || it->kind == "edit") {
      std::string t = text::sjisToUtf8(it->text);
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
