#include "RunInputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "AtomicFile.h"
#include "ReplacementParts.h"

namespace host {

namespace fs = std::filesystem;

namespace {

RunInputs* gRun = nullptr;

// Where a write to a name lands: the regular file it leads to, links
// followed, or for a name not taken yet the folder it would be made in and
// the name there. Unknown for anything else (a device, /dev/stdout on a
// pipe), which no write replaces.
struct Landing {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // empty for an existing file
  bool operator==(const Landing& o) const {
    return known && o.known && device == o.device && inode == o.inode && name == o.name;
  }
};

Landing landing(const fs::path& p) {
  Landing l;
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return l;
    l.known = true;
    l.device = st.st_dev;
    l.inode = st.st_ino;
    return l;
  }
  const replacement::Resolved r = replacement::resolveLinks(p);
  if (r.exists || r.tooManyLinks || r.held >= 0 || !r.path.has_filename()) return l;
  const fs::path dir = r.path.parent_path().empty() ? fs::path(".") : r.path.parent_path();
  if (::stat(dir.c_str(), &st) != 0) return l;
  l.known = true;
  l.device = st.st_dev;
  l.inode = st.st_ino;
  l.name = r.path.filename().string();
  return l;
}

[[noreturn]] void refuse(
    const fs::path& out, const fs::path& input, const std::string& what,
    const std::string& why =
        ", which it would overwrite; nothing was written (name another file)") {
  const std::string same =
      out == input ? "it is " + what : "it is the same file as " + input.string() + ", " + what;
  throw WriteError("cannot write " + out.string() + ": " + same + why, EEXIST);
}

}  // namespace

RunInputs::RunInputs() : outer_(gRun) { gRun = this; }

RunInputs::~RunInputs() {
  for (const Input& i : inputs_) ::close(i.fd);
  gRun = outer_;
}

void noteInput(const fs::path& file, const std::string& what, FileKind kind) {
  if (!gRun) return;
  const int fd = ::open(file.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  auto& inputs = gRun->inputs_;
  // A document its name no longer leads to (saved in place) lets its inode
  // go: a script that opens and saves a document again and again holds one
  // descriptor for it, not one for each save. Nothing else the run reads is
  // replaced by the run.
  for (auto i = inputs.begin(); i != inputs.end();) {
    struct stat now {};
    if (i->kind != FileKind::Document ||
        (::stat(i->name.c_str(), &now) == 0 && now.st_dev == i->device && now.st_ino == i->inode)) {
      ++i;
      continue;
    }
    ::close(i->fd);
    i = inputs.erase(i);
  }
  for (const auto& i : inputs)
    if (i.device == st.st_dev && i.inode == st.st_ino) {
      ::close(fd);
      return;
    }
  inputs.push_back({st.st_dev, st.st_ino, fd, file, what, kind});
}

void notePreferencesFile(const fs::path& file) {
  if (gRun) gRun->preferences_ = file;
}

void refuseWritingOverInput(const fs::path& out, FileKind kind) {
  if (!gRun) return;
  // By name as much as by inode: the preferences file may not exist before
  // the run writes it at its end.
  if (const fs::path& prefs = gRun->preferences_;
      !prefs.empty() && kind != FileKind::Preferences && landing(out) == landing(prefs))
    refuse(out, prefs, "the preferences file of this run");
  // Links, /dev/stdout and /dev/fd/N included: whatever the kernel reaches.
  struct stat st {};
  if (::stat(out.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  for (const auto& i : gRun->inputs_) {
    if (i.device != st.st_dev || i.inode != st.st_ino) continue;
    if (kind == FileKind::Document && i.kind == FileKind::Document) continue;
    if (kind == FileKind::Document && i.kind == FileKind::Unkept)
      refuse(out, i.name, i.what + " this run reads",
             ", and a save over it would lose what the document model could not keep; nothing "
             "was written (name an output with -o, or in a script another file as save's target)");
    refuse(out, i.name, i.what + " this run reads");
  }
}

}  // namespace host
