/*
 * Stores menu groups and items in owned vectors, looks them up by linear scan on name, and makes
 * them available to plug-ins through the AI Menu Suite. The constructor seeds the host's three
 * top-level groups. Items name their group by string. A submenu ties a parent item and a new group
 * together in both directions. autoEnabled decides an item's state from the criteria it stored.
 * The suite functions reach Menus through a pointer that registerMenuSuite sets, and they reject
 * item handles that have no owning plug-in.
 */
#include "Menus.h"

#include <algorithm>

#include "Suites.h"
#include "../loader/Guard.h"
#include "../loader/Loader.h"
#include "../text/Encoding.h"

namespace host {

Menus::Menus() {
  // The host's own groups have a null parent item.
  for (const char* g : {kAboutMenuGroup, kToolPalettesMenuGroup, kFilterMenuGroup})
    groups_.push_back(std::make_unique<_AIMenuGroup>(_AIMenuGroup{g, nullptr}));
}

_AIMenuGroup* Menus::group(const std::string& name) {
  for (auto& g : groups_)
    if (g->name == name) return g.get();
  return nullptr;
}

_AIMenuItem* Menus::item(const std::string& name) {
  // addItem does not check for duplicates itself; callers check this name first.
  for (auto& i : items_)
    if (i->name == name) return i.get();
  return nullptr;
}

_AIMenuItem* Menus::addItem(SPPlugin* owner, const std::string& name, const std::string& group,
                            const std::string& text, int options) {
  auto it = std::make_unique<_AIMenuItem>();
  it->name = name;
  it->text = text;
  it->group = group;
  it->owner = owner;
  it->options = options;
  // Items are held by unique_ptr, so the handles given to plug-ins keep their address as the
  // vector grows.
  items_.push_back(std::move(it));
  return items_.back().get();
}

_AIMenuGroup* Menus::addSubmenuGroup(const std::string& name, _AIMenuItem* parent) {
  groups_.push_back(std::make_unique<_AIMenuGroup>(_AIMenuGroup{name, parent}));
  // Links the parent to its submenu, which AddMenuGroupAsSubMenu reads to refuse a second submenu.
  parent->submenu = groups_.back().get();
  return groups_.back().get();
}

SPPlugin* Menus::owner(AIMenuItemHandle item) const {
  // Returns null both for an unknown handle and for an item with no owner, such as a filter
  // category head.
  for (const auto& i : items_)
    if (i.get() == item) return i->owner;
  return nullptr;
}

std::vector<_AIMenuItem*> Menus::all() const {
  std::vector<_AIMenuItem*> out;
  for (const auto& i : items_) out.push_back(i.get());
  return out;
}

std::vector<_AIMenuItem*> Menus::items(const std::string& group) const {
  std::vector<_AIMenuItem*> out;
  for (const auto& i : items_)
    if (i->group == group) out.push_back(i.get());
  return out;
}

void Menus::removeOwnedBy(const SPPlugin* owner) {
  std::erase_if(items_, [&](const auto& i) { return i->owner == owner; });
}

bool autoEnabled(const _AIMenuItem& item, const MenuContext& context) {
  // With criteria {1,0,0,1,0,1,0}, no selection and an open document, c[3] is non-zero while
  // nothing is selected, so the item is disabled.
  if (!item.autoUpdate || item.criteria[0] != kAutoEnableMenuItemAction) return true;
  const int* c = item.criteria;  // c[0] is the action, c[1..6] the criteria
  if (c[3] && !context.anySelected) return false;
  if (c[4] && context.anySelected) return false;
  if (c[5] && !context.documentOpen) return false;
  if (c[6] && context.documentOpen) return false;
  return true;
}

namespace {

constexpr const char* kSuite = kAIMenuSuite;

Menus* gMenus = nullptr;

Menus& menus() { return registered(gMenus); }

// Items with a null owner count as unknown here, so plug-ins cannot edit or extend the host's own
// items.
bool known(AIMenuItemHandle item) { return menus().owner(item) != nullptr; }

ASErr AddMenuItem(SPPluginRef self, const char* itemName, const char* groupName,
                  const unsigned char* text, ASInt32 options, AIMenuItemHandle* item) {
  return guarded(kSuite, "AddMenuItem", [&] {
    Menus& m = menus();
    if (!self || !itemName || !groupName || !text || !item) return kHostBadParameterErr;
    if (!m.group(groupName) || m.item(itemName)) return kHostBadParameterErr;
    // The text is a Pascal string whose first byte gives its length, stored without that byte.
    std::string bytes(reinterpret_cast<const char*>(text + 1), text[0]);
    *item = m.addItem(self, itemName, groupName, bytes, options);
    return kNoErr;
  });
}

ASErr AddMenuGroupAsSubMenu(const char* groupName, ASInt32 options, AIMenuItemHandle parent,
                            AIMenuGroup* group) {
  return guarded(kSuite, "AddMenuGroupAsSubMenu", [&] {
    Menus& m = menus();
    // The group name must be new, and the parent must be a known item that has no submenu yet.
    if (!groupName || !parent || !known(parent) || m.group(groupName) || parent->submenu)
      return kHostBadParameterErr;
    auto* g = m.addSubmenuGroup(groupName, parent);
    // The group out-parameter is optional.
    if (group) *group = g;
    return kNoErr;
  });
}

ASErr GetMenuGroupByName(const char* groupName, AIMenuGroup* group) {
  return guarded(kSuite, "GetMenuGroupByName", [&] {
    if (!groupName || !group) return kHostBadParameterErr;
    auto* g = menus().group(groupName);
    if (!g) return kHostBadParameterErr;
    *group = g;
    return kNoErr;
  });
}

ASErr SetItemText(AIMenuItemHandle item, const char* text) {
  return guarded(kSuite, "SetItemText", [&] {
    if (!item || !text || !known(item)) return kHostBadParameterErr;
    item->text = text;
    return kNoErr;
  });
}

ASErr UpdateMenuItemAutomatically(AIMenuItemHandle item, ASInt32 action, ASInt32 a, ASInt32 b,
                                  ASInt32 c, ASInt32 d, ASInt32 e, ASInt32 f) {
  return guarded(kSuite, "UpdateMenuItemAutomatically", [&] {
    if (!item || !known(item)) return kHostBadParameterErr;
    item->autoUpdate = true;
    // The action and the six criteria are stored in order, so criteria[0] is the action that
    // autoEnabled tests.
    int crit[7] = {action, a, b, c, d, e, f};
    std::copy(std::begin(crit), std::end(crit), item->criteria);
    return kNoErr;
  });
}

const AIMenuSuite kMenuSuite = {AddMenuItem, AddMenuGroupAsSubMenu, GetMenuGroupByName, SetItemText,
                                UpdateMenuItemAutomatically};

}  // namespace

void registerMenuSuite(SuiteRegistry& r, Menus& menus) {
  gMenus = &menus;
  r.add(kAIMenuSuite, kAIMenuSuiteVersion, &kMenuSuite);
}

}  // namespace host
