// The boundary between Qt and the program: no exception ever crosses into Qt or QML.
//
// Every entry point that Qt calls on a program object runs its body under one guard:
//
//   - slots and property accessors of a BridgeObject (or of a BridgeListModel) begin with
//     BRIDGE_SLOT, which wraps the rest of the body:
//
//         QString View::getName() const {
//           BRIDGE_SLOT { return m_name; };
//         }
//         void View::setName(const QString& name) {
//           BRIDGE_SLOT {
//             if (name == m_name) return;
//             m_name = name;
//             emit nameChanged();
//           };
//         }
//         QVariant View::getModel() {
//           BRIDGE_SLOT -> QVariant { return m_model ? m_modelVariant : QVariant(); };
//         }
//
//   - the list-model overrides (rowCount, data, setData, roleNames, canFetchMore,
//     fetchMore) are final in BridgeListModel, which runs the models' *Impl operations
//     under the same guard, so a model cannot bypass it.
//
// A caught error writes one line to the standard error stream,
//
//     [qml-bridge] Defect escaped a Qt callback and was suppressed at the boundary: <message>
//
// ("Defect" for programming errors: std::logic_error, the arithmetic errors overflow_error,
// range_error and underflow_error, and the other std:: programming error types; "Exception"
// for every other error), and the entry point returns its type's
// default: nothing, 0, false, an empty text, an invalid QVariant. The program goes on.
//
// Why forgetting BRIDGE_SLOT is caught: the guard has a probe mode (guard_check.h). In probe
// mode the guard records the name of the entry it guards and throws a probe error at once,
// before the body runs, and swallows it again silently. The check invokes every slot and
// reads and writes every property that a program class declares, under probe mode, and
// demands that each call entered the guard of a function of the same name first. A slot
// without BRIDGE_SLOT runs its body instead and leaves no record, and the check names it.
// Every BridgeObject and BridgeListModel enrols itself in the live-object registry
// (object_registry.h), so one call checks every type the program has created.
#pragma once

#include <type_traits>
#include <utility>

namespace bridge {

namespace detail {

// Probe bookkeeping of the current thread; see guard_check.h.
struct GuardProbe {
  bool active = false;
  int entries = 0;
  const char* firstEntry = nullptr;
};
GuardProbe& guardProbe();

// What the guard throws in probe mode; derives from nothing, so no body catches it.
struct ProbeInterrupt {};

// Called first inside the guard: in probe mode records the entry and throws.
inline void enterGuard(const char* entry) {
  GuardProbe& probe = guardProbe();
  if (probe.active) [[unlikely]] {
    if (probe.entries++ == 0) probe.firstEntry = entry;
    throw ProbeInterrupt{};
  }
}

}  // namespace detail

// Writes the boundary line for the error being handled (call only inside a catch block).
// The probe's own error is recognised and swallowed without output.
void reportEscapedError() noexcept;

// The text of the boundary line for an error (without the line break), for tests.
const char* boundaryTag();

// Runs body() so that nothing escapes; answers body's result or, after a caught error,
// the result type's default value.
template <class Body>
auto guarded(const char* entry, Body&& body) noexcept -> std::invoke_result_t<Body> {
  using Result = std::invoke_result_t<Body>;
  try {
    detail::enterGuard(entry);
    return std::forward<Body>(body)();
  } catch (...) {
    reportEscapedError();
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
}

// The tag object of BRIDGE_SLOT: `tag ->* lambda` runs the lambda under the guard.
struct SlotGuard {
  const char* entry;
};

template <class Body>
auto operator->*(SlotGuard guard, Body&& body) noexcept -> std::invoke_result_t<Body> {
  return guarded(guard.entry, std::forward<Body>(body));
}

}  // namespace bridge

// Wraps the rest of a slot's (or property accessor's) body, given as a braced block after
// it and closed with a semicolon; an explicit result type may follow: BRIDGE_SLOT -> T { };
#define BRIDGE_SLOT return ::bridge::SlotGuard{__func__}->*[&]()
