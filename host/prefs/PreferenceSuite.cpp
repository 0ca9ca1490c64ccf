// "AI Preference Suite" over the host's preference store.
#include <algorithm>
#include <cstring>
#include <string>

#include "AIPreference.h"
#include "PreferenceSuite.h"
#include "Preferences.h"
#include "../loader/Guard.h"
#include "../loader/Loader.h"

namespace host {
namespace {

// Each of the ten Preference suite functions checks its arguments, then reads or writes one typed
// value in the Preferences store that registerPreferenceSuite installs. Every call runs inside
// guarded, named by this suite and the function. A value is addressed by a prefix (its section,
// null meaning "") and a suffix (its key). Reads report kHostNoSuchKeyErr when the key is missing
// or holds another type, so callers keep their defaults.
constexpr const char* kSuite = kAIPreferenceSuite;

// Set only by registerPreferenceSuite; every suite function reaches it through prefs().
Preferences* gPreferences = nullptr;

Preferences& prefs() { return registered(gPreferences); }

// A null section is the host's own section, "".
std::string section(const char* prefix) { return prefix ? prefix : ""; }

// The stored value of type T, or null when the key is missing or holds
// another type (the caller then keeps its default).
template <class T>
const T* lookup(const char* prefix, const char* suffix) {
  // A null key throws here instead of returning an error, so lookup is only called inside a
  // guarded lambda.
  if (!suffix) throw HostError(kHostBadParameterErr, "no preference key");
  const Preferences::Value* v = prefs().find(section(prefix), suffix);
  // get_if yields null for a value of another type: an int stored under the key, read as a real,
  // gives kHostNoSuchKeyErr, not a converted number.
  return v ? std::get_if<T>(v) : nullptr;
}

template <class T>
ASErr get(const char* function, const char* prefix, const char* suffix, T* out) {
  return guarded(kSuite, function, [&] {
    if (!out) return kHostBadParameterErr;
    const T* v = lookup<T>(prefix, suffix);
    if (!v) return kHostNoSuchKeyErr;
    *out = *v;
    return kNoErr;
  });
}

template <class T>
ASErr put(const char* function, const char* prefix, const char* suffix, T value) {
  return guarded(kSuite, function, [&] {
    if (!suffix) return kHostBadParameterErr;
    prefs().put(section(prefix), suffix, std::move(value));
    return kNoErr;
  });
}

ASErr GetBooleanPreference(const char* prefix, const char* suffix, ASBoolean* value) {
  return guarded(kSuite, "GetBooleanPreference", [&] {
    if (!value) return kHostBadParameterErr;
    const bool* v = lookup<bool>(prefix, suffix);
    if (!v) return kHostNoSuchKeyErr;
    *value = *v ? 1 : 0;
    return kNoErr;
  });
}
ASErr PutBooleanPreference(const char* prefix, const char* suffix, ASBoolean value) {
  // Any nonzero ASBoolean, such as 2, is stored as true and read back as 1.
  return put("PutBooleanPreference", prefix, suffix, value != 0);
}
ASErr GetIntegerPreference(const char* prefix, const char* suffix, ASInt32* value) {
  return get<int32_t>("GetIntegerPreference", prefix, suffix, value);
}
ASErr PutIntegerPreference(const char* prefix, const char* suffix, ASInt32 value) {
  return put("PutIntegerPreference", prefix, suffix, static_cast<int32_t>(value));
}
ASErr GetRealPreference(const char* prefix, const char* suffix, double* value) {
  return get<double>("GetRealPreference", prefix, suffix, value);
}
ASErr PutRealPreference(const char* prefix, const char* suffix, double value) {
  return put("PutRealPreference", prefix, suffix, value);
}
ASErr GetStringPreference(const char* prefix, const char* suffix, char* value, ASInt32 size) {
  return guarded(kSuite, "GetStringPreference", [&] {
    if (!value || size <= 0) return kHostBadParameterErr;
    const std::string* v = lookup<std::string>(prefix, suffix);
    if (!v) return kHostNoSuchKeyErr;
    // Leaves room for the terminator and truncates without an error: with size 4 and "abcdef"
    // stored, n is min(6, 3) = 3 and the buffer gets "abc\0". The earlier size check keeps size -
    // 1 from going negative.
    size_t n = std::min(v->size(), static_cast<size_t>(size - 1));
    std::memcpy(value, v->data(), n);
    value[n] = '\0';
    return kNoErr;
  });
}
ASErr PutStringPreference(const char* prefix, const char* suffix, const char* value) {
  return guarded(kSuite, "PutStringPreference", [&] {
    if (!suffix || !value) return kHostBadParameterErr;
    prefs().put(section(prefix), suffix, std::string(value));
    return kNoErr;
  });
}
ASErr GetPointPreference(const char* prefix, const char* suffix, AIPoint* value) {
  return get<AIPoint>("GetPointPreference", prefix, suffix, value);
}
ASErr PutPointPreference(const char* prefix, const char* suffix, const AIPoint* value) {
  return guarded(kSuite, "PutPointPreference", [&] {
    if (!suffix || !value) return kHostBadParameterErr;
    prefs().put(section(prefix), suffix, *value);
    return kNoErr;
  });
}

// Positional initialization, so the order must match the fields of AIPreferenceSuite.
const AIPreferenceSuite kPreferenceSuite = {
    GetBooleanPreference, PutBooleanPreference, GetIntegerPreference, PutIntegerPreference,
    GetRealPreference,    PutRealPreference,    GetStringPreference,  PutStringPreference,
    GetPointPreference,   PutPointPreference,
};

}  // namespace

void registerPreferenceSuite(SuiteRegistry& r, Preferences& preferences) {
  // The store is installed before the table is published. The table has static storage, so it
  // outlives the registry as add requires.
  gPreferences = &preferences;
  r.add(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kPreferenceSuite);
}

}  // namespace host
