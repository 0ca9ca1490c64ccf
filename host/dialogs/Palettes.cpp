// Palettes: the non-modal dialogs of the dialog manager. They live from their
// creation until the host quits; their callbacks arrive between plug-in
// messages, each as a host event of its own.
#include <algorithm>

#include "../loader/Guard.h"
#include "../loader/Loader.h"
#include "../text/Encoding.h"
#include "DialogManager.h"
#include "Resources.h"

namespace host {

_ADMDialog* DialogManager::createPalette(SPPlugin* plugin, const char* name, int id, int style,
                                         ADMDialogInitProc init, ADMUserData data) {
  auto d = std::make_unique<_ADMDialog>();
  const DialogSpec* spec = build(*d, plugin, name, id, data, "palette");
  if (!spec) return nullptr;
  d->palette = true;
  d->style = style;
  d->visible = true;
  d->bounds = {0, 0, static_cast<ASInt16>(spec->height), static_cast<ASInt16>(spec->width)};
  // The palette exists for the host before its init runs, so that what init
  // asks of it finds it.
  palettes_.push_back(std::move(d));
  _ADMDialog* p = palettes_.back().get();
  if (init && init(p) != kNoErr) {
    palettes_.pop_back();
    return nullptr;
  }
  return p;
}

_ADMDialog* DialogManager::palette(const std::string& name) const {
  for (const auto& p : palettes_)
    if (p->name == name) return p.get();
  return nullptr;
}

void DialogManager::notifyPalette(_ADMDialog& p, const char* type) {
  if (!p.notifyProc) return;
  Loader::EventScope event(host_);
  _ADMNotifier n{type};
  p.notifyProc(&p, &n);
}

void DialogManager::setBounds(_ADMDialog& p, const ADMRect& b) {
  if (b.top == p.bounds.top && b.left == p.bounds.left && b.bottom == p.bounds.bottom &&
      b.right == p.bounds.right)
    return;
  p.bounds = b;
  notifyPalette(p, kADMBoundsChangedNotifier);
}

void DialogManager::resizeByUser(_ADMDialog& p, int width, int height) {
  auto held = [](int v, int lo, int hi) {
    if (lo > 0) v = std::max(v, lo);
    if (hi > 0) v = std::min(v, hi);
    return std::clamp(v, 0, 4000);
  };
  width = held(width, p.minWidth, p.maxWidth);
  height = held(height, p.minHeight, p.maxHeight);
  ADMRect b = p.bounds;
  b.bottom = static_cast<ASInt16>(b.top + height);
  b.right = static_cast<ASInt16>(b.left + width);
  setBounds(p, b);
}

void DialogManager::typeByUser(_ADMDialog& p, int itemId, const std::string& platformText) {
  _ADMItem* it = item(&p, itemId);
  if (!it) throw HostError(kHostBadParameterErr, p.name + " has no item " + std::to_string(itemId));
  it->text = platformText;
  Loader::EventScope event(host_);
  notify(*it);
}

void DialogManager::destroyPalettes() {
  while (!palettes_.empty()) {
    std::unique_ptr<_ADMDialog> p = std::move(palettes_.back());
    palettes_.pop_back();
    if (p->destroyProc) {
      Loader::EventScope event(host_);
      p->destroyProc(p.get());
    }
  }
}

}  // namespace host
