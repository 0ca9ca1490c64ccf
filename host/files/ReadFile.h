// Reading a file the user named (an information file, the preferences, a
// script) whole, in one pass: a pipe or a device would give another content,
// or none, to a second reader, and an endless one would never end.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace host {

// Why a file could not be read; the message names the file. `error` is the
// errno of the failed call, or 0 when the file is of a kind not read.
struct ReadError : std::runtime_error {
  int error;
  ReadError(int e, const std::string& what) : std::runtime_error(what), error(e) {}
};

// What kind of object a path names, as a user would say it ("a folder",
// "a pipe", ...); empty for a regular file or when nothing is there.
std::string kindOfNonFile(const std::filesystem::path& p);

// The bytes of the regular file at `p`, read once and at most `limit` of
// them. Throws ReadError for anything else: a file that cannot be opened, a
// folder, pipe, socket or device (refused at once, without waiting for a
// writer), or a file larger than `limit`. With `charDevices` a character
// device is read too, up to the limit (/dev/null reads as empty, an endless
// one is refused as too large).
std::string readRegularFile(const std::filesystem::path& p, size_t limit, bool charDevices = false);

// The regular file at `p`, opened to be read as a stream (a document, too
// large to be read whole). Refused as readRegularFile refuses it: anything
// that is not a regular file at once, a file larger than `limit` before a
// byte is read.
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;
OpenFile openRegularFile(const std::filesystem::path& p, size_t limit);

}  // namespace host
