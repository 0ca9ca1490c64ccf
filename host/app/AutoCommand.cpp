// `quennet auto`: automatic generation as a user runs it from the Filter
// menu, its dialog answered with the command line's choices.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <utility>

#include "AIDocument.h"
#include "ActionManager.h"
#include "Commands.h"
#include "DocumentCommands.h"
#include "DialogManager.h"
#include "Documents.h"
#include "AtomicFile.h"
#include "Encoding.h"
#include "FileSystem.h"
#include "ReadFile.h"
#include "RunInputs.h"
#include "FilterCommands.h"
#include "Guard.h"
#include "Limits.h"
#include "Session.h"

namespace quennet {
namespace {

constexpr const char* kAutoPlugin = "Quennet_BarAuto_CS3";
// About half a million lines: more than a pile can hold, and memory a host
// can spare for reading it once.
constexpr size_t kInformationFileLimit = 64 * 1024 * 1024;

struct AutoArgs {
  std::filesystem::path info;
  std::filesystem::path document;
  std::filesystem::path saveDir;
  std::string format = "ai";
  std::string names = "data";
  bool askOptions = false;
  std::filesystem::path out;
} gAuto;

}  // namespace

std::vector<host::DialogAnswer> autoDialogAnswers(const std::filesystem::path& info,
                                                  const std::filesystem::path& saveDir,
                                                  const std::string& format,
                                                  const std::string& names, bool askOptions) {
  using A = host::DialogAnswer;
  // The dialog of a fresh session starts from the tool's defaults: saving
  // off, Illustrator format, names from the data, options not asked. The
  // paths go as they are: any name a file system holds is one.
  std::vector<A> answers = {A::click(5), A::file(std::filesystem::absolute(info))};
  if (!saveDir.empty()) {
    answers.insert(answers.end(),
                   {A::click(7), A::click(8), A::folder(std::filesystem::absolute(saveDir))});
    answers.push_back(A::click(format == "eps" ? 15 : format == "pdf" ? 16 : 14));
    answers.push_back(A::click(names == "memo" ? 12 : 11));
    if (askOptions) answers.push_back(A::click(17));
  }
  answers.push_back(A::ok());
  return answers;
}

void checkInformationFile(const std::filesystem::path& info) {
  // The name reaches the tool as a file spec: one it cannot hold is the
  // host's to refuse, as for any file the host cannot use.
  try {
    host::FileSystem().specOf(info);
  } catch (const host::HostError& e) {
    throw host::HostError(
        e.code, "the information file cannot be given to the tool: " + std::string(e.what()));
  }
  std::string bytes;
  try {
    bytes = host::readRegularFile(info, kInformationFileLimit);
  } catch (const host::ReadError& e) {
    // A file named on the command line that cannot be used is the host's to
    // refuse, as every command does. A pipe or a device would be read a
    // second time by the tool, a folder not at all.
    if (e.error != 0) throw host::HostError(kHostBadParameterErr, e.what());
    throw host::HostError(kHostBadParameterErr,
                          std::string(e.what()) +
                              "; the information file must be a regular file (save it to one "
                              "first)");
  }
  host::noteInput(info, "the information file", host::FileKind::Other);
  // Windows-31J text is seldom valid UTF-8 as well: a file that is most
  // likely was saved as UTF-8, and its text reaches the barcodes changed or,
  // where it is no Windows-31J at all (a byte-order mark), is refused by the
  // tool, which checks every field as it reads the line. Said first, so that
  // such a refusal comes with the reason.
  const auto wide = std::find_if(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (wide != bytes.end() && host::text::invalidUtf8At(bytes) == std::string::npos) {
    // Lines end at LF, CR or CR LF.
    size_t firstWide = 1;
    for (auto p = bytes.begin(); p != wide; ++p)
      if (*p == '\n' || (*p == '\r' && (p + 1 == wide || p[1] != '\n'))) ++firstWide;
    std::cerr << "quennet: auto: note: " << info.string() << " reads as UTF-8 text (line "
              << firstWide
              << " is the first to hold more than ASCII); information files are Windows-31J "
                 "(Shift-JIS) and it is read as such; save it as Windows-31J\n";
  }
}

namespace {

int cmdAuto(Session& s) {
  host::Host& h = s.host();
  const bool saving = !gAuto.saveDir.empty();
  std::filesystem::path out = gAuto.out.empty() ? gAuto.document : gAuto.out;
  if (!saving && out.empty())
    throw UsageError("auto: name the document to write with -o OUT.svg (or give DOC.svg)");
  if (saving && !gAuto.out.empty())
    throw UsageError("auto: with --save each line is written to its own file; -o has no use");
  checkInformationFile(gAuto.info);
  if (saving) {
    requireFolder(gAuto.saveDir);
    // The folder reaches the tool as a file spec, as the dialog gives it.
    try {
      h.files().specOf(std::filesystem::absolute(gAuto.saveDir));
    } catch (const host::HostError& e) {
      throw host::HostError(
          e.code, "the save folder cannot be given to the tool: " + std::string(e.what()));
    }
  }
  _AIFilter* filter = firstFilter(h, kAutoPlugin);
  if (gAuto.document.empty())
    h.documents().create();
  else
    openDocument(h, gAuto.document);
  // Known before the run: a document over the information file read.
  if (!saving) host::refuseWritingOverInput(out, host::FileKind::Document);
  const size_t noted = h.transcript().size();
  const size_t written = h.documents().writesBegun();
  const size_t played = h.actions().nestedPlays();
  ASErr code = runFilterHere(
      h, filter,
      autoDialogAnswers(gAuto.info, gAuto.saveDir, gAuto.format, gAuto.names, gAuto.askOptions));
  // Each line saved is one document written, in the file's order: the host
  // can tell which line's file could not be written.
  if (code != kNoErr && saving) {
    const auto& t = h.transcript();
    for (size_t i = t.size(); i-- > noted;)
      if (t[i].kind == "host" && t[i].title == host::kCannotWriteTheFile && !t[i].lines.empty() &&
          h.documents().writesBegun() > written) {
        std::cerr << "quennet: auto: line " << h.documents().writesBegun() - written << " of "
                  << gAuto.info.string() << ": " << t[i].lines.front() << "\n";
        break;
      }
  }
  // Piled into one document, the barcodes grow down from the view centre
  // until they reach the lowest coordinate a document holds (the code
  // kHostOutOfRangeErr, "RNG!", comes from the host's limits alone): each
  // line's filter is one play, and
  // a line that failed before its play (its text placed below the limit) is
  // the one after the last play.
  if (code == kHostOutOfRangeErr && !saving) {
    static_assert(host::doc::limits::kMaxCoordinate == 1e7, "the message below names the limit");
    const size_t line =
        h.actions().nestedPlays() - played + (h.actions().lastNestedPlayFailed() ? 0 : 1);
    std::cerr << "quennet: auto: line " << line << " of " << gAuto.info.string()
              << ": the page ran out of room there: the barcodes pile up downwards from the "
                 "view centre, and a document holds nothing below -10,000,000 points; "
                 "write each line to its own file with --save DIR, or make fewer lines into "
                 "one document\n";
  }
  // Saving, the run wrote every line's file and closed the document.
  if (code == kNoErr && !saving) {
    h.documents().write(out, kAINativeFileFormat, false);
    warnOffPage(h.documents().requireCurrent(), "auto");
  }
  if (code == kNoErr) return s.finish();
  const bool shown = errorWasShown(h);
  if (code == kCanceledErr)
    std::cerr << "quennet: auto: the dialog was cancelled; nothing was written\n";
  else if (!shown)
    std::cerr << "quennet: auto: returned " << describeCode(code) << "\n";
  return s.finish(failedRunStatus(h));
}

}  // namespace

void registerAutoCommand(CLI::App& app, Runners& runners) {
  auto* cmd = app.add_subcommand(
      "auto", "automatic generation: one barcode per line of a barcode information file");
  cmd->add_option("INFO", gAuto.info, "the barcode information file (tab-separated, CR lines)")
      ->required();
  cmd->add_option("DOC", gAuto.document, "the document to add to (default: a new A4 document)");
  cmd->add_option("--save", gAuto.saveDir, "write one document per line into this folder")
      ->check(namesAFile());
  cmd->add_option("--format", gAuto.format, "format of the saved documents")
      ->check(CLI::IsMember({"ai", "eps", "pdf"}));
  cmd->add_option("--names", gAuto.names, "saved files are named from the data or the memo")
      ->check(CLI::IsMember({"data", "memo"}));
  cmd->add_flag("--ask-options", gAuto.askOptions, "show the format's options dialog on saving");
  cmd->add_option("-o,--output", gAuto.out, "write the document here (saving off)")
      ->check(namesAFile());
  runners[cmd] = cmdAuto;
}

}  // namespace quennet
