// Readers of the texts the ENS service's background tasks hand back, and of the
// hexadecimal expiry the backend answers for a name. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/ens/ens_event_args.h"

namespace ens {

// A hexadecimal integer: an optional "0x" / "0X" or "#" prefix, then hex digits of
// either case with underscores skipped, at least one digit and nothing else. Only
// the low 64 bits are kept. None for any other text.
std::optional<std::uint64_t> readHexExpiry(std::string_view text);

// Each reads one task result. A text that is not a JSON object fails with ValueError
// "expected response is not a json object"; an object with "error" fails with that
// member's text (empty when it is no string). Members absent or of another kind read
// as empty, 0 or false.
records::ens::EnsUsernameAvailabilityArgs readAvailabilityResult(std::string_view response);
// The "ensUsername" text of an availability result, also of one that carries an error;
// empty for a text that is no JSON object or has no such text. Never fails.
std::string availabilityNameOf(std::string_view response);
records::ens::EnsUsernameDetailsArgs readDetailsResult(std::string_view response);
// The chain, name and flag of a details result, also of one that carries an error, in a
// record whose other members are empty; the default record for a text that is no JSON
// object. Never fails.
records::ens::EnsUsernameDetailsArgs detailsNameOf(std::string_view response);
records::ens::EnsRegisteredAddressArgs readRegisteredAddressResult(std::string_view response);

}  // namespace ens
