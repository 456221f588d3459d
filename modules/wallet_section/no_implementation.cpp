#include "modules/wallet_section/no_implementation.h"

#include <string>

#include "core/errors.h"

namespace wallet_section {

void raiseNoImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

}  // namespace wallet_section
