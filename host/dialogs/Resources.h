// A deliverable's resources: string lists and dialog layouts, read from
// resources/<deliverable>.xml beside the module. Texts are UTF-8 in the file and
// reach the plug-in in the platform encoding.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace host {

struct ItemSpec {
  int id = 0;
  // ok, cancel, button, text (static), edit, number, checkbox, radio
  std::string kind;
  std::string text;   // UTF-8 label or initial text
  std::string group;  // radio buttons of one group exclude each other
};

struct DialogSpec {
  int id = 0;
  std::string name;
  std::string title;  // UTF-8
  std::vector<ItemSpec> items;
  int width = 0, height = 0;  // a palette's size when it is created
};

class Resources {
 public:
  // Throws HostError(kHostResourceErr) with a message naming the file and the
  // fault when the file is not a well-formed resource file.
  static Resources load(const std::filesystem::path& file);
  static Resources parse(const std::string& xml, const std::string& origin);

  // Null when the deliverable has no such list.
  const std::vector<std::string>* strings(int listId) const;
  const DialogSpec* dialog(int id) const;

 private:
  std::map<int, std::vector<std::string>> strings_;
  std::map<int, DialogSpec> dialogs_;
};

}  // namespace host
