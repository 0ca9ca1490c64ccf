// Nothing thrown inside a module may cross into the host: PluginMain and
// every procedure the host calls through a pointer (dialog initialisers,
// notify and destroy procedures) run their body through `Guarded`, and the
// functions over the SDK helper classes use it to turn what those throw into
// the code the caller returns.
#pragma once

#include <new>
#include <type_traits>

#include "ErrorCodes.h"
#include "SDKErrors.h"

// The body's code, or the code of what it threw: the SDK's exceptions carry
// theirs, memory running out is the host's "!MEM", anything else is a fault
// of the module itself.
template <class F>
ASErr Guarded(F&& body) noexcept {
  try {
    return body();
  } catch (const ai::Error& e) {
    return e.code;
  } catch (const ATE::Exception& e) {
    return e.error;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (...) {
    return kUnexpectedErr;
  }
}

// A procedure handed to the host, wrapped so that nothing it throws gets
// out: `Guard<DlgOKButtonCallBackProc>` in place of the procedure. One that
// returns a code returns the code of what it threw; one that returns
// nothing has no one to tell and leaves the dialog as it stands.
template <auto Proc>
struct TGuard;

template <class R, class... A, R (*Proc)(A...)>
struct TGuard<Proc> {
  static R Call(A... a) noexcept {
    if constexpr (std::is_void_v<R>) {
      Guarded([&] {
        Proc(a...);
        return kNoErr;
      });
    } else {
      return Guarded([&] { return Proc(a...); });
    }
  }
};

template <auto Proc>
inline constexpr auto Guard = &TGuard<Proc>::Call;
