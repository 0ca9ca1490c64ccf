// Values a filter cannot draw are refused before anything is drawn, with a
// message that names the value and the way to a good one. The values come
// from the dialog, a played action or the preferences file, which a user may
// have edited by hand; unchecked, they end as a host refusal that means
// nothing to the user, or as a drawing the host cannot store.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "FrontEnd.h"
#include "Plugin.h"

namespace {

// A million of any unit the dialogs use (points, millimetres, micrometres,
// percent) is far beyond any page; beyond it single-precision arithmetic
// also loses the drawing.
constexpr float kMaxUserValue = 1e6f;

const TFrontEnd* fe() { return gPluginValues.frontEnd; }

void describeNumber(float v, char* text, size_t size) {
  if (std::isnan(v))
    std::snprintf(text, size, "not a number");
  else if (std::isinf(v))
    std::snprintf(text, size, "%s", v > 0 ? "infinite" : "minus infinite");
  else
    std::snprintf(text, size, "%g", static_cast<double>(v));
}

// What the user calls the field: its action key's display name, else its
// preference key.
void fieldName(SPPluginRef self, TParmRef field, char* name, size_t size) {
  name[0] = '\0';
  for (int k = 0; k < fe()->actionKeyCount; ++k) {
    if (fe()->actionKeys[k].field.offset != field.offset) continue;
    char text[256] = "";
    if (sADMBasic->GetIndexString(self, kActionStringsID, k + 1, text, 256) == kNoErr && text[0])
      std::snprintf(name, size, "%s", text);
    break;
  }
  if (name[0]) return;
  for (int i = 0; i < fe()->prefKeyCount; ++i)
    if (fe()->prefKeys[i].field.offset == field.offset) {
      std::snprintf(name, size, "%s", fe()->prefKeys[i].name);
      return;
    }
  std::snprintf(name, size, "a value");
}

// The preference key of the field when the stored preference holds this very
// value (the block was read from it), else null.
const char* preferenceHolding(TParmRef field, float v) {
  for (int i = 0; i < fe()->prefKeyCount; ++i) {
    const TPrefKey& p = fe()->prefKeys[i];
    if (p.field.offset != field.offset) continue;
    double stored = 0.0;
    if (sAIPreference->GetRealPreference(fe()->prefSection, p.name, &stored) != kNoErr)
      return nullptr;
    const float narrowed = static_cast<float>(stored);
    const bool same = std::isnan(v) ? std::isnan(narrowed) : narrowed == v;
    return same ? p.name : nullptr;
  }
  return nullptr;
}

// The end of every refusal: where `good` (a good value) comes from, and the
// preference to reset when the preferences hold this one.
void appendRemedy(TParmRef field, float v, const char* good, char* text, size_t size) {
  size_t n = strnlen(text, size);
  if (n + 1 < size)
    n += std::snprintf(text + n, size - n,
                       " Type %s in the filter's dialog (Defaults restores every value), or play "
                       "the action with one.",
                       good);
  if (const char* pref = preferenceHolding(field, v); pref && n + 1 < size)
    std::snprintf(text + n, size - n,
                  " The preferences hold this value: reset \"%s\" of section \"%s\" (delete its "
                  "line from the preferences file, or run the filter once with a good value).",
                  pref, fe()->prefSection);
}

ASErr refuse(AIFilterMessage* message, TParmRef field, float v, bool positive) {
  char name[256], value[64], text[kMaxErrorDetail];
  fieldName(message->d.self, field, name, sizeof name);
  describeNumber(v, value, sizeof value);
  const double limit = kMaxUserValue;
  if (positive)
    std::snprintf(text, sizeof text,
                  "%s is %s, which cannot be drawn: it must be greater than 0 and at most %.0f.",
                  name, value, limit);
  else
    std::snprintf(text, sizeof text,
                  "%s is %s, which cannot be drawn: it must be from %.0f to %.0f.", name, value,
                  -limit, limit);
  appendRemedy(field, v, "a value in that range", text, sizeof text);
  SetErrorDetail(kUndrawableErr, text);
  return kUndrawableErr;
}

// A reduction as wide as the narrowest bar takes the whole bar away, or
// more: its right edge would be drawn left of its left edge, a stray bar that
// no reader takes. The other bars are wider, so this one bar decides.
ASErr checkReduction(AIFilterMessage* message, const char* block) {
  if (!fe()->NarrowestBar) return kNoErr;
  const float v = GetReal(block, fe()->reduction);
  // Both to a hundredth of a micrometre: 0.30 mm and 812.8 held as floats
  // are the 300 and 812.8 they were written as, in the comparison and in the
  // message alike.
  const double narrowest = std::round(fe()->NarrowestBar(block) * 100.0) / 100.0;
  if (std::round(v * 100.0) / 100.0 < narrowest) return kNoErr;
  char name[256], value[64], text[kMaxErrorDetail];
  fieldName(message->d.self, fe()->reduction, name, sizeof name);
  describeNumber(v, value, sizeof value);
  // "\x83\xCA" is μ in the platform encoding.
  std::snprintf(text, sizeof text,
                "%s is %s, which leaves the narrowest bar no width: that bar is %g \x83\xCA"
                "m wide at these values, so the reduction must be less than %g.",
                name, value, narrowest, narrowest);
  appendRemedy(fe()->reduction, v, "a smaller reduction", text, sizeof text);
  SetErrorDetail(kUndrawableErr, text);
  return kUndrawableErr;
}

// The sizes the drawing multiplies by (magnification, module, narrow and wide
// element, symbol size), by the preference keys every filter stores them
// under: at 0 or below there is nothing to draw.
bool isScale(TParmRef field) {
  static const char* const kScaleKeys[] = {"iRealKakudai", "iRealModule", "iRealHoso", "iRealFuto",
                                           "iRealPoint"};
  for (int i = 0; i < fe()->dialogItemCount; ++i)
    if (fe()->rules.kakudaiItem && fe()->dialogItems[i].item == fe()->rules.kakudaiItem &&
        fe()->dialogItems[i].field.offset == field.offset)
      return true;
  for (int i = 0; i < fe()->prefKeyCount; ++i) {
    if (fe()->prefKeys[i].field.offset != field.offset) continue;
    for (const char* key : kScaleKeys)
      if (std::strcmp(fe()->prefKeys[i].name, key) == 0) return true;
  }
  return false;
}

ASErr checkField(AIFilterMessage* message, const char* block, TParmRef field) {
  if (field.type != kParmReal) return kNoErr;
  const float v = GetReal(block, field);
  const bool positive = isScale(field);
  // Written so that NaN fails every comparison.
  const bool ok =
      positive ? (v > 0 && v <= kMaxUserValue) : (v >= -kMaxUserValue && v <= kMaxUserValue);
  return ok ? kNoErr : refuse(message, field, v, positive);
}

}  // namespace

ASErr CheckDrawableValues(AIFilterMessage* message) {
  const char* block = static_cast<const char*>(*message->parameters);
  // Every user value the filter takes, whichever table lists it.
  for (int k = 0; k < fe()->actionKeyCount; ++k)
    if (!fe()->actionKeys[k].flagTexts)
      if (ASErr error = checkField(message, block, fe()->actionKeys[k].field)) return error;
  for (int i = 0; i < fe()->prefKeyCount; ++i)
    if (ASErr error = checkField(message, block, fe()->prefKeys[i].field)) return error;
  for (int i = 0; i < fe()->dialogItemCount; ++i)
    if (ASErr error = checkField(message, block, fe()->dialogItems[i].field)) return error;
  // Only once every size the narrowest bar is made of is known to be drawable.
  return checkReduction(message, block);
}
