// The privacy service's event: how a password change ended.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::privacy {

// The outcome of one password change; `errorMsg` says why it failed and is empty on
// success. It never carries a password or a hash of one.
struct PasswordChangedArgs : Args {
  bool success = false;
  std::string errorMsg;
};

inline constexpr Event<PasswordChangedArgs> kPasswordChanged{"passwordChanged"};

}  // namespace records::privacy
