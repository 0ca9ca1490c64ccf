#include "RunInputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "AtomicFile.h"

namespace host {

namespace {

RunInputs* gRun = nullptr;

}  // namespace

RunInputs::RunInputs() : outer_(gRun) { gRun = this; }

RunInputs::~RunInputs() {
  for (const Input& i : inputs_) ::close(i.fd);
  gRun = outer_;
}

void noteInput(const std::filesystem::path& file, const std::string& what, FileKind kind) {
  if (!gRun) return;
  const int fd = ::open(file.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  auto& inputs = gRun->inputs_;
  // An input its name no longer leads to (a document saved in place) lets
  // its inode go: a script that opens and saves a document again and again
  // holds one descriptor for it, not one for each save.
  for (auto i = inputs.begin(); i != inputs.end();) {
    struct stat now {};
    if (::stat(i->name.c_str(), &now) == 0 && now.st_dev == i->device && now.st_ino == i->inode) {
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

void refuseWritingOverInput(const std::filesystem::path& out, FileKind kind) {
  if (!gRun) return;
  // Links, /dev/stdout and /dev/fd/N included: whatever the kernel reaches.
  struct stat st {};
  if (::stat(out.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  for (const auto& i : gRun->inputs_) {
    if (i.device != st.st_dev || i.inode != st.st_ino) continue;
    if (kind == FileKind::Document && i.kind == FileKind::Document) return;
    if (kind == FileKind::Document && i.kind == FileKind::Unkept)
      throw WriteError("cannot write " + out.string() + ": " +
                           (out == i.name ? std::string("it is ")
                                          : "it is the same file as " + i.name.string() + ", ") +
                           i.what +
                           " this run reads, and a save over it would lose what the document "
                           "model could not keep; nothing was written (name an output with -o, "
                           "or in a script another file as save's target)",
                       EEXIST);
    const std::string same = out == i.name
                                 ? "it is " + i.what
                                 : "it is the same file as " + i.name.string() + ", " + i.what;
    throw WriteError("cannot write " + out.string() + ": " + same +
                         " this run reads, which it would overwrite; nothing was written (name "
                         "another file)",
                     EEXIST);
  }
}

}  // namespace host
