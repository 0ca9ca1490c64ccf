// Adds a plug-in's item to a group of the host's about-plug-ins menu shared by
// several plug-ins, and shows the host's about box.
#pragma once

#include "AISuites.h"
#include "IAIUnicodeString.h"

class SDKAboutPluginsHelper {
 public:
  // The first plug-in to name the group creates it (an item with groupText in
  // the host's about menu, opening a submenu named menuGroup); later ones add
  // their item to it. itemText is platform-encoded.
  ASErr AddAboutPluginsMenuItem(SPInterfaceMessage* message, const char* menuGroup,
                                const ai::UnicodeString& groupText, const char* itemText,
                                AIMenuItemHandle* menuItem);
  ASErr PopAboutBox(AIMenuMessage* message, const char* title, const char* text);
};
