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

ASErr refuse(AIFilterMessage* message, TParmRef field, float v, bool positive) {
  char name[256], value[64], text[kMaxErrorDetail];
  fieldName(message->d.self, field, name, sizeof name);
  describeNumber(v, value, sizeof value);
  const double limit = kMaxUserValue;
  int n = positive ? std::snprintf(text, sizeof text,
                                   "%s is %s, which cannot be drawn: it must be greater than 0 and "
                                   "at most %.0f.",
                                   name, value, limit)
                   : std::snprintf(text, sizeof text,
                                   "%s is %s, which cannot be drawn: it must be from %.0f to %.0f.",
                                   name, value, -limit, limit);
  if (n > 0 && n < int(sizeof text))
    n += std::snprintf(text + n, sizeof text - n,
                       " Type a value in that range in the filter's dialog (Defaults restores "
                       "every value), or play the action with one.");
  if (const char* pref = preferenceHolding(field, v); pref && n > 0 && n < int(sizeof text))
    std::snprintf(text + n, sizeof text - n,
                  " The preferences hold this value: reset \"%s\" of section \"%s\" (delete its "
                  "line from the preferences file, or run the filter once with a good value).",
                  pref, fe()->prefSection);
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
  return kNoErr;
}
