/*
 * Keeps the filters that plug-ins add, each with an item in the Filter menu or in a category
 * submenu under it, and runs them by sending messages to the owning plug-in. The AI Filter Suite
 * functions checks their arguments and reach the Filters and Loader through pointers that
 * registerFilterSuite stores. Filters::add builds the menu item through Menus. run sends the
 * get-parameters selector and then the go selector, and remembers the filter for repeatLast. The
 * parameter block travels in every message and is checked before and after each send. forget frees
 * kept blocks and clears the remembered filter.
 */
#include "Filters.h"

#include <algorithm>

#include "Menus.h"
#include "Suites.h"
#include "../loader/Guard.h"

namespace host {

Filters::~Filters() = default;

_AIFilter* Filters::add(SPPlugin* owner, const std::string& name, const std::string& category,
                        const std::string& title, int options) {
  Menus& m = menus_;
  std::string group = kFilterMenuGroup;
  // An empty category puts the item straight into the Filter menu group.
  if (!category.empty()) {
    // One submenu per category, shared by every filter that names it.
    std::string sub = std::string(kFilterMenuGroup) + "/" + category;
    if (!m.group(sub)) {
      // The submenu head is made with a null owner, so removing any one plug-in's items leaves it
      // in place for the other filters that share the category.
      _AIMenuItem* head = m.addItem(nullptr, sub, kFilterMenuGroup, category, 0);
      m.addSubmenuGroup(sub, head);
    }
    group = sub;
  }
  std::string itemName = group + "/" + title;
  // Item names must be unique, so a repeated title is numbered: a third "Blur" in the same group
  // becomes "Blur #3" after "Blur" and "Blur #2".
  for (int n = 2; m.item(itemName); ++n) itemName = group + "/" + title + " #" + std::to_string(n);

  auto f = std::make_unique<_AIFilter>();
  f->owner = owner;
  f->name = name;
  f->category = category;
  f->title = title;
  f->options = options;
  f->menuItem = m.addItem(owner, itemName, group, title, 0);
  // Each filter is held by unique_ptr, so the handle returned stays valid while the vector grows.
  filters_.push_back(std::move(f));
  return filters_.back().get();
}

bool Filters::known(AIFilterHandle filter) const {
  // Compares pointers only, so a null, dropped or foreign handle is rejected before anything
  // dereferences it.
  return filter && std::any_of(filters_.begin(), filters_.end(),
                               [&](const auto& f) { return f.get() == filter; });
}

_AIFilter* Filters::byMenuItem(AIMenuItemHandle item) const {
  for (const auto& f : filters_)
    if (item && f->menuItem == item) return f.get();
  return nullptr;
}

std::vector<_AIFilter*> Filters::all(const SPPlugin* owner) const {
  std::vector<_AIFilter*> out;
  for (const auto& f : filters_)
    if (!owner || f->owner == owner) out.push_back(f.get());
  return out;
}

// Handing a freed or foreign block to the plug-in would let it write through
// it; the filter goes on without one instead.
void Filters::dropDeadBlock(_AIFilter& f) {
  // A null block, or one the host memory still knows as a handle, is kept as it is.
  if (!f.parameters || host_.memory().isHandle(f.parameters)) return;
  host_.record({"host",
                f.owner->name,
                "parameter block",
                {"the filter's block was freed or not made by the host; dropped"}});
  f.parameters = nullptr;
}

ASErr Filters::send(_AIFilter& f, const char* selector) {
  // Checked before the send so the plug-in never receives a dead block.
  dropDeadBlock(f);
  AIFilterMessage msg{};
  msg.filter = &f;
  msg.parameters = f.parameters;
  ASErr e = host_.send(*f.owner, kCallerAIFilter, selector, &msg);
  // The plug-in may have replaced or freed the block during the call, so the block is read back
  // from the message and checked again.
  f.parameters = msg.parameters;
  dropDeadBlock(f);
  return e;
}

ASErr Filters::run(AIFilterHandle filter) {
  if (!known(filter)) return kHostBadParameterErr;
  // A non-zero result from get-parameters ends the run: go is not sent and the last filter is left
  // unchanged.
  if (ASErr e = send(*filter, kSelectorAIGetFilterParameters)) return e;
  last_ = filter;
  return send(*filter, kSelectorAIGoFilter);
}

ASErr Filters::repeatLast() {
  if (!last_) return kHostBadParameterErr;
  return send(*last_, kSelectorAIGoFilter);
}

void Filters::forget(const SPPlugin* owner) {
  std::erase_if(filters_, [&](const auto& f) {
    if (owner && f->owner != owner) return false;
    if (f->parameters && host_.memory().isHandle(f->parameters))
      host_.memory().disposeHandle(f->parameters);
    // Clearing last_ makes repeatLast return an error instead of using a freed filter.
    if (last_ == f.get()) last_ = nullptr;
    return true;
  });
}

// --- AI Filter Suite -----------------------------------------------------------

namespace {

constexpr const char* kSuite = kAIFilterSuite;

Loader* gLoader = nullptr;
Filters* gFilters = nullptr;

Filters& filters() { return registered(gFilters); }

_AIFilter& live(AIFilterHandle filter) {
  // Throws for a handle this host did not make, so no suite function dereferences it.
  if (!filters().known(filter)) throw HostError(kHostBadParameterErr, "not a filter of this host");
  return *filter;
}

std::string pascal(const unsigned char* p) {
  // The first byte is the length: the bytes {3,'A','r','t'} give "Art".
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

ASErr AddFilter(SPPluginRef self, const char* name, PlatformAddFilterData* data, ASInt32 options,
                AIFilterHandle* filter) {
  return guarded(kSuite, "AddFilter", [&] {
    if (!self || !name || !data || !data->category || !data->title || !filter)
      return kHostBadParameterErr;
    auto loaded = registered(gLoader).plugins();
    // Only a plug-in that the loader currently holds may own a filter.
    if (std::find(loaded.begin(), loaded.end(), self) == loaded.end()) return kHostBadParameterErr;
    *filter = filters().add(self, name, pascal(data->category), pascal(data->title), options);
    return kNoErr;
  });
}

ASErr GetFilterMenuItem(AIFilterHandle filter, AIMenuItemHandle* menuItem) {
  return guarded(kSuite, "GetFilterMenuItem", [&] {
    _AIFilter& f = live(filter);
    if (!menuItem) return kHostBadParameterErr;
    *menuItem = f.menuItem;
    return kNoErr;
  });
}

ASErr GetFilterName(AIFilterHandle filter, const char** name) {
  return guarded(kSuite, "GetFilterName", [&] {
    _AIFilter& f = live(filter);
    if (!name) return kHostBadParameterErr;
    *name = f.name.c_str();
    return kNoErr;
  });
}

ASErr GetFilterParameters(AIFilterHandle filter, AIMdMemoryHandle* parameters) {
  return guarded(kSuite, "GetFilterParameters", [&] {
    _AIFilter& f = live(filter);
    if (!parameters) return kHostBadParameterErr;
    *parameters = f.parameters;
    return kNoErr;
  });
}

ASErr SetFilterParameters(AIFilterHandle filter, AIMdMemoryHandle parameters) {
  return guarded(kSuite, "SetFilterParameters", [&] {
    _AIFilter& f = live(filter);
    // Null clears the block; any other value must be a handle of the host's memory.
    if (parameters && !registered(gLoader).memory().isHandle(parameters))
      return kHostBadParameterErr;
    f.parameters = parameters;
    return kNoErr;
  });
}

const AIFilterSuite kFilterSuite = {AddFilter, GetFilterMenuItem, GetFilterName,
                                    GetFilterParameters, SetFilterParameters};

}  // namespace

void registerFilterSuite(SuiteRegistry& r, Loader& loader, Filters& filters) {
  gLoader = &loader;
  gFilters = &filters;
  r.add(kAIFilterSuite, kAIFilterSuiteVersion, &kFilterSuite);
}

}  // namespace host
