#include "Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <type_traits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "../files/AtomicFile.h"
#include "../files/ReadFile.h"
#include "../loader/Guard.h"

namespace host {
namespace {

constexpr const char* kHeader = "quennet-preferences 1";

bool plainWord(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string quote(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string name(const std::string& s) { return plainWord(s) ? s : quote(s); }

std::string real(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

// Reads one line of the file, token by token.
class Line {
 public:
  Line(std::string_view text, int number) : s_(text), number_(number) {}

  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("line " + std::to_string(number_) + ": " + why);
  }
  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool atEnd() {
    skipSpace();
    return pos_ == s_.size();
  }
  bool accept(char c) {
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!accept(c)) fail(std::string("expected '") + c + "'");
  }
  // A bare word (up to space, '=', ']') or a quoted string.
  std::string word() {
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '"') return quoted();
    size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t' && s_[pos_] != '=' &&
           s_[pos_] != ']' && s_[pos_] != '"')
      ++pos_;
    if (pos_ == start) fail("expected a name or a value");
    return std::string(s_.substr(start, pos_ - start));
  }
  std::string quoted() {
    skipSpace();
    if (pos_ >= s_.size() || s_[pos_] != '"') fail("expected a quoted string");
    ++pos_;
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) fail("unterminated string");
      char c = s_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) fail("unterminated string");
      char e = s_[pos_++];
      if (e == '"' || e == '\\') {
        out += e;
      } else if (e == 'x') {
        if (pos_ + 2 > s_.size()) fail("bad \\x escape");
        unsigned v = 0;
        auto r = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 2, v, 16);
        if (r.ptr != s_.data() + pos_ + 2) fail("bad \\x escape");
        out += static_cast<char>(v);
        pos_ += 2;
      } else {
        fail("unknown escape");
      }
    }
  }
  template <class T>
  T number() {
    std::string w = word();
    T v{};
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size()) fail("bad number \"" + w + "\"");
    return v;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  int number_;
};

// An exclusive flock on the preferences file for one read-modify-write, so
// that runs in parallel each add their values to what the others wrote. The
// file is replaced by rename while locked, so a lock taken on a file that is
// no longer at the path is given up and taken again on the new one. A file
// that did not exist is made empty to carry the lock; `made` tells so.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file) {
    for (;;) {
      made_ = false;
      fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0 && errno == ENOENT) {
        fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        made_ = fd_ >= 0;
        if (fd_ < 0 && errno == EEXIST) continue;
      }
      if (fd_ < 0) throw std::system_error(errno, std::generic_category());
      int r;
      while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
      }
      if (r != 0) {
        int err = errno;
        ::close(fd_);
        throw std::system_error(err, std::generic_category());
      }
      struct stat held {
      }, named{};
      if (::fstat(fd_, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return;
      ::close(fd_);
    }
  }
  ~FileLock() { ::close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool made() const { return made_; }

 private:
  int fd_ = -1;
  bool made_ = false;
};

// Whether the text is the start of a preferences file (perhaps damaged
// further on): its first line that is not blank or a comment is the header.
// Anything else is some other file named by mistake, which is never ours to
// set aside or replace.
bool ownsText(const std::string& text) {
  // Blank lines only: nothing to lose. A comment is something a person
  // wrote, and a file of comments alone is no preferences file.
  bool comments = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] != '#') return line == kHeader;
    comments = comments || first != std::string_view::npos;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return !comments;
}

constexpr size_t kFileLimit = 1024 * 1024;

}  // namespace

Preferences::Preferences(std::filesystem::path file, Reporter report)
    : file_(std::move(file)), report_(std::move(report)) {
  // What the run writes elsewhere never lands on the file its preferences
  // go to, whether it exists yet or not.
  if (!file_.empty()) notePreferencesFile(file_);
}

std::filesystem::path Preferences::defaultFile(const std::filesystem::path& option) {
  if (!option.empty()) return option;
  if (const char* p = std::getenv("QUENNET_PREFS"); p && *p) return p;
  // The XDG rules ignore a relative XDG_CONFIG_HOME.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
    return std::filesystem::path(x) / "quennet" / "preferences";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::filesystem::path(h) / ".config" / "quennet" / "preferences";
  return {};
}

const Preferences::Store& Preferences::values() {
  load();
  return store_;
}

const Preferences::Value* Preferences::find(const std::string& section, const std::string& key) {
  load();
  auto it = store_.find({section, key});
  return it == store_.end() ? nullptr : &it->second;
}

namespace {
bool sameValue(const Preferences::Value& a, const Preferences::Value& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b);
        if constexpr (std::is_same_v<T, AIPoint>)
          return x.h == y.h && x.v == y.v;
        else
          return x == y;
      },
      a);
}
}  // namespace

void Preferences::put(const std::string& section, const std::string& key, Value value) {
  load();
  // A value put again unchanged (a filter played line after line with the
  // same parameters) costs no write of the file.
  auto it = store_.find({section, key});
  if (it != store_.end() && sameValue(it->second, value)) return;
  store_[{section, key}] = value;
  written_[{section, key}] = std::move(value);
  save();
}

void Preferences::load() {
  if (loaded_) return;
  loaded_ = true;
  if (file_.empty()) return;
  std::string text;
  try {
    if (!readFile(text)) return;
  } catch (const ReadError& e) {
    report_("cannot read preferences file " + file_.string() + ": " + e.what() +
            "; starting with none");
    refuseIfForeign(e);
    return;
  }
  if (!ownsText(text)) {
    foreign_ = true;
    refusal_ = foreignMessage();
    report_(refusal_);
    return;
  }
  try {
    store_ = parse(text);
  } catch (const std::exception& e) {
    store_.clear();
    report_("preferences file " + file_.string() + " is damaged (" + e.what() +
            "); starting with none (it is kept as " + damagedFile().string() +
            " when new preferences are written)");
  }
}

// The file a link names, or the file itself.
std::filesystem::path Preferences::realFile() const {
  std::error_code ec;
  if (!std::filesystem::is_symlink(file_, ec)) return file_;
  std::filesystem::path real = std::filesystem::weakly_canonical(file_, ec);
  return ec ? file_ : real;
}

// Beside the file itself: a link to it stays a link, to the new file.
std::filesystem::path Preferences::damagedFile() const { return realFile().string() + ".damaged"; }

bool Preferences::refuseIfForeign(const ReadError& e) {
  // A pipe, a device, a file of another kind or one past the limit is never
  // replaced: what it holds would be lost.
  if (e.error != 0 && e.error != EFBIG) return false;
  foreign_ = true;
  refusal_ = std::string(e.what()) + "; no preferences are written to it";
  return true;
}

std::string Preferences::foreignMessage() const {
  return file_.string() + " is not a preferences file (it does not start with \"" + kHeader +
         "\"); it is left as it is and no preferences are written to it";
}

bool Preferences::readFile(std::string& text) {
  try {
    text = readRegularFile(file_, kFileLimit, true);
    return true;
  } catch (const ReadError& e) {
    // A missing file is the normal first run.
    if (e.error == ENOENT) return false;
    throw;
  }
}

void Preferences::save(bool report) {
  if (file_.empty()) return;
  auto fail = [&](const std::string& why) {
    const std::string message = "cannot write preferences file " + file_.string() + ": " + why;
    // What commit() cannot write its caller says, in its own words.
    if (!writeReported_ && report) {
      writeReported_ = true;
      report_(message);
    }
    throw HostError(kHostIOErr, message);
  };
  if (discarded_) return;
  // Held, nothing is written yet: a file that will refuse the values is
  // told of once, by commit().
  if (held_) {
    pending_ = true;
    return;
  }
  if (foreign_) fail(refusal_);
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) fail(ec.message());
  }
  std::optional<FileLock> lock;
  try {
    lock.emplace(file_);
  } catch (const std::system_error& e) {
    fail(e.code().message());
  }
  // What other sessions wrote since this one read the file, with this
  // session's own values over it.
  std::string text;
  bool read = false, damaged = false;
  try {
    read = !lock->made() && readFile(text);
  } catch (const ReadError& e) {
    // What the file holds now cannot be read: a file written over it would
    // lose that, and one of another kind is never replaced.
    if (refuseIfForeign(e)) fail(refusal_);
    fail(std::string(e.what()) + "; it is left as it is");
  }
  if (read) {
    if (!ownsText(text)) {
      foreign_ = true;
      refusal_ = foreignMessage();
      fail(refusal_);
    }
    try {
      Store merged = parse(text);
      for (const auto& [k, v] : written_) merged[k] = v;
      store_ = std::move(merged);
    } catch (const std::exception&) {
      damaged = true;
    }
  }
  // The reader takes at most kFileLimit bytes: a larger file would be
  // refused by every later run, its values lost.
  const std::string formatted = format(store_);
  if (formatted.size() > kFileLimit) {
    if (lock->made()) ::unlink(file_.c_str());
    static_assert(kFileLimit == 1024 * 1024, "the message names the limit");
    fail("with this run's values it would be " + std::to_string(formatted.size()) +
         " bytes, more than the 1 MiB a preferences file may hold; it is left as it was, and "
         "the new values last for this run only");
  }
  if (damaged) {
    const std::filesystem::path real = realFile();
    // Named before the file moves: a link to it then names no file.
    const std::filesystem::path kept = real.string() + ".damaged";
    if (std::rename(real.c_str(), kept.c_str()) != 0)
      fail("cannot keep the damaged file as " + kept.string() + ": " + std::strerror(errno));
    report_("the damaged preferences file was kept as " + kept.string());
  }
  try {
    writeFileAtomically(file_, formatted, FileKind::Preferences);
  } catch (const HostError& e) {
    if (lock->made()) ::unlink(file_.c_str());
    fail(e.what());
  }
}

void Preferences::hold() { held_ = true; }

void Preferences::commit() {
  held_ = false;
  if (!pending_) return;
  pending_ = false;
  save(false);
}

void Preferences::discard() {
  held_ = false;
  pending_ = false;
  discarded_ = true;
}

std::string Preferences::format(const Store& store) {
  std::string out = std::string(kHeader) + "\n";
  const std::string* section = nullptr;
  for (const auto& [k, v] : store) {
    if (!section || *section != k.first) {
      section = &k.first;
      // Appended piece by piece: GCC 12 at -O3 warns falsely of an
      // overlapping copy (-Wrestrict, in its own char_traits.h) for
      // "[" + string.
      out += '[';
      out += name(k.first);
      out += "]\n";
    }
    std::string key = name(k.second);
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, double>)
            out += "real " + key + " = " + real(x);
          else if constexpr (std::is_same_v<T, bool>)
            out += "bool " + key + " = " + (x ? "1" : "0");
          else if constexpr (std::is_same_v<T, int32_t>)
            out += "int " + key + " = " + std::to_string(x);
          else if constexpr (std::is_same_v<T, std::string>)
            out += "string " + key + " = " + quote(x);
          else
            out += "point " + key + " = " + std::to_string(x.v) + " " + std::to_string(x.h);
        },
        v);
    out += "\n";
  }
  return out;
}

Preferences::Store Preferences::parse(const std::string& text) {
  Store store;
  if (text.empty()) return store;
  if (text.find('\0') != std::string::npos) throw std::runtime_error("binary data");
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  bool headerSeen = false;
  std::optional<std::string> section;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line(raw, number);
    if (line.atEnd() || raw[raw.find_first_not_of(" \t")] == '#') continue;
    if (!headerSeen) {
      if (raw != kHeader) line.fail("not a preferences file of this version");
      headerSeen = true;
      continue;
    }
    if (line.accept('[')) {
      section = line.word();
      line.expect(']');
      if (!line.atEnd()) line.fail("text after the section name");
      continue;
    }
    if (!section) line.fail("value outside a section");
    std::string type = line.word();
    std::string key = line.word();
    line.expect('=');
    Value v;
    if (type == "real") {
      v = line.number<double>();
    } else if (type == "bool") {
      int b = line.number<int>();
      if (b != 0 && b != 1) line.fail("a bool is 0 or 1");
      v = b == 1;
    } else if (type == "int") {
      v = line.number<int32_t>();
    } else if (type == "string") {
      v = line.quoted();
    } else if (type == "point") {
      AIPoint p;
      p.v = line.number<int32_t>();
      p.h = line.number<int32_t>();
      v = p;
    } else {
      line.fail("unknown type \"" + type + "\"");
    }
    if (!line.atEnd()) line.fail("text after the value");
    if (!store.emplace(std::make_pair(*section, key), std::move(v)).second)
      line.fail("key given twice");
  }
  if (!headerSeen) throw std::runtime_error("no header line");
  return store;
}

}  // namespace host
