#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "../loader/Guard.h"

namespace host::doc {

namespace {

[[noreturn]] void fail(const std::filesystem::path& target, const std::string& what, int err) {
  throw HostError(kHostIOErr, "cannot write " + target.string() + ": " + what +
                                  (err ? std::string(": ") + std::strerror(err) : std::string()));
}

// Removes the temporary file unless released.
struct TempFile {
  std::string path;
  std::FILE* stream = nullptr;
  bool keep = false;
  ~TempFile() {
    if (stream) std::fclose(stream);
    if (!keep && !path.empty()) ::unlink(path.c_str());
  }
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& target,
                         const std::function<void(std::FILE*)>& body) {
  if (target.empty() || !target.has_filename()) fail(target, "no file name", 0);
  std::filesystem::path dir = target.parent_path();
  std::string name = target.filename().string();
  name.insert(name.begin(), '.');  // hidden while it is being written
  name.append(".tmpXXXXXX");
  TempFile tmp;
  std::string buf = ((dir.empty() ? std::filesystem::path(".") : dir) / name).string();
  int fd = ::mkstemp(buf.data());
  if (fd < 0) fail(target, "cannot create a temporary file in its folder", errno);
  tmp.path = buf;
  // mkstemp makes the file private; give it the permissions a new file gets.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  tmp.stream = ::fdopen(fd, "wb");
  if (!tmp.stream) {
    int err = errno;
    ::close(fd);
    fail(target, "cannot open the temporary file", err);
  }
  body(tmp.stream);
  if (std::fflush(tmp.stream) != 0 || std::ferror(tmp.stream)) fail(target, "write failed", errno);
  if (::fsync(::fileno(tmp.stream)) != 0) fail(target, "cannot flush to disk", errno);
  std::FILE* s = tmp.stream;
  tmp.stream = nullptr;
  if (std::fclose(s) != 0) fail(target, "cannot close the temporary file", errno);
  if (::rename(tmp.path.c_str(), target.c_str()) != 0)
    fail(target, "cannot replace the file", errno);
  tmp.keep = true;
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
  writeFileAtomically(target, [&](std::FILE* f) {
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size())
      throw HostError(kHostIOErr, "cannot write " + target.string() + ": " + std::strerror(errno));
  });
}

}  // namespace host::doc
