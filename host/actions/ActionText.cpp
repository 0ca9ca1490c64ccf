/*
 * Turns command-line KEY=VALUE texts into a ParamValue checked against an event's registered keys
 * and their types, and turns a four-character key back into text. Each text is split at its first
 * '=', its key is found among the event's parameters, and its value is read by that key's type.
 */
#include "ActionText.h"

#include <charconv>
#include <system_error>

#include "../loader/Guard.h"
#include "../text/Encoding.h"

namespace host {
namespace {

// The whole string must parse. "12x" fails because parsing stops before the end, and "" fails
// outright.
template <class T>
bool number(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string keyText(ActionParamKeyID key) {
  std::string s(4, ' ');
  // Most significant byte first: the key 'aa01' gives the bytes 'a', 'a', '0', '1'.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((key >> (24 - 8 * i)) & 0xFF);
  return s;
}

ParamValue parseAssignments(const ActionEvent& event, const std::vector<std::string>& assignments) {
  ParamValue value;
  for (const std::string& a : assignments) {
    auto bad = [&](const std::string& why) {
      throw HostError(kHostBadParameterErr, "\"" + a + "\": " + why);
    };
    // Splits at the first '=', so "aa05=x=y" gives the key aa05 and the text "x=y".
    size_t eq = a.find('=');
    if (eq == std::string::npos) bad("expected KEY=VALUE");
    std::string keyName = a.substr(0, eq), text = a.substr(eq + 1);
    if (keyName.size() != 4) bad("a key has four characters, such as aa01");
    ActionParamKeyID key = AS_HOST_CODE(keyName[0], keyName[1], keyName[2], keyName[3]);
    const ParamType::Key* k = nullptr;
    for (const auto& candidate : event.parameters.keys)
      if (candidate.key == key) k = &candidate;
    if (!k) bad(event.name + " has no key " + keyName);
    // A key given twice is refused rather than letting the later text win.
    if (value.find(key)) bad("key " + keyName + " given twice");
    switch (k->type) {
      case actionTypeReal: {
        float f = 0;
        if (!number(text, f)) bad("not a real number");
        value.set(key, f);
        break;
      }
      case actionTypeBool:
        if (text == "1" || text == "true")
          value.set(key, true);
        else if (text == "0" || text == "false")
          value.set(key, false);
        else
          bad("expected 0, 1, true or false");
        break;
      case actionTypeInteger: {
        int32_t i = 0;
        if (!number(text, i)) bad("not a 32-bit integer");
        value.set(key, i);
        break;
      }
      case actionTypeString:
        try {
          // Strings are stored in the platform encoding; text that cannot be converted names its
          // key.
          value.set(key, text::utf8ToSjis(text));
        } catch (const text::EncodingError& e) {
          bad(std::string("the text of key ") + keyName + ": " + e.what());
        }
        break;
      default:
        // Reached for any registered key type other than the four handled above.
        bad("key of a type the host cannot read from text");
    }
  }
  return value;
}

}  // namespace host
