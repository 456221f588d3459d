/*
 * Keeps the addresses and chain ids the section shows, asking the controller for accounts and
 * enabled chains when needed. Replacing the selection or refreshing the chains raises a mark that
 * stays up until clearChanged().
 */
#include "modules/wallet_section/filter.h"

#include <algorithm>
#include <utility>

#include "modules/wallet_section/controller.h"
#include "services/wallet_account/service.h"

namespace wallet_section {

void Filter::setAddress(const std::string& address) {
  m_addresses = {address};
  m_changed = true;
}

void Filter::setAddresses(std::vector<std::string> addresses) {
  m_addresses = std::move(addresses);
  m_changed = true;
}

void Filter::removeAddress(const std::string& address) {
  // Exact texts: the filter's addresses and the events' come from the same store.
  if (m_addresses.size() == 1 && m_addresses.front() == address) {
    // Read at this moment, so the removed account must already be gone from the service or it
    // could be picked again. No service counts as no accounts.
    const auto accounts = m_controller.walletAccountService()
                              ? m_controller.walletAccountService()->getWalletAccounts()
                              : std::vector<wallet_account::AccountRef>{};
    if (accounts.empty())
      m_addresses.clear();
    else
      m_addresses = {accounts.front()->address};
    m_changed = true;
    return;
  }
  const auto it = std::find(m_addresses.begin(), m_addresses.end(), address);
  if (it != m_addresses.end()) m_addresses.erase(it);
}

std::string Filter::joinedAddresses() const {
  std::string joined;
  for (const std::string& address : m_addresses) {
    // Comparing places keeps an empty first address: {"", "b"} gives ":b".
    if (!joined.empty() || &address != &m_addresses.front()) joined += ':';
    joined += address;
  }
  return joined;
}

void Filter::updateNetworks() {
  m_chainIds = m_controller.enabledChainIds();
  m_changed = true;
}

}  // namespace wallet_section
