// What a user does with a palette, as `quennet memo` and `quennet script`
// do it: show and hide it through its menu item, resize it, type into its
// text item and read what it shows.
#pragma once

#include <string>

#include "DialogManager.h"
#include "Host.h"

namespace quennet {

// The palette of that name (the memo palette's is its plug-in's name).
// Throws host::HostError when the host has no such palette.
_ADMDialog& paletteNamed(host::Host& host, const std::string& name);
// The palette's menu item is chosen when the palette is not as asked.
// Throws host::HostError when the host has no item of the palette's name.
void showPalette(host::Host& host, _ADMDialog& palette, bool show);
// Chooses a menu item by name, after the host has updated the menus.
// Throws host::HostError for an unknown or disabled item.
void chooseMenu(host::Host& host, const std::string& name);
// The user types UTF-8 text into item 1: "\n" is a line break, "\\" a
// backslash. Throws host::HostError when the palette has no item 1.
void typeIntoPalette(host::Host& host, _ADMDialog& palette, const std::string& text);
// What item 1 shows, in UTF-8 with its line breaks as newlines.
std::string paletteText(host::Host& host, const _ADMDialog& palette);

}  // namespace quennet
