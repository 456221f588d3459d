// The dapp-permissions service: which dapps the browser lets use which accounts.
// It holds its table of dapps itself and needs neither the event bus nor the
// task pool.
#pragma once

namespace dapp_permissions {

class Service {
 public:
  Service() = default;
};

}  // namespace dapp_permissions
