/*
 * Reads CSS for SVG: declaration lists such as a `style` attribute, and sheets of simple rules. It
 * resolves them into a computed Style per element, then says whether the model can hold that style
 * and converts it to the model's path style and colours. StyleSheet::add parses a sheet into
 * rules, and sets aside at-rules and selectors it cannot match; match then returns, for one
 * element, the matching rules' declarations in cascade order. computeStyle applies such a list,
 * together with the element's own declarations, over the parent's Style. unheld names the first
 * feature the model lacks, and modelStyle and modelColor build the model's values from a Style.
 */
#include "Paint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

namespace host::svg {

namespace {

constexpr size_t npos = std::string_view::npos;

// CSS whitespace only: space, tab, line feed, carriage return and form feed; any other control
// byte counts as content.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// ASCII only: bytes of 0x80 and above pass through unchanged, so a UTF-8 sequence keeps its bytes.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A lowercase copy. Its length equals the input's, so an index found in the copy is valid in the
// original.
std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

// ASCII case-insensitive equality; strings of different length fail before any byte is compared.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool istarts(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// Strips CSS whitespace from both ends; a value made only of whitespace becomes empty.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// CSS counts every byte of a multibyte character as part of a name.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
// A digit or '-' cannot begin a name; identLength deals with a leading '-' itself.
bool isNameStart(char c) { return isNameChar(c) && !(c >= '0' && c <= '9') && c != '-'; }

// The length of the identifier at the start of `s`, 0 where there is none.
size_t identLength(std::string_view s) {
  // Examples: "-moz-x" skips one '-', then 'm' starts the name, giving 6; "--x" is a custom
  // property name, giving 3; "-1" and "9a" give 0; "--" alone gives 2.
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '-') {
    ++i;  // a custom property's "--"
  } else if (i >= s.size() || !isNameStart(s[i])) {
    return 0;
  }
  while (i < s.size() && isNameChar(s[i])) ++i;
  return i;
}

// What a message shows of a value: one line, not too long.
std::string shortText(std::string_view s) {
  // Leading and trailing space is dropped and each inner run of whitespace becomes one space. The
  // text is cut once it reaches 40 bytes, with "..." appended.
  std::string out;
  bool space = false;
  for (char c : trim(s)) {
    if (isSpace(c)) {
      space = true;
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
    if (out.size() >= 40) return out + "...";
  }
  return out;
}

// The parts of CSS inside which its punctuation means nothing: comments,
// strings and an unquoted url(), whose data: URLs may hold anything.
enum class Atom { None, Comment, String, Url };

// The atom starting at s[i] and the index past it. An unclosed comment
// throws; an unclosed string or url() runs to the end, as CSS has it.
std::pair<Atom, size_t> atomAt(std::string_view s, size_t i, size_t base) {
  // `base` only shifts the offset an error reports, so a caller scanning a slice can point into
  // the whole text.
  char c = s[i];
  if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
    size_t end = s.find("*/", i + 2);
    if (end == npos) throw SvgError(base + i, "an unclosed comment");
    return {Atom::Comment, end + 2};
  }
  if (c == '"' || c == '\'') {
    size_t j = i + 1;
    while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
    // Clamped so an unclosed string, or one ending in a lone backslash, ends at the text's end.
    return {Atom::String, std::min(j + 1, s.size())};
  }
  // Case-insensitive, and only where no name character comes before it, so "myurl(" is not a url.
  if ((c == 'u' || c == 'U') && istarts(s.substr(i), "url(") && (i == 0 || !isNameChar(s[i - 1]))) {
    size_t j = i + 4;
    while (j < s.size() && isSpace(s[j])) ++j;
    // A quoted url( is not an atom: the letters pass as plain bytes and the quote is read as a
    // String atom on its own.
    if (j < s.size() && (s[j] == '"' || s[j] == '\'')) return {Atom::None, i};
    size_t end = s.find(')', j);
    return {Atom::Url, end == npos ? s.size() : end + 1};
  }
  // None leaves the index unmoved; each caller then consumes that one byte itself.
  return {Atom::None, i};
}

// `s` with its comments made spaces, as CSS reads them.
std::string withoutComments(std::string_view s, size_t base) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    auto [atom, end] = atomAt(s, i, base);
    if (atom == Atom::Comment) {
      out += ' ';
      i = end;
    } else if (atom != Atom::None) {
      out.append(s.substr(i, end - i));
      i = end;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// Splits `css` at each ';' that lies outside brackets, strings, url() and comments, and appends
// the NAME:VALUE pairs to `out` in source order. A declaration without a colon, or whose name is
// not one identifier, throws with the offset of its first byte plus `base`.
void declarationsAt(std::string_view css, size_t base, std::vector<Declaration>& out) {
  size_t i = 0;
  while (i < css.size()) {
    std::string text;
    // Comments never set `start`, so the offset an error reports is that of the declaration's
    // first visible byte.
    size_t start = npos;  // the declaration's first byte
    int depth = 0;
    while (i < css.size()) {
      auto [atom, end] = atomAt(css, i, base);
      if (atom == Atom::Comment) {
        text += ' ';
        i = end;
        continue;
      }
      if (start == npos && !isSpace(css[i])) start = i;
      if (atom != Atom::None) {
        text.append(css.substr(i, end - i));
        i = end;
        continue;
      }
      char c = css[i];
      // An escaped byte is kept with its backslash, so "\;" does not end the declaration.
      if (c == '\\' && i + 1 < css.size()) {
        text.append(css.substr(i, 2));
        i += 2;
        continue;
      }
      // A ';' inside (), [] or {} does not split the declaration. A closing bracket with no opener
      // is kept as text and leaves the depth at 0.
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
        --depth;
      } else if (c == ';' && depth == 0) {
        break;
      }
      text += c;
      ++i;
    }
    // Skips the ';' that ended the inner loop; at the end of the text there is none.
    if (i < css.size()) ++i;  // the ';'
    std::string_view decl = trim(text);
    // Empty pieces, such as those between ";;" or after a final ';', are skipped.
    if (decl.empty()) continue;
    size_t colon = decl.find(':');
    std::string_view name = trim(decl.substr(0, colon));
    // "fill color: red" and ": red" both throw. The name is kept as written, and the table lookup
    // lowercases it later.
    if (colon == npos || name.empty() || identLength(name) != name.size())
      throw SvgError(base + start,
                     "a declaration that is not NAME:VALUE (\"" + shortText(decl) + "\")");
    Declaration d{std::string(name), {}, false};
    std::string_view value = trim(decl.substr(colon + 1));
    // "!important", with any spaces after the "!".
    if (value.size() >= 9 && iequals(value.substr(value.size() - 9), "important")) {
      std::string_view before = trim(value.substr(0, value.size() - 9));
      if (!before.empty() && before.back() == '!') {
        d.important = true;
        value = trim(before.substr(0, before.size() - 1));
      }
    }
    if (value.empty()) continue;  // CSS drops a declaration with no value
    d.value = std::string(value);
    out.push_back(std::move(d));
  }
}

}  // namespace

// Offsets start at 0, so an error points into the value that was passed in.
void parseDeclarations(std::string_view css, std::vector<Declaration>& out) {
  declarationsAt(css, 0, out);
}

// Case-sensitive lookup: "FILL" is not found.
bool isPresentationAttribute(std::string_view name) {
  // SVG 1.1's list and the properties SVG 2 adds. SVG 2 also counts the
  // geometry attributes (x, r, d ...) and transform, which the reader takes
  // as the element's own, not as style.
  static constexpr std::string_view kNames[] = {
      "alignment-baseline",
      "baseline-shift",
      "clip",
      "clip-path",
      "clip-rule",
      "color",
      "color-interpolation",
      "color-interpolation-filters",
      "color-profile",
      "color-rendering",
      "cursor",
      "direction",
      "display",
      "dominant-baseline",
      "enable-background",
      "fill",
      "fill-opacity",
      "fill-rule",
      "filter",
      "flood-color",
      "flood-opacity",
      "font-family",
      "font-size",
      "font-size-adjust",
      "font-stretch",
      "font-style",
      "font-variant",
      "font-weight",
      "glyph-orientation-horizontal",
      "glyph-orientation-vertical",
      "image-rendering",
      "kerning",
      "letter-spacing",
      "lighting-color",
      "marker-end",
      "marker-mid",
      "marker-start",
      "mask",
      "mask-type",
      "opacity",
      "overflow",
      "paint-order",
      "pointer-events",
      "shape-rendering",
      "stop-color",
      "stop-opacity",
      "stroke",
      "stroke-dasharray",
      "stroke-dashoffset",
      "stroke-linecap",
      "stroke-linejoin",
      "stroke-miterlimit",
      "stroke-opacity",
      "stroke-width",
      "text-anchor",
      "text-decoration",
      "text-overflow",
      "text-rendering",
      "transform-origin",
      "unicode-bidi",
      "vector-effect",
      "visibility",
      "white-space",
      "word-spacing",
      "writing-mode",
  };
  // binary_search needs this order, so a name added out of order fails to compile.
  static_assert(std::is_sorted(std::begin(kNames), std::end(kNames)));
  return std::binary_search(std::begin(kNames), std::end(kNames), name);
}

// ---------------------------------------------------------------- sheets

namespace {

// One compound selector; an element matches only if it has the type (when one is set) and every id
// and class listed.
struct Compound {
  std::string type;  // empty: any
  std::vector<std::string> ids, classes;
};

using Specificity = std::tuple<size_t, size_t, size_t>;

// Tuples compare left to right, so "#x" (1,0,0) outranks "rect.a.b" (0,2,1).
Specificity specificity(const Compound& c) {
  return {c.ids.size(), c.classes.size(), c.type.empty() ? 0 : 1};
}

// A type, a class, an id, `*` or a compound of them; nullopt for any other
// selector.
std::optional<Compound> compound(std::string_view s) {
  // Accepts "*", "rect", ".a", "#b" and "rect.a#b". A combinator, attribute selector or
  // pseudo-class leaves bytes unread, so it gives nullopt.
  s = trim(s);
  Compound c;
  size_t i = 0;
  if (i < s.size() && s[i] == '*') {
    ++i;
  } else if (size_t n = identLength(s)) {
    c.type = std::string(s.substr(0, n));
    i = n;
  }
  while (i < s.size() && (s[i] == '.' || s[i] == '#')) {
    size_t n = identLength(s.substr(i + 1));
    if (n == 0) return std::nullopt;
    (s[i] == '.' ? c.classes : c.ids).emplace_back(s.substr(i + 1, n));
    i += 1 + n;
  }
  // i == 0 rejects an empty selector, such as the one between the commas in "a,,b" or after a
  // trailing comma.
  if (i == 0 || i != s.size()) return std::nullopt;
  return c;
}

// The type is compared case-sensitively. A compound with two different ids never matches, since
// the element has only one.
bool matches(const Compound& c, std::string_view element, std::string_view id,
             const std::vector<std::string_view>& classes) {
  if (!c.type.empty() && c.type != element) return false;
  for (const auto& i : c.ids)
    if (i != id) return false;
  for (const auto& k : c.classes)
    if (std::find(classes.begin(), classes.end(), k) == classes.end()) return false;
  return true;
}

// The index of the '}' closing the block opened at s[open], past nested
// blocks, strings and comments; throws where there is none.
size_t blockEnd(std::string_view s, size_t open) {
  // Starts at the '{' itself, so the depth is 1 after the first byte. Escapes and atoms are
  // skipped, so a '}' inside them is not counted.
  int depth = 0;
  for (size_t i = open; i < s.size();) {
    auto [atom, end] = atomAt(s, i, 0);
    if (atom != Atom::None) {
      i = end;
      continue;
    }
    if (s[i] == '\\') {
      i += 2;
      continue;
    }
    if (s[i] == '{') ++depth;
    if (s[i] == '}' && --depth == 0) return i;
    ++i;
  }
  // Unclosed: the offset is that of the opening '{'.
  throw SvgError(open, "a block that is not closed");
}

}  // namespace

// One rule's selector list and its declarations, both in source order.
struct StyleSheet::Rule {
  std::vector<Compound> selectors;
  std::vector<Declaration> declarations;
};

StyleSheet::StyleSheet() = default;
StyleSheet::StyleSheet(const StyleSheet&) = default;
StyleSheet::StyleSheet(StyleSheet&&) noexcept = default;
StyleSheet& StyleSheet::operator=(const StyleSheet&) = default;
StyleSheet& StyleSheet::operator=(StyleSheet&&) noexcept = default;
StyleSheet::~StyleSheet() = default;

// Skips whitespace, comments and "<!--"/"-->" between rules, then reads one rule or at-rule per
// pass until the end of the text. A stray '}', a selector without a block, an unclosed block or
// comment, or a malformed declaration throws.
void StyleSheet::add(std::string_view css) {
  // Nothing is kept from a sheet that throws.
  std::vector<Rule> rules;
  std::vector<std::string> aside;
  // Records each unmatched at-rule name or selector once, across earlier sheets and within this
  // one.
  auto setAside = [&](std::string what) {
    if (std::find(unmatched_.begin(), unmatched_.end(), what) == unmatched_.end() &&
        std::find(aside.begin(), aside.end(), what) == aside.end())
      aside.push_back(std::move(what));
  };
  size_t i = 0;
  while (true) {
    while (i < css.size()) {
      if (isSpace(css[i])) {
        ++i;
      } else if (auto [atom, end] = atomAt(css, i, 0); atom == Atom::Comment) {
        i = end;
      } else if (css.substr(i, 4) == "<!--") {
        i += 4;  // markup that hid a sheet from old browsers
      } else if (css.substr(i, 3) == "-->") {
        i += 3;
      } else {
        break;
      }
    }
    if (i >= css.size()) break;
    // A '}' here would otherwise be read as the start of a selector.
    if (css[i] == '}') throw SvgError(i, "a '}' that closes no block");
    // The prelude: up to a block, or for an at-rule up to a ';'.
    const bool atRule = css[i] == '@';
    size_t start = i, open = npos, stop = npos;
    // An at-rule's prelude ends at the first '{' or ';', a style rule's only at '{'. So in
    // "a;b{...}" the selector is "a;b", which compound rejects.
    for (size_t j = i; j < css.size();) {
      auto [atom, end] = atomAt(css, j, 0);
      if (atom != Atom::None) {
        j = end;
      } else if (css[j] == '\\') {
        j += 2;
      } else if (css[j] == '{') {
        open = j;
        break;
      } else if (css[j] == ';' && atRule) {
        stop = j;
        break;
      } else {
        ++j;
      }
    }
    if (atRule) {
      // For "@media screen {...}" this records "@media", keeping the name's case; the whole block
      // is then skipped, nested blocks included.
      setAside("@" + std::string(css.substr(start + 1, identLength(css.substr(start + 1)))));
      if (open != npos) {
        i = blockEnd(css, open) + 1;
      } else {
        // An at-rule with neither a block nor a ';' consumes the rest of the sheet.
        i = stop == npos ? css.size() : stop + 1;
      }
      continue;
    }
    if (open == npos) throw SvgError(start, "a selector without a block");
    size_t close = blockEnd(css, open);
    // Comments are removed from the selector text before it is split at commas; the offset passed
    // is the prelude's start in the sheet.
    std::string prelude = withoutComments(css.substr(start, open - start), start);
    Rule rule;
    bool ok = true;
    // Splits at each comma; one compound that does not parse sets aside the whole rule, unread.
    // For example, "rect, g > path" is recorded as that text and its declarations are dropped.
    for (size_t from = 0; ok;) {
      size_t comma = prelude.find(',', from);
      // When no comma is left, comma - from is huge and substr takes the rest.
      auto c = compound(std::string_view(prelude).substr(from, comma - from));
      ok = c.has_value();
      if (ok) rule.selectors.push_back(std::move(*c));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (ok) {
      // Offset open + 1 makes an error in a declaration point into the sheet as a whole.
      declarationsAt(css.substr(open + 1, close - open - 1), open + 1, rule.declarations);
      rules.push_back(std::move(rule));
    } else {
      setAside(shortText(prelude));
    }
    i = close + 1;
  }
  // Appended only after the whole sheet parsed: rules from later sheets follow earlier ones, so
  // they win ties in match.
  for (auto& r : rules) rules_.push_back(std::move(r));
  for (auto& a : aside) unmatched_.push_back(std::move(a));
}

// Splits `classes` on whitespace and finds, for each rule, its most specific matching selector.
// Rules are ordered by that specificity, with stable_sort keeping sheet order among equals, and
// their declarations are appended to `out` after anything already there. Later entries win in
// computeStyle, so ".a{fill:red} rect{fill:blue}" gives red for a rect of class a.
void StyleSheet::match(std::string_view element, std::string_view id, std::string_view classes,
                       std::vector<Declaration>& out) const {
  std::vector<std::string_view> classList;
  for (size_t i = 0; i < classes.size();) {
    while (i < classes.size() && isSpace(classes[i])) ++i;
    size_t j = i;
    while (j < classes.size() && !isSpace(classes[j])) ++j;
    if (j > i) classList.push_back(classes.substr(i, j - i));
    i = j;
  }
  std::vector<std::pair<Specificity, const Rule*>> hits;
  for (const Rule& r : rules_) {
    std::optional<Specificity> best;
    for (const Compound& c : r.selectors)
      if (matches(c, element, id, classList) && (!best || specificity(c) > *best))
        best = specificity(c);
    if (best) hits.emplace_back(*best, &r);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& h : hits)
    out.insert(out.end(), h.second->declarations.begin(), h.second->declarations.end());
}

// A sheet holding only at-rules or unmatched selectors is not empty: its set-aside entries remain.
bool StyleSheet::empty() const { return rules_.empty() && unmatched_.empty(); }

// At-rule names and selector texts, in the order first seen.
const std::vector<std::string>& StyleSheet::unmatched() const { return unmatched_; }

// ---------------------------------------------------------------- values

namespace {

// A CSS number filling `s`; infinite where it overflows a double.
std::optional<double> number(std::string_view s) {
  // The whole string must be a number: ".5" and "+3" pass; "1.", "." and "1e" fail.
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  size_t digits = 0;
  size_t begin = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t fraction = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fraction;
    // A point must have digits after it: "1." is not a number here.
    if (fraction == 0) return std::nullopt;
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t exponent = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++exponent;
    if (exponent) i = j;  // else the "e" starts a unit: 2em
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  // Starts after the sign, since from_chars takes no '+'; the sign is applied at the end.
  auto r = std::from_chars(s.data() + begin, s.data() + i, v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero, as CSS has it; too large is infinite.
    size_t e = s.find_first_of("eE", begin);
    // The direction comes from the exponent's sign: "1e-400" gives 0 and "1e400" gives HUGE_VAL. A
    // long run of digits with no exponent counts as large.
    v = e != npos && e + 1 < i && s[e + 1] == '-' ? 0 : HUGE_VAL;
  } else if (r.ec != std::errc() || r.ptr != s.data() + i) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

// A number and what follows it ("12.5mm" -> 12.5, "mm").
std::optional<std::pair<double, std::string>> dimension(std::string_view s) {
  // Takes the trailing letters and '%' as the unit, lowercased, and the rest as the number.
  // "12.5MM" gives (12.5, "mm"); "2e3px" gives (2000, "px") because the scan stops at '3'; "5%x"
  // fails the percentage check.
  size_t i = s.size();
  while (i > 0 && ((s[i - 1] >= 'a' && s[i - 1] <= 'z') || (s[i - 1] >= 'A' && s[i - 1] <= 'Z') ||
                   s[i - 1] == '%'))
    --i;
  auto v = number(s.substr(0, i));
  if (!v) return std::nullopt;
  std::string unit = lowered(s.substr(i));
  if (unit.find('%') != std::string::npos && unit != "%") return std::nullopt;
  return std::make_pair(*v, unit);
}

// Six significant digits: 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
std::string numText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// The offset is 0, as no byte position is known here; the message reads "property: value why".
[[noreturn]] void refuse(std::string_view property, std::string_view value, std::string why) {
  throw SvgError(0, std::string(property) + ": " + shortText(value) + " " + why);
}

// A length in user units (CSS pixels, as SVG counts them); em and ex by `fontSize`,
// a percentage by `percentOf` where the property has one. Unknown units are
// not a length (nullopt); units relative to what the model has no size for
// throw.
std::optional<double> length(std::string_view property, std::string_view value, double fontSize,
                             std::optional<double> percentOf) {
  // Absolute units go through perInch: "1in" gives 96, "72pt" gives 72 * (96 / 72) = 96, and
  // "10mm" gives about 37.795.
  auto d = dimension(value);
  if (!d) return std::nullopt;
  auto [v, unit] = *d;
  double points = 0;  // user units: CSS pixels
  if (auto k = perInch(unit)) {
    points = v * (kPixelsPerInch / *k);
  } else if (unit == "em") {
    points = v * fontSize;
  } else if (unit == "ex") {
    points = v * fontSize / 2;  // CSS's x-height where the font's is not known
  } else if (unit == "%") {
    // Refused, not nullopt, so a percentage of a property without a base throws rather than being
    // dropped as invalid.
    if (!percentOf) refuse(property, value, "is relative to the viewport, which has no size here");
    points = v * *percentOf / 100;
  } else if (unit == "rem" || unit == "ch" || unit == "vw" || unit == "vh" || unit == "vmin" ||
             unit == "vmax") {
    refuse(property, value, "is relative to what has no size here");
  } else {
    return std::nullopt;
  }
  // A length that overflowed, such as "1e400px", throws rather than being stored.
  if (!std::isfinite(points)) refuse(property, value, "is not a number the model can hold");
  return points;
}

// ---------------------------------------------------------------- colours

struct Rgba {
  // Red, green and blue packed as 0xRRGGBB; alpha runs from 0 to 1.
  uint32_t rgb = 0;
  double alpha = 1;
};

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// Sorted by name for the lower_bound in parseColor; the static_asserts below guard the count and
// the order.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};
static_assert(std::size(kNamedColors) == 148);
static_assert(std::is_sorted(std::begin(kNamedColors), std::end(kNamedColors),
                             [](const auto& a, const auto& b) { return a.name < b.name; }));

// -1 for any byte that is not a hex digit, in either case.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Clamped to 0..255, then rounded to nearest with halves away from zero: 127.5 gives 128.
uint32_t channel(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// The arguments of a colour function: three, and an alpha or not, either
// all separated by commas or by spaces with "/" before the alpha.
std::optional<std::vector<std::string_view>> colorArguments(std::string_view inner) {
  // Comma form: "255, 0, 0, 0.5" gives four arguments, and a '/' anywhere is refused. Space form:
  // "255 0 0 / 50%" gives four, and the slash needs exactly three before it. An empty argument, as
  // in "1,,2", is refused.
  std::vector<std::string_view> args;
  bool commas = inner.find(',') != npos;
  if (commas) {
    for (size_t from = 0;;) {
      size_t comma = inner.find(',', from);
      args.push_back(trim(inner.substr(from, comma - from)));
      if (comma == npos) break;
      from = comma + 1;
    }
    if (inner.find('/') != npos) return std::nullopt;
  } else {
    size_t slash = inner.find('/');
    std::string_view main = inner.substr(0, slash);
    for (size_t i = 0; i < main.size();) {
      while (i < main.size() && isSpace(main[i])) ++i;
      size_t j = i;
      while (j < main.size() && !isSpace(main[j])) ++j;
      if (j > i) args.push_back(main.substr(i, j - i));
      i = j;
    }
    if (slash != npos) {
      if (args.size() != 3) return std::nullopt;
      args.push_back(trim(inner.substr(slash + 1)));
    }
  }
  if (args.size() != 3 && args.size() != 4) return std::nullopt;
  for (auto a : args)
    if (a.empty()) return std::nullopt;
  return args;
}

// A number or a percentage, clamped to [0, 1] as CSS clamps an alpha or an
// opacity.
std::optional<double> alphaValue(std::string_view s) {
  // Only a bare number or a percentage: "50%" gives 0.5, "1.5" gives 1 and "-0.2" gives 0; "2px"
  // is refused.
  auto d = dimension(s);
  if (!d || (d->second != "" && d->second != "%")) return std::nullopt;
  double a = d->second == "%" ? d->first / 100 : d->first;
  return std::clamp(a, 0.0, 1.0);
}

// `h` in turns. The caller passes a value in [0, 1) shifted by at most 1/3, so one wrap brings it
// back into range. The result is a piecewise ramp between m1 and m2.
double hueToRgb(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
  if (h * 2 < 1) return m2;
  if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}

std::optional<Rgba> parseColor(std::string_view v) {
  v = trim(v);
  if (v.empty()) return std::nullopt;
  // Each digit of a 3 or 4 digit form counts 17 times (f gives 255, 8 gives 136); the long forms
  // take digit pairs. "#f00" gives 0xff0000 with alpha 1, and "#00ff0080" gives alpha 128/255,
  // about 0.502.
  if (v[0] == '#') {
    std::string_view hex = v.substr(1);
    size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    uint32_t digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
      int d = hexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      digits[i] = static_cast<uint32_t>(d);
    }
    uint32_t c[4] = {0, 0, 0, 255};
    // Three or four channels in either case: n for the short forms, n / 2 for the long ones.
    for (size_t k = 0; k < n / (n <= 4 ? 1 : 2); ++k)
      c[k] = n <= 4 ? digits[k] * 17 : digits[2 * k] * 16 + digits[2 * k + 1];
    return Rgba{c[0] << 16 | c[1] << 8 | c[2], c[3] / 255.0};
  }
  size_t open = v.find('(');
  if (open != npos) {
    // The arguments lie between the first '(' and the final ')'. rgb and rgba, and hsl and hsla,
    // read the same.
    if (v.back() != ')') return std::nullopt;
    std::string name = lowered(trim(v.substr(0, open)));
    auto args = colorArguments(v.substr(open + 1, v.size() - open - 2));
    if (!args) return std::nullopt;
    Rgba out;
    if (args->size() == 4) {
      auto a = alphaValue((*args)[3]);
      if (!a) return std::nullopt;
      out.alpha = *a;
    }
    if (name == "rgb" || name == "rgba") {
      uint32_t c[3];
      for (int k = 0; k < 3; ++k) {
        auto d = dimension((*args)[static_cast<size_t>(k)]);
        if (!d || (d->second != "" && d->second != "%")) return std::nullopt;
        // A percentage scales to 255: "50%" gives 127.5, which rounds to 128.
        c[k] = channel(d->second == "%" ? d->first * 255 / 100 : d->first);
      }
      out.rgb = c[0] << 16 | c[1] << 8 | c[2];
      return out;
    }
    if (name == "hsl" || name == "hsla") {
      auto h = dimension((*args)[0]);
      // An infinite hue is refused before floor is used to wrap it.
      if (!h || !std::isfinite(h->first)) return std::nullopt;
      double turns = 0;
      if (h->second == "" || h->second == "deg") {
        turns = h->first / 360;
      } else if (h->second == "grad") {
        turns = h->first / 400;
      } else if (h->second == "rad") {
        turns = h->first / (2 * std::numbers::pi);
      } else if (h->second == "turn") {
        turns = h->first;
      } else {
        return std::nullopt;
      }
      // Wraps the hue into [0, 1): -90deg is -0.25, which gives 0.75.
      turns -= std::floor(turns);
      double sl[2];
      for (int k = 0; k < 2; ++k) {
        auto d = dimension((*args)[static_cast<size_t>(k + 1)]);
        if (!d || (d->second != "" && d->second != "%")) return std::nullopt;
        // Saturation and lightness are divided by 100 whether written as "50%" or a bare "50",
        // then clamped to [0, 1].
        sl[k] = std::clamp(d->first / 100, 0.0, 1.0);
      }
      double s = sl[0], l = sl[1];
      // Worked case hsl(0, 100%, 50%): m2 = 1 and m1 = 0. Red reads h = 1/3, giving m2, so 255;
      // green reads h = 0, giving 0; blue reads 2/3 after the wrap, giving m1, so 0. The result is
      // 0xff0000.
      double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
      double m1 = l * 2 - m2;
      out.rgb = channel(hueToRgb(m1, m2, turns + 1.0 / 3) * 255) << 16 |
                channel(hueToRgb(m1, m2, turns) * 255) << 8 |
                channel(hueToRgb(m1, m2, turns - 1.0 / 3) * 255);
      return out;
    }
    return std::nullopt;
  }
  std::string name = lowered(v);
  // Transparent black, with alpha 0.
  if (name == "transparent") return Rgba{0, 0};
  // The name was lowercased above, so the lookup is case-insensitive.
  auto it = std::lower_bound(std::begin(kNamedColors), std::end(kNamedColors), name,
                             [](const NamedColor& c, const std::string& n) { return c.name < n; });
  if (it != std::end(kNamedColors) && it->name == name) return Rgba{it->rgb, 1};
  return std::nullopt;
}

// ---------------------------------------------------------------- properties

// none | currentColor | <colour> | url(...) [none | currentColor | <colour>].
// SVG 1.1's icc-color() after a colour names the same colour in a profile:
// the sRGB one stands.
std::optional<Paint> parsePaint(std::string_view v) {
  // A default-constructed Paint is what "none" returns. A colour whose alpha is 0 also yields it,
  // so "transparent" paints the same as none.
  Paint p;
  if (iequals(v, "none")) return p;
  if (iequals(v, "currentcolor")) {
    p.kind = Paint::CurrentColor;
    return p;
  }
  auto colorOnly = [](std::string_view s) -> std::optional<Paint> {
    s = trim(s);
    // An icc-color() part is dropped only when whitespace comes before it and the value ends with
    // ')'; the index from the lowered copy is valid in `s`.
    size_t icc = lowered(s).find("icc-color(");
    if (icc != npos && icc > 0 && isSpace(s[icc - 1]) && s.back() == ')')
      s = trim(s.substr(0, icc));
    auto c = parseColor(s);
    if (!c) return std::nullopt;
    Paint p;
    if (c->alpha > 0) {
      p.kind = Paint::Color;
      p.rgb = c->rgb;
      p.alpha = c->alpha;
    }
    return p;
  };
  // The fallback after ')' must be valid, but only the target is kept: "url(#g) red" stores "#g".
  // A quoted target loses its quotes.
  if (istarts(v, "url(")) {
    size_t close = v.find(')');
    if (close == npos) return std::nullopt;
    std::string_view target = trim(v.substr(4, close - 4));
    if (target.size() >= 2 && (target[0] == '"' || target[0] == '\'') && target.back() == target[0])
      target = target.substr(1, target.size() - 2);
    if (target.empty()) return std::nullopt;
    std::string_view fallback = trim(v.substr(close + 1));
    if (!fallback.empty() && !iequals(fallback, "none") && !iequals(fallback, "currentcolor") &&
        !colorOnly(fallback))
      return std::nullopt;
    p.kind = Paint::Url;
    p.url = std::string(target);
    return p;
  }
  return colorOnly(v);
}

// nullopt when the value is neither keyword, so the caller can tell a refused value from `no`.
std::optional<bool> keyword(std::string_view v, std::string_view yes, std::string_view no) {
  if (iequals(v, yes)) return true;
  if (iequals(v, no)) return false;
  return std::nullopt;
}

// Returns the list's own spelling, so "ROUND" is stored as "round".
std::optional<std::string> oneOf(std::string_view v, std::initializer_list<std::string_view> ks) {
  for (auto k : ks)
    if (iequals(v, k)) return std::string(k);
  return std::nullopt;
}

// A value made of functions (url(#f), blur(2px) ...), for the properties
// whose every other value than none applies something the model has not.
bool functional(std::string_view v) {
  // A loose test: some '(' and a final ')', and more than three bytes, so "a()" fails.
  return v.size() > 3 && v.find('(') != npos && v.back() == ')';
}

// Commas count as spaces. Each item must be a finite, non-negative number, with any unit; an empty
// list is refused. "5,3" passes and "5 -1" fails.
bool dashList(std::string_view v) {
  std::string s(v);
  std::replace(s.begin(), s.end(), ',', ' ');
  bool any = false;
  for (size_t i = 0; i < s.size();) {
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !isSpace(s[j])) ++j;
    if (j > i) {
      auto d = dimension(std::string_view(s).substr(i, j - i));
      if (!d || d->first < 0 || !std::isfinite(d->first)) return false;
      any = true;
    }
    i = j;
  }
  return any;
}

// Absolute keywords scale a medium of 16 ("x-large" gives 24); "larger" and "smaller" scale the
// parent by 1.2. -1 means no keyword, as no size here is negative.
double fontSizeKeyword(std::string_view v, double parent) {
  static constexpr std::pair<std::string_view, double> kSizes[] = {
      {"xx-small", 3.0 / 5}, {"x-small", 3.0 / 4}, {"small", 8.0 / 9}, {"medium", 1},
      {"large", 6.0 / 5},    {"x-large", 3.0 / 2}, {"xx-large", 2},    {"xxx-large", 3}};
  for (auto [k, f] : kSizes)
    if (iequals(v, k)) return 16 * f;
  if (iequals(v, "larger")) return parent * 1.2;
  if (iequals(v, "smaller")) return parent / 1.2;
  return -1;
}

// Sets a computed value: a property's parser says what it took.
template <class T, class V>
bool put(T& field, V&& value) {
  // Always true, so a setter can assign and report acceptance in one return.
  field = std::forward<V>(value);
  return true;
}

// One row per supported property. `copy` moves only this property's fields, for inheritance and
// keywords; `set` parses one value. A setter that returns false leaves the Style unchanged.
struct Property {
  std::string_view name;
  bool inherited;
  void (*copy)(Style& to, const Style& from);
  // False for a value the property does not take.
  bool (*set)(Style& s, const Style& parent, std::string_view value);
};

// Builds a `copy` that moves one field.
#define QUENNET_COPY(field) [](Style& to, const Style& from) { to.field = from.field; }

// none, or functions that apply what the model has no place for (a filter,
// a mask, a marker): kept as written, for the message that names it.
// A paint (fill, stroke) or an opacity, each read alike wherever it stands.
template <Paint Style::*field>
bool paintValue(Style& s, const Style&, std::string_view v) {
  // An invalid paint leaves the field as it was.
  auto p = parsePaint(v);
  if (p) s.*field = std::move(*p);
  return p.has_value();
}
template <double Style::*field>
bool opacityValue(Style& s, const Style&, std::string_view v) {
  auto a = alphaValue(v);
  if (a) s.*field = *a;
  return a.has_value();
}

template <std::string Style::*field>
bool noneOrFunctions(Style& s, const Style&, std::string_view v) {
  // Stores either the literal "none" or the value's text, which unheld later quotes in its
  // message.
  if (iequals(v, "none")) return put(s.*field, "none");
  if (!functional(v)) return false;
  return put(s.*field, std::string(v));
}

// Sorted by name, as the static_assert below checks, for the binary search in property(). A name
// not listed here is ignored by computeStyle.
constexpr Property kProperties[] = {
    {"clip-path", false, QUENNET_COPY(clipPath),
     [](Style& s, const Style&, std::string_view v) {
       if (iequals(v, "none")) return put(s.clipPath, "none");
       if (!functional(v) && !oneOf(v, {"fill-box", "stroke-box", "view-box", "border-box",
                                        "padding-box", "content-box", "margin-box"}))
         return false;
       return put(s.clipPath, std::string(v));
     }},
    {"color", true,
     [](Style& to, const Style& from) {
       to.color = from.color;
       to.colorAlpha = from.colorAlpha;
     },
     [](Style& s, const Style& parent, std::string_view v) {
       if (iequals(v, "currentcolor")) {
         // currentcolor on `color` itself takes the parent's colour.
         s.color = parent.color;
         s.colorAlpha = parent.colorAlpha;
         return true;
       }
       auto c = parseColor(v);
       if (!c) return false;
       s.color = c->rgb;
       s.colorAlpha = c->alpha;
       return true;
     }},
    {"display", false, QUENNET_COPY(displayNone),
     [](Style& s, const Style&, std::string_view v) {
       // Any identifier-like value is accepted; only "none" matters, so "inline-block" clears
       // displayNone. A value with punctuation is refused.
       for (char c : v)
         if (!isNameChar(c) && !isSpace(c)) return false;
       s.displayNone = iequals(v, "none");
       return true;
     }},
    {"fill", true, QUENNET_COPY(fill), paintValue<&Style::fill>},
    {"fill-opacity", true, QUENNET_COPY(fillOpacity), opacityValue<&Style::fillOpacity>},
    {"fill-rule", true, QUENNET_COPY(evenOdd),
     [](Style& s, const Style&, std::string_view v) {
       auto k = keyword(v, "evenodd", "nonzero");
       if (k) s.evenOdd = *k;
       return k.has_value();
     }},
    {"filter", false, QUENNET_COPY(filter), noneOrFunctions<&Style::filter>},
    {"font-family", true, QUENNET_COPY(fontFamily),
     [](Style& s, const Style&, std::string_view v) { return put(s.fontFamily, std::string(v)); }},
    {"font-size", true, QUENNET_COPY(fontSize),
     [](Style& s, const Style& parent, std::string_view v) {
       // Keywords first. A length's em and percentage both use the parent's size: with a parent of
       // 16, "150%" gives 24 and "2em" gives 32.
       double k = fontSizeKeyword(v, parent.fontSize);
       if (k >= 0) return put(s.fontSize, k);
       auto l = length("font-size", v, parent.fontSize, parent.fontSize);
       if (!l || *l < 0) return false;
       return put(s.fontSize, *l);
     }},
    {"letter-spacing", true, QUENNET_COPY(letterSpacing),
     [](Style& s, const Style&, std::string_view v) {
       // Stored as text once it reads as a number with an optional unit.
       if (iequals(v, "normal")) return put(s.letterSpacing, "normal");
       if (!dimension(v)) return false;
       return put(s.letterSpacing, std::string(v));
     }},
    {"marker-end", true, QUENNET_COPY(markerEnd), noneOrFunctions<&Style::markerEnd>},
    {"marker-mid", true, QUENNET_COPY(markerMid), noneOrFunctions<&Style::markerMid>},
    {"marker-start", true, QUENNET_COPY(markerStart), noneOrFunctions<&Style::markerStart>},
    {"mask", false, QUENNET_COPY(mask), noneOrFunctions<&Style::mask>},
    {"opacity", false, QUENNET_COPY(opacity), opacityValue<&Style::opacity>},
    {"stroke", true, QUENNET_COPY(stroke), paintValue<&Style::stroke>},
    {"stroke-dasharray", true, QUENNET_COPY(dashArray),
     [](Style& s, const Style&, std::string_view v) {
       if (iequals(v, "none")) return put(s.dashArray, "none");
       if (!dashList(v)) return false;
       return put(s.dashArray, std::string(v));
     }},
    {"stroke-linecap", true, QUENNET_COPY(lineCap),
     [](Style& s, const Style&, std::string_view v) {
       auto k = oneOf(v, {"butt", "round", "square"});
       if (k) s.lineCap = *k;
       return k.has_value();
     }},
    {"stroke-linejoin", true, QUENNET_COPY(lineJoin),
     [](Style& s, const Style&, std::string_view v) {
       auto k = oneOf(v, {"miter", "miter-clip", "round", "bevel", "arcs"});
       if (k) s.lineJoin = *k;
       return k.has_value();
     }},
    {"stroke-miterlimit", true, QUENNET_COPY(miterLimit),
     [](Style& s, const Style&, std::string_view v) {
       auto n = number(v);
       // Values below 1 are refused.
       if (!n || !(*n >= 1)) return false;
       return put(s.miterLimit, *n);
     }},
    {"stroke-opacity", true, QUENNET_COPY(strokeOpacity), opacityValue<&Style::strokeOpacity>},
    {"stroke-width", true, QUENNET_COPY(strokeWidth),
     [](Style& s, const Style&, std::string_view v) {
       // em uses this element's own font size, already set in computeStyle's first round. A
       // percentage throws, as no base is given.
       auto l = length("stroke-width", v, s.fontSize, std::nullopt);
       if (!l || *l < 0) return false;
       return put(s.strokeWidth, *l);
     }},
    {"text-anchor", true, QUENNET_COPY(textAnchor),
     [](Style& s, const Style&, std::string_view v) {
       auto k = oneOf(v, {"start", "middle", "end"});
       if (k) s.textAnchor = *k;
       return k.has_value();
     }},
    {"visibility", true, QUENNET_COPY(visible),
     [](Style& s, const Style&, std::string_view v) {
       auto k = oneOf(v, {"visible", "hidden", "collapse"});
       // hidden and collapse both clear `visible`.
       if (k) s.visible = *k == "visible";
       return k.has_value();
     }},
};

#undef QUENNET_COPY
static_assert(std::is_sorted(std::begin(kProperties), std::end(kProperties),
                             [](const auto& a, const auto& b) { return a.name < b.name; }));

// The name is lowercased first, so "FILL" finds fill; the result is nullptr for a property not in
// the table.
const Property* property(std::string_view name) {
  std::string n = lowered(name);
  auto it = std::lower_bound(std::begin(kProperties), std::end(kProperties), n,
                             [](const Property& p, const std::string& k) { return p.name < k; });
  return it != std::end(kProperties) && it->name == n ? it : nullptr;
}

}  // namespace

// Starts from the parent and resets each non-inherited property to its initial value. "inherit"
// copies from the parent; "unset" does so for an inherited property and otherwise acts as
// "initial".
Style computeStyle(const Style& parent, const std::vector<Declaration>& declarations) {
  // A default-constructed Style holds the initial values.
  static const Style kInitial;
  Style s = parent;
  for (const Property& p : kProperties)
    if (!p.inherited) p.copy(s, kInitial);
  // Lengths in em are of the element's own font size: it goes first. Each
  // round takes the normal declarations in order, then the important ones,
  // so that the last valid one wins, an important one over the others.
  for (int round = 0; round < 2; ++round) {
    for (bool important : {false, true}) {
      for (const Declaration& d : declarations) {
        if (d.important != important) continue;
        const Property* p = property(d.name);
        // Round 0 takes only font-size, round 1 everything else.
        if (!p || (p->name == "font-size") != (round == 0)) continue;
        std::string_view v = trim(d.value);
        if (iequals(v, "inherit") || (p->inherited && iequals(v, "unset"))) {
          p->copy(s, parent);
        } else if (iequals(v, "initial") || iequals(v, "unset")) {
          p->copy(s, kInitial);
        } else {
          // The setter's result is ignored: an invalid value leaves whatever an earlier
          // declaration, the parent or the reset had set.
          p->set(s, parent, v);
        }
      }
    }
  }
  return s;
}

// ---------------------------------------------------------------- the model

namespace {

// The colour a paint lays down, if it lays down one the model holds.
std::optional<Rgba> painted(const Paint& p, const Style& s, double opacity) {
  // Nothing for zero opacity, a colour with alpha 0, a url or none; currentColor takes the
  // element's computed `color`.
  if (opacity <= 0) return std::nullopt;
  if (p.kind == Paint::Color && p.alpha > 0) return Rgba{p.rgb, p.alpha};
  if (p.kind == Paint::CurrentColor && s.colorAlpha > 0) return Rgba{s.color, s.colorAlpha};
  return std::nullopt;
}

bool paints(const Paint& p, const Style& s, double opacity) {
  // A url counts as painting whenever its opacity is above 0, so unheld reports it, though painted
  // gives no colour for it.
  return p.kind == Paint::Url ? opacity > 0 : painted(p, s, opacity).has_value();
}

// For example "rgba(255,0,0,0.5)".
std::string colorText(const Rgba& c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "rgba(%u,%u,%u,%s)", c.rgb >> 16 & 0xff, c.rgb >> 8 & 0xff,
                c.rgb & 0xff, numText(c.alpha).c_str());
  return buf;
}

// Needs paints() to be true: for a non-url paint it dereferences painted(). Empty when the model
// holds the paint: an opaque colour at full opacity.
std::string paintUnheld(const char* name, const Paint& p, const Style& s, double opacity) {
  if (p.kind == Paint::Url) return std::string(name) + " url(" + shortText(p.url) + ")";
  Rgba c = *painted(p, s, opacity);
  if (c.alpha < 1) return std::string(name) + " " + colorText(c);
  if (opacity < 1) return std::string(name) + "-opacity " + numText(opacity);
  return {};
}

// "none", empty text or a list of zeros, such as "0,0", draws a solid line; "5 3" does not.
bool solidDash(std::string_view dashes) {
  if (iequals(trim(dashes), "none") || trim(dashes).empty()) return true;
  std::string s(dashes);
  std::replace(s.begin(), s.end(), ',', ' ');
  for (size_t i = 0; i < s.size();) {
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !isSpace(s[j])) ++j;
    if (j > i) {
      auto d = dimension(std::string_view(s).substr(i, j - i));
      if (!d || d->first != 0) return false;
    }
    i = j;
  }
  return true;
}

}  // namespace

// Names the first feature the model cannot hold, in a fixed order; empty when there is none.
// Stroke details count only for a stroke that paints with a width above 0, so "round" caps on an
// unstroked path give an empty result.
std::string unheld(const Style& s) {
  if (s.opacity < 1) return "opacity " + numText(s.opacity);
  if (!iequals(s.filter, "none")) return "filter " + shortText(s.filter);
  if (!iequals(s.mask, "none")) return "mask " + shortText(s.mask);
  if (!iequals(s.clipPath, "none")) return "clip-path " + shortText(s.clipPath);
  // A marker draws shapes of its own at the path's vertices, whatever the
  // path's own paint.
  if (!iequals(s.markerStart, "none")) return "marker-start " + shortText(s.markerStart);
  if (!iequals(s.markerMid, "none")) return "marker-mid " + shortText(s.markerMid);
  if (!iequals(s.markerEnd, "none")) return "marker-end " + shortText(s.markerEnd);
  if (paints(s.fill, s, s.fillOpacity)) {
    if (auto u = paintUnheld("fill", s.fill, s, s.fillOpacity); !u.empty()) return u;
  }
  if (s.strokeWidth > 0 && paints(s.stroke, s, s.strokeOpacity)) {
    if (auto u = paintUnheld("stroke", s.stroke, s, s.strokeOpacity); !u.empty()) return u;
    if (!solidDash(s.dashArray)) return "stroke-dasharray " + shortText(s.dashArray);
    if (!iequals(s.lineCap, "butt")) return "stroke-linecap " + shortText(s.lineCap);
    if (!iequals(s.lineJoin, "miter") && !iequals(s.lineJoin, "miter-clip"))
      return "stroke-linejoin " + shortText(s.lineJoin);
  }
  return {};
}

// Starts with no paint on either side and sets a colour only where painted() gives one. The width
// is copied even when no stroke is painted.
AIPathStyle modelStyle(const Style& s) {
  AIPathStyle st{};
  st.fill.color.kind = kNoneColor;
  st.stroke.color.kind = kNoneColor;
  if (auto c = painted(s.fill, s, s.fillOpacity)) {
    st.fillPaint = 1;
    st.fill.color = modelColor(c->rgb);
  }
  // A stroke of width 0 draws nothing in SVG, but the thinnest line the
  // device has in the model.
  if (auto c = painted(s.stroke, s, s.strokeOpacity); c && s.strokeWidth > 0) {
    st.strokePaint = 1;
    st.stroke.color = modelColor(c->rgb);
  }
  st.stroke.width = static_cast<AIReal>(s.strokeWidth);
  st.evenodd = s.evenOdd ? 1 : 0;
  return st;
}

// Equal channels give a gray, stored as 1 - r: 0x808080 gives about 0.498, and white gives 0.
// Otherwise CMYK: 0xff8000 gives k = 0, cyan 0, magenta about 0.498 and yellow 1.
AIColor modelColor(uint32_t rgb) {
  const double r = (rgb >> 16 & 0xff) / 255.0, g = (rgb >> 8 & 0xff) / 255.0,
               b = (rgb & 0xff) / 255.0;
  AIColor c{};
  if (r == g && g == b) {
    c.kind = kGrayColor;
    c.c.g.gray = static_cast<AIReal>(1 - r);
    return c;
  }
  // The native writer shows (1 - c)(1 - k) as red: with k from the largest
  // channel, each ink gives back its channel exactly. Not all three are 0
  // here, so 1 - k is never 0.
  const double k = 1 - std::max({r, g, b});
  c.kind = kFourColor;
  c.c.f.cyan = static_cast<AIReal>((1 - r - k) / (1 - k));
  c.c.f.magenta = static_cast<AIReal>((1 - g - k) / (1 - k));
  c.c.f.yellow = static_cast<AIReal>((1 - b - k) / (1 - k));
  c.c.f.black = static_cast<AIReal>(k);
  return c;
}

}  // namespace host::svg
