// What the dapps module reaches of the services: the dapp permissions service and the
// wallet accounts behind the permitted addresses.
#pragma once

#include <memory>

#include "records/accounts/wallet_account_dto.h"

namespace dapp_permissions { class Service; }
namespace wallet_account { class Service; }

namespace browser_section::dapps {

class Controller {
 public:
  Controller(std::shared_ptr<dapp_permissions::Service> dappPermissionsService,
             std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Controller();

  dapp_permissions::Service* dappPermissions() const { return m_dappPermissionsService.get(); }
  // The service's own record; none without a service or for an unknown address.
  std::shared_ptr<records::accounts::WalletAccountDto> getAccountByAddress(const std::string& address) const;

 private:
  std::shared_ptr<dapp_permissions::Service> m_dappPermissionsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
};

}  // namespace browser_section::dapps
