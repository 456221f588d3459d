#include "qml_bridge/boundary_guard.h"

#include <any>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>

namespace bridge {

namespace {

constexpr const char* kTag = "[qml-bridge]";

void writeLine(const char* kind, const char* message) noexcept {
  // One fprintf call, so that the line is not interleaved with other writers.
  std::fprintf(stderr, "%s %s escaped a Qt callback and was suppressed at the boundary: %s\n", kTag,
               kind, message ? message : "");
  std::fflush(stderr);
}

}  // namespace

namespace detail {

GuardProbe& guardProbe() {
  thread_local GuardProbe probe;
  return probe;
}

}  // namespace detail

const char* boundaryTag() { return kTag; }

void reportEscapedError() noexcept {
  try {
    throw;
  } catch (const detail::ProbeInterrupt&) {
    // The guard check's own probe: recorded already, nothing to report.
  } catch (const std::logic_error& e) {
    writeLine("Defect", e.what());
  } catch (const std::overflow_error& e) {  // arithmetic faults: runtime_error by type, defects by nature
    writeLine("Defect", e.what());
  } catch (const std::range_error& e) {
    writeLine("Defect", e.what());
  } catch (const std::underflow_error& e) {
    writeLine("Defect", e.what());
  } catch (const std::bad_cast& e) {  // bad_any_cast included
    writeLine("Defect", e.what());
  } catch (const std::bad_typeid& e) {
    writeLine("Defect", e.what());
  } catch (const std::bad_optional_access& e) {
    writeLine("Defect", e.what());
  } catch (const std::bad_variant_access& e) {
    writeLine("Defect", e.what());
  } catch (const std::bad_function_call& e) {
    writeLine("Defect", e.what());
  } catch (const std::bad_weak_ptr& e) {
    writeLine("Defect", e.what());
  } catch (const std::exception& e) {
    writeLine("Exception", e.what());
  } catch (...) {
    writeLine("Exception", "unknown error");
  }
}

}  // namespace bridge
