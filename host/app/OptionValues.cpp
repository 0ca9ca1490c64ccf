// What an option's value may be: the rules every command shares.
#include <set>

#include "Commands.h"
#include "Encoding.h"

namespace quennet {
namespace {

std::string badUtf8(const std::string& value) {
  const size_t at = host::text::invalidUtf8At(value);
  if (at == std::string::npos) return {};
  static const char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(value[at]);
  return std::string("byte ") + std::to_string(at + 1) + " of the value (0x" + kHex[byte >> 4] +
         kHex[byte & 15] +
         ") is not UTF-8; the command line is read as UTF-8 text (is the terminal or the "
         "script that wrote it set to another encoding?)";
}

bool marked(const CLI::Option& o, const char* validator) {
  try {
    const_cast<CLI::Option&>(o).get_validator(validator);
    return true;
  } catch (const CLI::OptionNotFound&) {
    return false;
  }
}

// Whether `value` is one of `names`, or one of them with `=` and a value.
bool namesAnOption(const std::set<std::string>& names, const std::string& value) {
  if (value.size() < 2 || value[0] != '-') return false;
  return names.count(value) != 0 || names.count(value.substr(0, value.find('='))) != 0;
}

}  // namespace

CLI::Validator takesText() {
  return CLI::Validator([](std::string& value) { return badUtf8(value); }, "", kTakesText);
}

CLI::Validator freeText() {
  return CLI::Validator([](std::string& value) { return badUtf8(value); }, "", kFreeText);
}

std::string refusedOptionValue(CLI::App& app) {
  // The options this command line may hold: the program's and its command's.
  std::vector<CLI::App*> apps = {&app};
  for (size_t i = 0; i < apps.size(); ++i)
    for (CLI::App* sub : apps[i]->get_subcommands()) apps.push_back(sub);
  std::set<std::string> names;
  for (const CLI::App* a : apps)
    for (const CLI::Option* o : a->get_options()) {
      for (const std::string& l : o->get_lnames()) names.insert("--" + l);
      for (const std::string& s : o->get_snames()) names.insert("-" + s);
    }
  for (const CLI::App* a : apps)
    for (const CLI::Option* o : a->get_options()) {
      if (o->get_positional() || o->get_items_expected_max() == 0) continue;
      const std::string name = o->get_name();
      const bool free = marked(*o, kFreeText);
      for (const std::string& value : o->results()) {
        // A script's unset variable: the option would stand for nothing, or
        // for everything (`--select ""` as if left out). Only text typed as
        // it is (an empty memo clears one) means something empty.
        if (value.empty() && !free)
          return name + (marked(*o, kNamesAFile)
                             ? ": an empty name names no file"
                             : ": an empty value (give the option a value, or leave it out)");
        // `-o=x.svg` and `--output==x.svg`: the value starts at the `=`.
        if (!value.empty() && value[0] == '=' && !free) {
          std::string ways;
          for (const std::string& l : o->get_snames()) ways += "-" + l + " VALUE, ";
          for (const std::string& l : o->get_lnames()) ways += "--" + l + " VALUE, ";
          return name + ": the value \"" + value + "\" starts with '=' (write " + ways + "or " +
                 name + "=VALUE)";
        }
        // `--output --select 1`: the option's value was left out, and the
        // next option taken for it.
        if (namesAnOption(names, value))
          return name + ": the value \"" + value +
                 "\" is an option's name, so the option's own value is missing" +
                 (marked(*o, kNamesAFile)
                      ? " (a file whose name starts with '-' is ./" + value + ")"
                      : "");
      }
    }
  return {};
}

}  // namespace quennet
