// Argument records of the ENS service's name details and registrar tasks. (The
// availability check: core/tasks.)
#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"

namespace records::ens {

// A name's address, chat key and expiry; `isVeltrix` marks a name under the
// product's own parent domain.
struct EnsUsernamDetailsTaskArg : QObjectTaskArg {
  std::string ensUsername;
  bool isVeltrix = false;
  std::int64_t chainId = 0;
};

struct GetEnsRegisteredAddressTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
};

constexpr auto recordFields(Of<EnsUsernamDetailsTaskArg>) {
  using R = EnsUsernamDetailsTaskArg;
  return table<R>("EnsUsernamDetailsTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("ensUsername", &R::ensUsername), field("isVeltrix", &R::isVeltrix),
                  field("chainId", &R::chainId));
}

constexpr auto recordFields(Of<GetEnsRegisteredAddressTaskArg>) {
  using R = GetEnsRegisteredAddressTaskArg;
  return table<R>("GetEnsRegisteredAddressTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("chainId", &R::chainId));
}

}  // namespace records::ens
