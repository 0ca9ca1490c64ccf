/*
 * Reads a resource file whole and parses it as XML into maps of string lists and dialog specs
 * keyed by id. Every structural fault becomes a HostError(kHostResourceErr) whose message starts
 * with the origin. load only reads the bytes and passes them to parse, and strings and dialog look
 * up the maps built there, giving null for an id that was never defined.
 */
#include "Resources.h"

#include <pugixml.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "../loader/Guard.h"

namespace host {
namespace {

// These are the only kind values an item may carry; any other kind rejects the whole file.
const std::set<std::string> kItemKinds = {"ok",   "cancel", "button",   "text",
                                          "edit", "number", "checkbox", "radio"};

// This never returns, so any fault ends the load and parse yields either a complete Resources or
// nothing.
[[noreturn]] void bad(const std::string& origin, const std::string& what) {
  throw HostError(kHostResourceErr, origin + ": " + what);
}

// The id must be the whole attribute text as a decimal int. "12" gives 12, but "12a" leaves used
// one short of the size, and "" or an out-of-range number makes stoi throw; all three report the
// same error.
int idOf(const pugi::xml_node& n, const std::string& origin) {
  pugi::xml_attribute a = n.attribute("id");
  if (!a) bad(origin, std::string("<") + n.name() + "> without id");
  std::string s = a.value();
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used != s.size()) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    // bad throws, so control never falls off the end of the function.
    bad(origin, "id \"" + s + "\" is not a number");
  }
}

}  // namespace

Resources Resources::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) bad(file.string(), "cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file.string());
}

Resources Resources::parse(const std::string& xml, const std::string& origin) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
  if (!r) bad(origin, std::string("not well-formed XML: ") + r.description());
  pugi::xml_node root = doc.child("resources");
  if (!root) bad(origin, "no <resources> element");
  Resources res;
  for (pugi::xml_node list : root.children("strings")) {
    int id = idOf(list, origin);
    // A repeated list id is an error rather than a merge. An empty <strings> element still defines
    // its id, with no strings.
    if (res.strings_.count(id)) bad(origin, "string list " + std::to_string(id) + " defined twice");
    auto& v = res.strings_[id];
    // An <s> with no text adds an empty string, so positions in the list stay as written.
    for (pugi::xml_node s : list.children("s")) v.push_back(s.text().get());
  }
  for (pugi::xml_node d : root.children("dialog")) {
    DialogSpec spec;
    spec.id = idOf(d, origin);
    spec.name = d.attribute("name").value();
    spec.title = d.attribute("title").value();
    // A missing width or height reads as 0 through as_int's default.
    spec.width = d.attribute("width").as_int(0);
    spec.height = d.attribute("height").as_int(0);
    // This bound keeps the ASInt16 bounds that createPalette builds from these sizes from
    // wrapping.
    if (spec.width < 0 || spec.width > 4000 || spec.height < 0 || spec.height > 4000)
      bad(origin, "dialog " + std::to_string(spec.id) + " has a size out of 0 to 4000");
    // Item ids need only be unique within one dialog.
    std::set<int> seen;
    for (pugi::xml_node it : d.children("item")) {
      ItemSpec item;
      item.id = idOf(it, origin);
      item.kind = it.attribute("kind").value();
      item.text = it.attribute("text").value();
      item.group = it.attribute("group").value();
      if (!kItemKinds.count(item.kind))
        bad(origin, "dialog " + std::to_string(spec.id) + " item " + std::to_string(item.id) +
                        " has unknown kind \"" + item.kind + "\"");
      if (!seen.insert(item.id).second)
        bad(origin, "dialog " + std::to_string(spec.id) + " has item " + std::to_string(item.id) +
                        " twice");
      spec.items.push_back(item);
    }
    // emplace leaves an existing entry alone and returns false, which is how a second dialog with
    // the same id is caught.
    if (!res.dialogs_.emplace(spec.id, spec).second)
      bad(origin, "dialog " + std::to_string(spec.id) + " defined twice");
  }
  return res;
}

const std::vector<std::string>* Resources::strings(int listId) const {
  auto it = strings_.find(listId);
  return it == strings_.end() ? nullptr : &it->second;
}

const DialogSpec* Resources::dialog(int id) const {
  auto it = dialogs_.find(id);
  return it == dialogs_.end() ? nullptr : &it->second;
}

}  // namespace host
