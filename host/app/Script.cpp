#include "Script.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <iterator>
#include <stdexcept>

#include "AIDocument.h"
#include "AtomicFile.h"
#include "ActionManager.h"
#include "DialogManager.h"
#include "DocumentCommands.h"
#include "Encoding.h"
#include "Documents.h"
#include "FilterCommands.h"
#include "Guard.h"
#include "PaletteSteps.h"
#include "ReadFile.h"
#include "RunInputs.h"
#include "Session.h"

namespace quennet {

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (blank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == ';') {
      throw std::invalid_argument("';' outside quotes (put words holding ';' in double quotes)");
    } else if (c == '\\') {
      if (++i == line.size()) throw std::invalid_argument("a backslash ends the line");
      word += line[i];
      inWord = true;
    } else if (c == '"' || c == '\'') {
      const char quote = c;
      inWord = true;
      for (++i;; ++i) {
        if (i == line.size())
          throw std::invalid_argument(std::string("unclosed ") +
                                      (quote == '"' ? "double" : "single") + " quote");
        if (line[i] == quote) break;
        if (quote == '"' && line[i] == '\\' && i + 1 < line.size() &&
            (line[i + 1] == '"' || line[i + 1] == '\\'))
          ++i;
        word += line[i];
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

namespace {

// A line that cannot run: its message follows "FILE:LINE: ".
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words after the command: positional arguments, then options given as
// `--name VALUE` or as a flag `--name`.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  bool has(const std::string& name) const { return options.count(name) != 0; }
  std::string option(const std::string& name) const {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
  }
};

struct Syntax {
  size_t minArgs = 0, maxArgs = 0;  // positional arguments
  std::vector<std::string> valued;  // options that take a value
  std::vector<std::string> flags;   // options that take none
  std::string usage;
  bool text = false;  // the line's words are text (UTF-8), not file names (any bytes)
};

// Bytes a text-carrying line holds that are no UTF-8 would reach the
// document as stand-in characters without a word.
void requireUtf8(std::string_view line) {
  const size_t at = host::text::invalidUtf8At(line);
  if (at == std::string_view::npos) return;
  static const char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(line[at]);
  throw LineError(std::string("byte ") + std::to_string(at + 1) + " of the line (0x" +
                  kHex[byte >> 4] + kHex[byte & 15] +
                  ") is not UTF-8; the text of a script is read as UTF-8 (save the script as "
                  "UTF-8)");
}

// A line whose command starts with a byte-order mark: the mark is invisible
// in a message that quoted the command, so it is named.
void refuseByteOrderMark(std::string_view line, size_t lineNo) {
  const bool utf8 = line.substr(0, 3) == "\xEF\xBB\xBF";
  const bool utf16 = line.substr(0, 2) == "\xFF\xFE" || line.substr(0, 2) == "\xFE\xFF";
  if (!utf8 && !utf16) return;
  const std::string where = lineNo == 1 ? "the script starts" : "the line starts";
  if (utf8)
    throw LineError(where +
                    " with a byte-order mark (U+FEFF, the bytes 0xEF 0xBB 0xBF), which is no "
                    "command; save the script as UTF-8 without a byte-order mark");
  throw LineError(where + " with a UTF-16 byte-order mark (the bytes " +
                  (line[0] == '\xFF' ? "0xFF 0xFE" : "0xFE 0xFF") +
                  "): scripts are UTF-8 text; save the script as UTF-8 without a byte-order mark");
}

Args parseArgs(const std::vector<std::string>& words, const Syntax& syntax) {
  auto listed = [](const std::vector<std::string>& v, const std::string& w) {
    return std::find(v.begin(), v.end(), w) != v.end();
  };
  Args a;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.rfind("--", 0) != 0) {
      a.positional.push_back(w);
      continue;
    }
    if (a.has(w)) throw LineError(w + " given twice; usage: " + syntax.usage);
    if (listed(syntax.flags, w)) {
      a.options[w];
    } else if (listed(syntax.valued, w)) {
      if (i + 1 == words.size()) throw LineError(w + " needs a value; usage: " + syntax.usage);
      // An unset variable of the script's maker, or the value left out
      // before the next option: as on the command line, never taken.
      const std::string& value = words[i + 1];
      if (value.empty())
        throw LineError(
            w + ": an empty value (give it a value, or leave it out); usage: " + syntax.usage);
      if (listed(syntax.valued, value) || listed(syntax.flags, value))
        throw LineError(
            w + ": the value \"" + value +
            "\" is an option's name, so the option's own value is missing; usage: " + syntax.usage);
      a.options[w] = words[++i];
    } else {
      throw LineError("unknown option " + w + "; usage: " + syntax.usage);
    }
  }
  if (a.positional.size() < syntax.minArgs || a.positional.size() > syntax.maxArgs)
    throw LineError("usage: " + syntax.usage);
  return a;
}

double parseDpi(const std::string& s) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !(v >= 1 && v <= 10000))
    throw LineError("--dpi takes a number from 1 to 10000, not \"" + s + "\"");
  return v;
}

class ScriptRun {
 public:
  explicit ScriptRun(Session& s) : host_(s.host()), steps_(documentSteps()) {}

  void run(const std::vector<std::string>& words, std::string_view line) {
    const std::string& name = words.front();
    auto command = commands().find(name);
    if (command == commands().end())
      throw LineError("unknown command \"" + name +
                      "\" (open, new, text, select, filter, play, record, replay, save, export, "
                      "dialog, palette, menu)");
    if (command->second.syntax.text) requireUtf8(line);
    const Args args = parseArgs(words, command->second.syntax);
    shownBefore_ = host_.transcript().size();
    scriptErrorsBefore_ = host_.dialogs().scriptErrors().size();
    command->second.run(*this, args);
    // The line is over: whoever listens hears of what it changed.
    host_.idle();
  }

 private:
  struct Command {
    Syntax syntax;
    std::function<void(ScriptRun&, const Args&)> run;
  };
  static const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"open", {{1, 1, {}, {}, "open DOC"}, &ScriptRun::open}},
        {"new", {{0, 0, {}, {}, "new"}, &ScriptRun::create}},
        {"text", {{1, 1, {}, {}, "text X,Y[,left|center|right]:TEXT", true}, &ScriptRun::text}},
        {"select", {{1, 1, {}, {}, "select all|N,..."}, &ScriptRun::select}},
        {"filter",
         {{1, 1, {"--dialog"}, {}, "filter PLUGIN [--dialog \"ACTIONS\"]"}, &ScriptRun::filter}},
        {"play", {{1, SIZE_MAX, {}, {}, "play EVENT KEY=VALUE ...", true}, &ScriptRun::play}},
        {"record", {{1, 1, {}, {}, "record start|stop"}, &ScriptRun::record}},
        {"replay", {{1, 1, {}, {"--dialog"}, "replay N [--dialog]"}, &ScriptRun::replay}},
        {"save", {{0, 1, {}, {}, "save [DOC]"}, &ScriptRun::save}},
        {"export",
         {{1, 1, {"--dpi"}, {}, "export OUT.svg|pdf|eps|png [--dpi N]"}, &ScriptRun::exportTo}},
        {"dialog", {{1, 1, {}, {}, "dialog \"ACTIONS\""}, &ScriptRun::dialog}},
        {"palette", {{1, 3, {}, {}, kPaletteUsage, true}, &ScriptRun::palette}},
        {"menu", {{1, 1, {}, {}, "menu ITEM"}, &ScriptRun::menu}},
    };
    return table;
  }

  host::doc::Document& document() {
    host::doc::Document* d = host_.documents().current();
    if (!d) throw LineError("no document: open or new one first");
    return *d;
  }
  // A plug-in's code: 0 goes on; anything else ends the script. An error
  // dialog the plug-in showed for it has been echoed already; its last line
  // is the code as the plug-in spells it.
  void check(const std::string& what, ASErr code) {
    if (code == kNoErr) return;
    // Cancel is no error the plug-in reports; the script still cannot go on
    // as written.
    const auto& scriptErrors = host_.dialogs().scriptErrors();
    if (scriptErrors.size() > scriptErrorsBefore_)
      throw LineError("dialog script: " + scriptErrors[scriptErrorsBefore_]);
    if (code == kCanceledErr) throw LineError(what + ": the dialog was cancelled");
    const auto& shown = host_.transcript();
    for (size_t i = shown.size(); i-- > shownBefore_;)
      if (shown[i].kind == "dialog" && shown[i].title == "Error Dialog" && !shown[i].lines.empty())
        throw LineError(what + " stopped with the error " + shown[i].lines.back());
    throw LineError(what + " returned " + describeCode(code));
  }

  void open(const Args& a) { steps_.open(host_, a.positional[0]); }
  void create(const Args&) { host_.documents().create(); }
  void text(const Args& a) { addText(document(), a.positional[0]); }
  void select(const Args& a) {
    document();
    steps_.select(host_, a.positional[0]);
  }
  void filter(const Args& a) {
    const std::string& plugin = a.positional[0];
    _AIFilter* f = firstFilter(host_, plugin);
    document();
    check(plugin, runFilterHere(host_, f, a.option("--dialog")));
  }
  void play(const Args& a) {
    const std::string& event = a.positional[0];
    std::vector<std::string> assignments(a.positional.begin() + 1, a.positional.end());
    host::ParamValue value = playValue(host_, event, assignments);
    check(event, host_.actions().play(event, false, value));
  }
  void record(const Args& a) {
    auto& actions = host_.actions();
    const std::string& what = a.positional[0];
    if (what == "start") {
      if (actions.recording()) throw LineError("already recording");
      actions.startRecording();
    } else if (what == "stop") {
      if (!actions.recording()) throw LineError("not recording");
      actions.stopRecording();
    } else {
      throw LineError("usage: record start|stop");
    }
  }
  void replay(const Args& a) {
    const std::string& s = a.positional[0];
    const auto& kept = host_.actions().actions();
    size_t n = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || n < 1 ||
        n > kept.size())
      throw LineError("no recorded action \"" + s + "\" (" + std::to_string(kept.size()) +
                      " recorded, numbered from 1)");
    host::RecordedAction action = kept[n - 1];
    if (a.has("--dialog"))
      for (auto& step : action.steps) step.showDialog = true;
    check("recorded action " + s, host_.actions().replay(action));
  }
  void save(const Args& a) {
    host::doc::Document& d = document();
    std::filesystem::path file =
        a.positional.empty() ? host_.documents().fileOf(d) : std::filesystem::path(a.positional[0]);
    if (!a.positional.empty() && file.empty()) throw LineError("an empty name names no file");
    if (file.empty()) throw LineError("save needs a file name: this document was not opened");
    steps_.save(host_, file);
  }
  void exportTo(const Args& a) {
    if (a.positional[0].empty()) throw LineError("an empty name names no file");
    double dpi = a.has("--dpi") ? parseDpi(a.option("--dpi")) : 300;
    exportDocument(document(), a.positional[0], dpi);
  }
  void dialog(const Args& a) { host_.dialogs().addScript(a.positional[0]); }

  static constexpr const char* kPaletteUsage =
      "palette show|hide|read | palette resize WIDTH HEIGHT | palette type TEXT";
  // The memo palette is the host's one palette.
  void palette(const Args& a) {
    _ADMDialog& p = paletteNamed(host_, "Quennet_Memo_CS3");
    const auto& w = a.positional;
    const std::string& what = w[0];
    if ((what == "show" || what == "hide" || what == "read") && w.size() == 1) {
      if (what == "read")
        std::cout << paletteText(host_, p) << std::endl;
      else
        showPalette(host_, p, what == "show");
    } else if (what == "resize" && w.size() == 3) {
      host_.dialogs().resizeByUser(p, parseSize(w[1]), parseSize(w[2]));
    } else if (what == "type" && w.size() == 2) {
      typeIntoPalette(host_, p, w[1]);
    } else {
      throw LineError(std::string("usage: ") + kPaletteUsage);
    }
  }
  static int parseSize(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > 4000)
      throw LineError("a palette size is a whole number of points from 0 to 4000, not \"" + s +
                      "\"");
    return v;
  }
  void menu(const Args& a) { chooseMenu(host_, a.positional[0]); }

  host::Host& host_;
  DocumentSteps steps_;
  size_t shownBefore_ = 0;  // transcript entries before the running line
  size_t scriptErrorsBefore_ = 0;
};

}  // namespace

namespace {

// A file that cannot be written is the host's failure in a script as in
// every command, whether the host wrote it or a plug-in through the host;
// any other failed line is the run's.
int lineStatus(const host::Host& host, size_t shownBefore, const std::exception& e) {
  if (dynamic_cast<const host::WriteError*>(&e)) return kExitHostError;
  return failedRunStatus(host, shownBefore);
}

}  // namespace

int runScript(Session& session, std::string_view script, const std::string& name,
              std::ostream& err) {
  ScriptRun run(session);
  const auto& scriptErrors = session.host().dialogs().scriptErrors();
  size_t lineNo = 0;
  for (size_t start = 0; start <= script.size();) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    const size_t errorsBefore = scriptErrors.size();
    const size_t shownBefore = session.host().transcript().size();
    try {
      refuseByteOrderMark(line, lineNo);
      std::vector<std::string> words;
      try {
        words = splitWords(line);
      } catch (const std::invalid_argument& e) {
        throw LineError(e.what());
      }
      if (words.empty()) continue;
      run.run(words, line);
      // A dialog answer that could not be given is as much a failure as an
      // error code: what ran was not what the script asked for.
      if (scriptErrors.size() > errorsBefore)
        throw LineError("dialog script: " + scriptErrors[errorsBefore]);
    } catch (const std::exception& e) {
      // What the earlier lines wrote stays, and is on the disk before the
      // user hears that the script failed, as after a script that ran out.
      const std::string unflushed = host::flushDeferredWrites();
      err << name << ":" << lineNo << ": " << e.what() << "\n";
      if (!unflushed.empty()) err << "quennet: " << unflushed << "\n";
      return lineStatus(session.host(), shownBefore, e);
    }
  }
  return session.finish();
}

namespace {

constexpr size_t kScriptLimit = 16 * 1024 * 1024;

struct ScriptArgs {
  std::filesystem::path file;
} gScript;

int cmdScript(Session& s) {
  std::string text;
  try {
    text = host::readRegularFile(gScript.file, kScriptLimit);
  } catch (const host::ReadError& e) {
    throw host::HostError(kHostIOErr, std::string("cannot read the script: ") + e.what());
  }
  host::noteInput(gScript.file, "the script", host::FileKind::Other);
  return runScript(s, text, gScript.file.string(), std::cerr);
}

}  // namespace

void registerScriptCommand(CLI::App& app, Runners& runners) {
  auto* script = app.add_subcommand(
      "script", "run a file of commands in one session (recorded actions and documents carry on)");
  // A file that cannot be read is the host's failure, as for every other
  // command, not a command line it cannot take.
  script->add_option("FILE", gScript.file, "one command a line; # starts a comment")->required();
  runners[script] = cmdScript;
}

}  // namespace quennet
