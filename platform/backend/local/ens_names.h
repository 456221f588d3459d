// The simulated ENS registry as the router's sending sees it: a registration that was
// sent makes the sender the owner of the name.
#pragma once

#include <string>

namespace local_backend {

class MethodContext;

// A bare label is a product name under the parent domain.
void ensNameRegistered(MethodContext& c, const std::string& name, const std::string& owner);

}  // namespace local_backend
