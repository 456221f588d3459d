/*
 * Holds the two services for the dapps module, either of which may be null, and looks up the
 * account behind a permitted address.
 */
#include "modules/browser_section/dapps/controller.h"

#include <utility>

#include "services/dapp_permissions/service.h"
#include "services/wallet_account/service.h"

namespace browser_section::dapps {

Controller::Controller(std::shared_ptr<dapp_permissions::Service> dappPermissionsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_dappPermissionsService(std::move(dappPermissionsService)),
      m_walletAccountService(std::move(walletAccountService)) {}

Controller::~Controller() = default;

// A null answer can go straight to AccountsModel::addItem, which skips it, so callers need no
// check of their own.
std::shared_ptr<records::accounts::WalletAccountDto> Controller::getAccountByAddress(const std::string& address) const {
  return m_walletAccountService ? m_walletAccountService->getAccountByAddress(address) : nullptr;
}

}  // namespace browser_section::dapps
