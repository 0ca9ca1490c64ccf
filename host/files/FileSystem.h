// The host's file system as the plug-ins see it: Mac file specs and
// file-system references over POSIX paths, and open forks over descriptors.
//
// A file spec names its folder by an id. Ids come from one table that
// only grows while the host runs, so an id recorded in an action names the
// same folder when the action is played later in the session. Id 0 is the
// folder the host was started in; id 2 is "/". Names are Shift-JIS on the
// plug-in side and UTF-8 on disk; a name that is not valid in either, holds
// a '/' or a zero, or is "." or "..", is refused with kFSBadNameErr.
//
// Failures throw HostError with the File Manager's code (AIFilePath.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AIFilePath.h"

namespace host {
class Replacement;

class FileSystem {
 public:
  // The one volume; 0 names it too.
  static constexpr ASInt16 kVolume = -100;

  explicit FileSystem(std::filesystem::path startFolder = std::filesystem::current_path());
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // Absolute, lexically normal, without a trailing separator; relative paths
  // are taken from the start folder.
  std::filesystem::path normal(const std::filesystem::path& p) const;

  // The id of the folder, given one now if it has none (existing or not).
  ASInt32 folderId(const std::filesystem::path& folder);
  std::filesystem::path folderPath(ASInt16 volume, ASInt32 id) const;

  std::filesystem::path pathOf(const SPPlatformFileSpecification& spec) const;
  SPPlatformFileSpecification specOf(const std::filesystem::path& p);

  // References name an object that exists.
  FSRef refOf(const std::filesystem::path& p);
  std::filesystem::path pathOf(const FSRef& ref) const;
  // The object called `name` (UTF-16) in the referenced folder.
  std::filesystem::path child(const FSRef& parent, std::u16string_view name) const;

  void remove(const FSRef& ref);
  FSRef createFile(const FSRef& parent, std::u16string_view name);
  FSRef rename(const FSRef& ref, std::u16string_view name);
  // The two files trade contents; each name then holds the other's file.
  void exchange(const FSRef& a, const FSRef& b);

  FSIORefNum openFork(const FSRef& ref, ASInt32 permissions);
  // A write fork whose content takes the place of the file `name` in the
  // folder when the fork is closed: until then it is a private file of its
  // own (a device or a FIFO is written in place, a folder or a socket
  // refused, a link written through, the replaced file's attributes kept).
  // An existing file this user may not write is refused with kFSPermErr.
  FSIORefNum openReplacement(const FSRef& parent, std::u16string_view name);
  // Closes a fork without putting a replacement in place.
  void discardFork(FSIORefNum fork);
  // Return kNoErr or kFSEOFErr; *actual holds what was moved either way.
  ASErr readFork(FSIORefNum fork, ASInt32 mode, int64_t offset, uint32_t request, void* buffer,
                 uint32_t* actual);
  void writeFork(FSIORefNum fork, ASInt32 mode, int64_t offset, uint32_t request,
                 const void* buffer, uint32_t* actual);
  void closeFork(FSIORefNum fork);
  size_t openForks() const { return forks_.size(); }
  // Closes every fork a plug-in left open.
  void closeAll();

  // A name for disk from platform (Shift-JIS) or UTF-16 text; throws
  // kFSBadNameErr for a name that cannot be one.
  static std::string diskName(std::string_view platformName);
  static std::string diskName(std::u16string_view name);

 private:
  struct Fork {
    int fd = -1;
    std::filesystem::path path;
    ASInt32 permissions = 0;
    int64_t mark = 0;
    std::shared_ptr<Replacement> replacement;
  };
  Fork& fork(FSIORefNum ref);
  FSIORefNum addFork(Fork f);
  int64_t position(const Fork& f, ASInt32 mode, int64_t offset) const;
  ASInt32 nodeId(const std::filesystem::path& p);

  std::filesystem::path start_;
  std::vector<std::filesystem::path> nodes_;  // by id; 0 the start folder, 1 unused
  std::map<std::filesystem::path, ASInt32> ids_;
  std::map<FSIORefNum, Fork> forks_;
  FSIORefNum nextFork_ = 1;
};

}  // namespace host
