#include "FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AtomicFile.h"
#include "ReadFile.h"
#include "RunInputs.h"
#include "../loader/Guard.h"
#include "../text/Encoding.h"

namespace host {
namespace fs = std::filesystem;

namespace {

constexpr char kRefMagic[4] = {'Q', 'n', 'F', 'R'};
constexpr ASInt32 kRootId = 2;

[[noreturn]] void fail(ASErr code, const std::string& what) { throw HostError(code, what); }

// The File Manager's code for a failed system call.
ASErr codeOf(int error) {
  switch (error) {
    case ENOENT:
      return kFSNotFoundErr;
    case ENOTDIR:
      return kFSNoFolderErr;
    case EACCES:
    case EPERM:
    case EROFS:
      return kFSPermErr;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kFSDiskFullErr;
    case EEXIST:
      return kFSDupNameErr;
    case ENAMETOOLONG:
      return kFSBadNameErr;
    case EISDIR:
      return kFSNotAFileErr;
    case ENOTEMPTY:
    case EBUSY:
      return kFSBusyErr;
    default:
      return kFSIOErr;
  }
}

[[noreturn]] void failErrno(const std::string& what) {
  int e = errno;
  fail(codeOf(e), what + ": " + std::strerror(e));
}

void checkName(const std::string& utf8) {
  if (utf8.empty() || utf8 == "." || utf8 == ".." || utf8.find('/') != std::string::npos ||
      utf8.find('\0') != std::string::npos)
    fail(kFSBadNameErr, "\"" + utf8 + "\" is not a file name");
}

bool present(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool isFolder(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileSystem::FileSystem(fs::path startFolder)
    : start_(fs::absolute(startFolder).lexically_normal()) {
  if (start_.has_relative_path() && !start_.has_filename()) start_ = start_.parent_path();
  nodes_ = {start_, fs::path(), fs::path("/")};
  ids_[fs::path("/")] = kRootId;
}

FileSystem::~FileSystem() { closeAll(); }

void FileSystem::closeAll() {
  // A replacement left open was never finished: it is dropped.
  for (auto& [ref, f] : forks_)
    if (!f.replacement) ::close(f.fd);
  forks_.clear();
}

fs::path FileSystem::normal(const fs::path& p) const {
  fs::path n = (p.is_absolute() ? p : start_ / p).lexically_normal();
  // "/a/b/" has an empty file name: drop the separator.
  if (n.has_relative_path() && !n.has_filename()) n = n.parent_path();
  return n;
}

ASInt32 FileSystem::nodeId(const fs::path& p) {
  fs::path n = normal(p);
  if (auto it = ids_.find(n); it != ids_.end()) return it->second;
  if (nodes_.size() >= static_cast<size_t>(INT32_MAX)) fail(kFSIOErr, "too many folders");
  ASInt32 id = static_cast<ASInt32>(nodes_.size());
  nodes_.push_back(n);
  ids_[n] = id;
  return id;
}

ASInt32 FileSystem::folderId(const fs::path& folder) { return nodeId(folder); }

fs::path FileSystem::folderPath(ASInt16 volume, ASInt32 id) const {
  if (volume != 0 && volume != kVolume) fail(kFSNoVolumeErr, "no volume " + std::to_string(volume));
  if (id < 0 || static_cast<size_t>(id) >= nodes_.size() || id == 1)
    fail(kFSNoFolderErr, "no folder with id " + std::to_string(id));
  return nodes_[static_cast<size_t>(id)];
}

std::string FileSystem::diskName(std::string_view platformName) {
  std::string utf8;
  try {
    utf8 = text::sjisToUtf8(platformName);
  } catch (const text::EncodingError& e) {
    fail(kFSBadNameErr, "the file name \"" + text::readableSjis(platformName) + "\": " + e.what());
  }
  checkName(utf8);
  return utf8;
}

std::string FileSystem::diskName(std::u16string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t u = name[i];
    bool lead = u >= 0xD800 && u <= 0xDBFF, trail = u >= 0xDC00 && u <= 0xDFFF;
    if (trail || (lead && (i + 1 == name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF)))
      fail(kFSBadNameErr, "a file name holds a broken UTF-16 character");
    if (lead) ++i;
  }
  std::string utf8 = text::utf16ToUtf8(name);
  checkName(utf8);
  return utf8;
}

fs::path FileSystem::pathOf(const SPPlatformFileSpecification& spec) const {
  fs::path folder = folderPath(spec.vRefNum, spec.parID);
  size_t n = spec.name[0];
  if (n > 63) fail(kFSBadNameErr, "a file name is longer than 63 bytes");
  if (n == 0) return folder;
  return folder / diskName(std::string_view(reinterpret_cast<const char*>(spec.name + 1), n));
}

SPPlatformFileSpecification FileSystem::specOf(const fs::path& p) {
  fs::path n = normal(p);
  SPPlatformFileSpecification spec{};
  spec.vRefNum = kVolume;
  if (n == "/") {
    spec.parID = kRootId;
    return spec;
  }
  std::string utf8 = n.filename().string();
  std::u16string units = text::utf8ToUtf16(utf8);
  std::string sjis;
  try {
    sjis = text::utf16ToSjis(units);
  } catch (const text::EncodingError& e) {
    fail(kFSBadNameErr, "the file name \"" + utf8 + "\": " + e.what());
  }
  // A character of two forms (FULLWIDTH TILDE for WAVE DASH...) reads back as
  // the other one: the plug-in would ask for a file of another name.
  if (text::sjisToUtf16(sjis) != units)
    fail(kFSBadNameErr, "the file name \"" + utf8 + "\" would read back as \"" +
                            text::sjisToUtf8(sjis) + "\" in the platform encoding");
  if (sjis.size() > 63) fail(kFSBadNameErr, "\"" + utf8 + "\" is longer than 63 bytes");
  spec.parID = nodeId(n.parent_path());
  spec.name[0] = static_cast<unsigned char>(sjis.size());
  std::memcpy(spec.name + 1, sjis.data(), sjis.size());
  return spec;
}

FSRef FileSystem::refOf(const fs::path& p) {
  fs::path n = normal(p);
  if (!present(n))
    fail(isFolder(n.parent_path()) ? kFSNotFoundErr : kFSNoFolderErr,
         n.string() + " does not exist");
  FSRef ref{};
  ASInt32 id = nodeId(n);
  std::memcpy(ref.hidden, kRefMagic, 4);
  std::memcpy(ref.hidden + 4, &id, sizeof id);
  return ref;
}

fs::path FileSystem::pathOf(const FSRef& ref) const {
  ASInt32 id = 0;
  std::memcpy(&id, ref.hidden + 4, sizeof id);
  if (std::memcmp(ref.hidden, kRefMagic, 4) != 0 || id < 0 ||
      static_cast<size_t>(id) >= nodes_.size() || id == 1)
    fail(kFSParamErr, "not a file-system reference");
  return nodes_[static_cast<size_t>(id)];
}

fs::path FileSystem::child(const FSRef& parent, std::u16string_view name) const {
  fs::path folder = pathOf(parent);
  if (!isFolder(folder)) fail(kFSNoFolderErr, folder.string() + " is not a folder");
  return folder / diskName(name);
}

void FileSystem::remove(const FSRef& ref) {
  fs::path p = pathOf(ref);
  for (const auto& [r, f] : forks_)
    if (f.path == p) fail(kFSBusyErr, p.string() + " is open");
  struct stat st;
  if (::lstat(p.c_str(), &st) != 0) failErrno(p.string());
  if ((S_ISDIR(st.st_mode) ? ::rmdir(p.c_str()) : ::unlink(p.c_str())) != 0) failErrno(p.string());
}

FSRef FileSystem::createFile(const FSRef& parent, std::u16string_view name) {
  fs::path p = child(parent, name);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) failErrno(p.string());
  ::close(fd);
  return refOf(p);
}

FSRef FileSystem::rename(const FSRef& ref, std::u16string_view name) {
  fs::path from = pathOf(ref);
  fs::path to = from.parent_path() / diskName(name);
  if (!present(from)) fail(kFSNotFoundErr, from.string() + " does not exist");
  if (to != from && present(to)) fail(kFSDupNameErr, to.string() + " exists");
  if (::rename(from.c_str(), to.c_str()) != 0) failErrno(from.string());
  return refOf(to);
}

void FileSystem::exchange(const FSRef& a, const FSRef& b) {
  fs::path pa = pathOf(a), pb = pathOf(b);
  for (const fs::path& p : {pa, pb}) {
    if (!present(p)) fail(kFSNotFoundErr, p.string() + " does not exist");
    if (isFolder(p)) fail(kFSNotAFileErr, p.string() + " is a folder");
  }
  if (pa == pb) return;
  if (::renameat2(AT_FDCWD, pa.c_str(), AT_FDCWD, pb.c_str(), RENAME_EXCHANGE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) failErrno(pa.string());
  // A file system that cannot swap in one step: three renames.
  fs::path spare = pa.parent_path() / (pa.filename().string() + ".exchange");
  if (present(spare)) fail(kFSDupNameErr, spare.string() + " exists");
  if (::rename(pa.c_str(), spare.c_str()) != 0) failErrno(pa.string());
  if (::rename(pb.c_str(), pa.c_str()) != 0) {
    int e = errno;
    ::rename(spare.c_str(), pa.c_str());
    errno = e;
    failErrno(pb.string());
  }
  if (::rename(spare.c_str(), pb.c_str()) != 0) failErrno(spare.string());
}

FSIORefNum FileSystem::openFork(const FSRef& ref, ASInt32 permissions) {
  fs::path p = pathOf(ref);
  int flags = permissions == fsRdPerm   ? O_RDONLY
              : permissions == fsWrPerm ? O_WRONLY
              : permissions == fsRdWrPerm
                  ? O_RDWR
                  : (fail(kFSParamErr, "permission " + std::to_string(permissions)), 0);
  if (isFolder(p)) fail(kFSNotAFileErr, p.string() + " is a folder, not a regular file");
  if (forks_.size() >= 32000) fail(kFSIOErr, "too many open files");
  // Read at a mark, a pipe or a device would not give the file's bytes (and
  // opening a pipe would wait for a writer): only a regular file is read.
  const bool reading = permissions == fsRdPerm;
  int fd = ::open(p.c_str(), flags | O_CLOEXEC | (reading ? O_NONBLOCK | O_NOCTTY : 0));
  if (fd < 0) {
    if (std::string kind = kindOfNonFile(p); !kind.empty())
      fail(kFSNotAFileErr, p.string() + " is " + kind + ", not a regular file");
    failErrno("cannot open " + p.string());
  }
  if (reading) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      fail(kFSNotAFileErr, p.string() + " is " + kindOfNonFile(p) + ", not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // What a plug-in reads (an information file) is no file to write over.
    noteInput(p, "a file", FileKind::Other);
  }
  return addFork(Fork{fd, p, permissions, 0, nullptr});
}

FSIORefNum FileSystem::addFork(Fork f) {
  while (forks_.count(nextFork_) || nextFork_ <= 0) nextFork_ = nextFork_ <= 0 ? 1 : nextFork_ + 1;
  FSIORefNum n = nextFork_++;
  forks_[n] = std::move(f);
  return n;
}

FSIORefNum FileSystem::openReplacement(const FSRef& parent, std::u16string_view name) {
  fs::path p = child(parent, name);
  if (forks_.size() >= 32000) fail(kFSIOErr, "too many open files");
  std::shared_ptr<Replacement> r;
  try {
    r = std::make_shared<Replacement>(p);
  } catch (const WriteError& e) {
    fail(codeOf(e.error), e.what());
  }
  int fd = r->fd();
  return addFork(Fork{fd, p, fsWrPerm, 0, std::move(r)});
}

void FileSystem::discardFork(FSIORefNum ref) {
  Fork& f = fork(ref);
  if (!f.replacement) ::close(f.fd);
  forks_.erase(ref);
}

FileSystem::Fork& FileSystem::fork(FSIORefNum ref) {
  auto it = forks_.find(ref);
  if (it == forks_.end()) fail(kFSBadForkErr, "no open fork " + std::to_string(ref));
  return it->second;
}

int64_t FileSystem::position(const Fork& f, ASInt32 mode, int64_t offset) const {
  int64_t at = 0;
  switch (mode) {
    case fsAtMark:
      return f.mark;
    case fsFromStart:
      at = offset;
      break;
    case fsFromMark:
      at = f.mark + offset;
      break;
    case fsFromLEOF: {
      struct stat st;
      if (::fstat(f.fd, &st) != 0) failErrno(f.path.string());
      at = st.st_size + offset;
      break;
    }
    default:
      fail(kFSParamErr, "position mode " + std::to_string(mode));
  }
  if (at < 0) fail(kFSParamErr, "a position before the start of the file");
  return at;
}

ASErr FileSystem::readFork(FSIORefNum ref, ASInt32 mode, int64_t offset, uint32_t request,
                           void* buffer, uint32_t* actual) {
  Fork& f = fork(ref);
  if (!actual || (!buffer && request)) fail(kFSParamErr, "no buffer");
  *actual = 0;
  if (!(f.permissions & fsRdPerm)) fail(kFSPermErr, "fork opened without read permission");
  int64_t at = position(f, mode, offset);
  uint32_t done = 0;
  while (done < request) {
    ssize_t n = ::pread(f.fd, static_cast<char*>(buffer) + done, request - done, at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failErrno(f.path.string());
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  *actual = done;
  f.mark = at + done;
  return done < request ? kFSEOFErr : kNoErr;
}

void FileSystem::writeFork(FSIORefNum ref, ASInt32 mode, int64_t offset, uint32_t request,
                           const void* buffer, uint32_t* actual) {
  Fork& f = fork(ref);
  if (!buffer && request) fail(kFSParamErr, "no buffer");
  if (actual) *actual = 0;
  if (!(f.permissions & fsWrPerm)) fail(kFSPermErr, "fork opened without write permission");
  int64_t at = position(f, mode, offset);
  // A device or a FIFO takes its bytes in order only.
  const bool stream = f.replacement && f.replacement->inPlace();
  if (stream && at != f.mark)
    fail(kFSParamErr, f.path.string() + " cannot be written out of order");
  if (stream) {
    size_t sent = 0;
    const int err = f.replacement->send(static_cast<const char*>(buffer), request, sent);
    f.mark = at + static_cast<int64_t>(sent);
    if (actual) *actual = static_cast<uint32_t>(sent);
    if (err == 0) return;
    try {
      f.replacement->failIfStopped();
    } catch (const WriteError& e) {
      fail(codeOf(e.error), e.what());
    }
    errno = err;
    failErrno(f.path.string());
  }
  uint32_t done = 0;
  while (done < request) {
    const char* from = static_cast<const char*>(buffer) + done;
    ssize_t n = ::pwrite(f.fd, from, request - done, at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      f.mark = at + done;
      if (actual) *actual = done;
      if (n == 0) errno = ENOSPC;
      failErrno(f.path.string());
    }
    done += static_cast<uint32_t>(n);
  }
  f.mark = at + done;
  if (actual) *actual = done;
}

void FileSystem::closeFork(FSIORefNum ref) {
  Fork& f = fork(ref);
  if (f.replacement) {
    std::shared_ptr<Replacement> r = std::move(f.replacement);
    forks_.erase(ref);
    try {
      r->commit();
    } catch (const WriteError& e) {
      fail(codeOf(e.error), e.what());
    }
    return;
  }
  int fd = f.fd;
  std::string path = f.path.string();
  forks_.erase(ref);
  // Errors of delayed writes show up here.
  if (::close(fd) != 0 && errno != EINTR) failErrno(path);
}

}  // namespace host
