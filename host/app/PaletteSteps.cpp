/*
 * Drives a host palette as a user would: it finds the palette by name, shows or hides it through
 * its menu item, and types into and reads back its text item 1. Typed text goes from UTF-8 to
 * Shift JIS with newlines as CR, and read text goes the reverse way. A missing palette or menu
 * item, or text that cannot be converted, becomes host::HostError.
 */
#include "PaletteSteps.h"

#include "Encoding.h"
#include "Guard.h"
#include "Menus.h"

namespace quennet {

_ADMDialog& paletteNamed(host::Host& host, const std::string& name) {
  if (_ADMDialog* p = host.dialogs().palette(name)) return *p;
  throw host::HostError(kHostBadParameterErr,
                        "no palette " + name + ": its plug-in is not loaded or did not start");
}

void chooseMenu(host::Host& host, const std::string& name) {
  _AIMenuItem* item = host.menus().item(name);
  if (!item) throw host::HostError(kHostBadParameterErr, "no menu item " + name);
  host.updateMenuItems();
  if (ASErr e = host.chooseMenuItem(item))
    throw host::HostError(e, "the menu item " + name + " cannot be chosen now");
}

void showPalette(host::Host& host, _ADMDialog& palette, bool show) {
  // The menu item is chosen only when the palette's visibility differs from `show`, so asking for
  // the current state chooses nothing.
  if (palette.visible != show) chooseMenu(host, palette.name);
  // The menu reads as the palette now is.
  host.updateMenuItems();
}

void typeIntoPalette(host::Host& host, _ADMDialog& palette, const std::string& text) {
  std::string typed;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      typed += text[++i] == 'n' ? '\n' : '\\';
      continue;
    }
    typed += text[i];
  }
  // A line break typed into a text item is a CR, whatever the terminal sent.
  std::string platform;
  std::string bytes;
  try {
    bytes = host::text::utf8ToSjis(typed);
  } catch (const host::text::EncodingError& e) {
    throw host::HostError(kHostBadParameterErr, "the memo \"" + typed + "\": " + e.what());
  }
  for (char c : bytes) platform += c == '\n' ? '\r' : c;
  host.dialogs().typeByUser(palette, 1, platform);
}

std::string paletteText(host::Host& host, const _ADMDialog& palette) {
  _ADMItem* item = host.dialogs().item(const_cast<_ADMDialog*>(&palette), 1);
  if (!item) return {};
  std::string shown;
  try {
    shown = host::text::sjisToUtf8(item->text);
  } catch (const host::text::EncodingError& e) {
    throw host::HostError(
        kHostBadParameterErr,
        "the memo palette's text \"" + host::text::readableSjis(item->text) + "\": " + e.what());
  }
  // Undoes the CR that typeIntoPalette wrote for each line break.
  for (char& c : shown)
    if (c == '\r') c = '\n';
  return shown;
}

}  // namespace quennet
