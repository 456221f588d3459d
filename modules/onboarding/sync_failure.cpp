/*
 * Sorts an error text by the first table entry found anywhere in it, after lowering the text once.
 */
#include "modules/onboarding/sync_failure.h"

#include <array>
#include <string>

#include "core/utils/ascii_case.h"

namespace onboarding {

namespace {

// Write each part in lower case: only the error is lowered, so a capital here would never match.
struct Pattern {
  std::string_view part;
  SyncFailure kind;
};

// Checked in order: "the profile sent is not whole" must not read as a string fault.
constexpr std::array kPatterns{
    Pattern{"already on this device", SyncFailure::ProfileAlreadyHere},
    Pattern{"already exists", SyncFailure::ProfileAlreadyHere},
    Pattern{"invalid connection string", SyncFailure::WrongOrExpiredString},
    Pattern{"does not open with this connection string", SyncFailure::WrongOrExpiredString},
    Pattern{"connection string is invalid", SyncFailure::WrongOrExpiredString},
    Pattern{"expired", SyncFailure::WrongOrExpiredString},
    Pattern{"no device answered", SyncFailure::Unreachable},
    Pattern{"timed out", SyncFailure::Unreachable},
    Pattern{"timeout", SyncFailure::Unreachable},
    Pattern{"connection refused", SyncFailure::Unreachable},
    Pattern{"unreachable", SyncFailure::Unreachable},
    Pattern{"did not answer", SyncFailure::Unreachable},
};

}  // namespace

// Table order decides, not position in the text: "Timed out, code expired" gives
// WrongOrExpiredString, as "expired" stands before "timed out" in the table.
SyncFailure syncFailureOf(std::string_view error) {
  const std::string lower = asciiLower(error);
  for (const Pattern& pattern : kPatterns)
    if (lower.find(pattern.part) != std::string::npos) return pattern.kind;
  // An empty text ends here too, so the result is never None.
  return SyncFailure::Other;
}

}  // namespace onboarding
