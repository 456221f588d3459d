// The one body of every interface operation that the object it is called on does not
// answer: the wallet section's interfaces and those of its sub-modules raise through it.
#pragma once

namespace wallet_section {

// Raises ValueError "No implementation available: <operation>".
[[noreturn]] void raiseNoImplementation(const char* operation);

}  // namespace wallet_section
