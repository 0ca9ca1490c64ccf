/*
 * Builds the about-menu entries through the menu suite, giving each its text as a length-prefixed
 * byte string from pascal, and shows the host's about box through the ADMBasic suite.
 */
#include "SDKAboutPluginsHelper.h"

#include <cstring>
#include <string>

#include "SuiteGlobals.h"

namespace {

// Length-prefixed copy of platform text, cut at 255 bytes.
std::string pascal(const std::string& s) {
  // Cut first so the length fits the one prefix byte: the 8 bytes "Code 128" become 9 bytes
  // starting with 8, and 300 bytes become 256 starting with 255.
  std::string p = s.substr(0, 255);
  p.insert(p.begin(), static_cast<char>(p.size()));
  return p;
}

const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

ASErr SDKAboutPluginsHelper::AddAboutPluginsMenuItem(SPInterfaceMessage* message,
                                                     const char* menuGroup,
                                                     const ai::UnicodeString& groupText,
                                                     const char* itemText,
                                                     AIMenuItemHandle* menuItem) {
  if (!sMenu || !message || !menuGroup || !itemText) return kHostBadParameterErr;
  AIMenuGroup group = nullptr;
  // A non-zero result means the group was not found, so this plug-in creates the parent item and
  // the submenu.
  if (sMenu->GetMenuGroupByName(menuGroup, &group)) {
    AIMenuItemHandle groupItem = nullptr;
    std::string text = pascal(groupText.as_Platform());
    if (ASErr e = sMenu->AddMenuItem(message->d.self, menuGroup, kAboutMenuGroup, bytes(text),
                                     kMenuItemNoOptions, &groupItem))
      return e;
    if (ASErr e = sMenu->AddMenuGroupAsSubMenu(menuGroup, 0, groupItem, &group)) return e;
  }
  // Item names are unique host-wide: the group name and the item text together are.
  std::string name = std::string(menuGroup) + "/" + itemText;
  std::string text = pascal(itemText);
  // text and name live until this call returns, so the pointers from bytes and c_str stay valid
  // through it.
  return sMenu->AddMenuItem(message->d.self, name.c_str(), menuGroup, bytes(text),
                            kMenuItemNoOptions, menuItem);
}

ASErr SDKAboutPluginsHelper::PopAboutBox(AIMenuMessage* message, const char* title,
                                         const char* text) {
  if (!sADMBasic || !message) return kHostBadParameterErr;
  // Returns kNoErr whenever the suite and message are present.
  sADMBasic->AboutBox(message->d.self, title, text);
  return kNoErr;
}
