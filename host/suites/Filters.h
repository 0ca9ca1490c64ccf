// The host's filters: entries of the Filter menu, each owned by the plug-in
// that added it, with the parameter block the host keeps for it between runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AIFilter.h"
#include "SPMessages.h"

struct _AIFilter {
  SPPlugin* owner = nullptr;
  std::string name;      // the name the plug-in gave (several filters may share it)
  std::string category;  // platform bytes: the submenu of the Filter menu ("" = none)
  std::string title;     // platform bytes: the item
  int options = 0;
  AIMenuItemHandle menuItem = nullptr;
  // Whatever block the plug-in last left in a message of this filter; handed
  // back unchanged in the next one. Freed when the host drops the filter.
  AIMdMemoryHandle parameters = nullptr;
};

namespace host {

class Loader;
class Menus;

class Filters {
 public:
  Filters(Loader& host, Menus& menus) : host_(host), menus_(menus) {}
  ~Filters();

  // Adds the filter and its menu item (under a submenu named by the category,
  // made on first use). Throws HostError.
  _AIFilter* add(SPPlugin* owner, const std::string& name, const std::string& category,
                 const std::string& title, int options);
  bool known(AIFilterHandle filter) const;
  _AIFilter* byMenuItem(AIMenuItemHandle item) const;
  // Filters in the order they were added; of one plug-in, when given.
  std::vector<_AIFilter*> all(const SPPlugin* owner = nullptr) const;

  // What choosing the filter in the Filter menu does: "AI Get Parameters",
  // then "AI Go" only when that returned 0. Returns the first non-zero code.
  ASErr run(AIFilterHandle filter);
  // Repeats the filter that last ran: "AI Go" alone, with the kept block.
  // kHostBadParameterErr when no filter has run yet.
  ASErr repeatLast();
  AIFilterHandle last() const { return last_; }

  // Frees the kept blocks of a plug-in's filters (of all, when owner is null)
  // through the host's memory and drops the filters.
  void forget(const SPPlugin* owner);

 private:
  ASErr send(_AIFilter& f, const char* selector);
  void dropDeadBlock(_AIFilter& f);

  Loader& host_;
  Menus& menus_;  // a filter's item stands in the Filter menu
  std::vector<std::unique_ptr<_AIFilter>> filters_;
  _AIFilter* last_ = nullptr;
};

}  // namespace host
