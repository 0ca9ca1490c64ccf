// The host's menus: groups of items, each item owned by the plug-in that added it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AIMenu.h"
#include "SPMessages.h"

struct _AIMenuGroup;

struct _AIMenuItem {
  std::string name;  // unique key
  std::string text;  // platform bytes
  std::string group;
  SPPlugin* owner = nullptr;
  int options = 0;
  _AIMenuGroup* submenu = nullptr;
  bool autoUpdate = false;
  int criteria[7] = {};  // action, then the six criteria as given
};

struct _AIMenuGroup {
  std::string name;
  _AIMenuItem* parent = nullptr;  // null for the host's own groups
};

namespace host {

// What automatic enabling asks about the state of the host.
struct MenuContext {
  bool documentOpen = false;
  bool anySelected = false;  // art of any kind is selected
};

// Whether an item is enabled. Items that asked for automatic enabling (action
// 1) follow their criteria; any other item always is. Of the six criteria this
// host reads four, each only for being non-zero (no art kinds are told apart):
// the third "when art is selected", the fourth "when no art is selected", the
// fifth "when a document is open" and the sixth "when no document is open";
// every criterion given must hold. The first two (art present in the artwork)
// are kept but not judged.
bool autoEnabled(const _AIMenuItem& item, const MenuContext& context);

class Menus {
 public:
  Menus();
  _AIMenuGroup* group(const std::string& name);
  _AIMenuItem* item(const std::string& name);
  _AIMenuItem* addItem(SPPlugin* owner, const std::string& name, const std::string& group,
                       const std::string& text, int options);
  _AIMenuGroup* addSubmenuGroup(const std::string& name, _AIMenuItem* parent);
  SPPlugin* owner(AIMenuItemHandle item) const;
  // Every item in the order it was added.
  std::vector<_AIMenuItem*> all() const;
  // Items of a group in the order they were added.
  std::vector<_AIMenuItem*> items(const std::string& group) const;
  // Drops every item and submenu a plug-in owns (it is being shut down).
  void removeOwnedBy(const SPPlugin* owner);

 private:
  std::vector<std::unique_ptr<_AIMenuGroup>> groups_;
  std::vector<std::unique_ptr<_AIMenuItem>> items_;
};

}  // namespace host
