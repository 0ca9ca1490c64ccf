#include "Preferences.h"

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

}  // namespace

Preferences::Preferences(std::filesystem::path file, Reporter report)
    : file_(std::move(file)), report_(std::move(report)) {}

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
  store_[{section, key}] = std::move(value);
  save();
}

void Preferences::load() {
  if (loaded_) return;
  loaded_ = true;
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // A missing file is the normal first run; anything else is worth a word.
    if (std::filesystem::exists(file_, ec) || ec)
      report_("cannot read preferences file " + file_.string() + "; starting with none");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    report_("cannot read preferences file " + file_.string() + "; starting with none");
    return;
  }
  try {
    store_ = parse(text.str());
  } catch (const std::exception& e) {
    store_.clear();
    report_("preferences file " + file_.string() + " is damaged (" + e.what() +
            "); starting with none");
  }
}

void Preferences::save() {
  if (file_.empty()) return;
  auto fail = [&](const std::string& why) {
    if (!writeReported_) {
      writeReported_ = true;
      report_("cannot write preferences file " + file_.string() + ": " + why);
    }
    throw HostError(kHostIOErr, "cannot write preferences: " + why);
  };
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) fail(ec.message());
  }
  // A temporary beside the file, then rename: readers see the old file or the
  // new one, never half of one.
  std::string tmpl = file_.string() + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) fail(std::strerror(errno));
  std::string text = format(store_);
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmpl.c_str());
      fail(why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmpl.c_str());
    fail(why);
  }
  if (std::rename(tmpl.c_str(), file_.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmpl.c_str());
    fail(why);
  }
}

std::string Preferences::format(const Store& store) {
  std::string out = std::string(kHeader) + "\n";
  const std::string* section = nullptr;
  for (const auto& [k, v] : store) {
    if (!section || *section != k.first) {
      section = &k.first;
      out += "[" + name(k.first) + "]\n";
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
