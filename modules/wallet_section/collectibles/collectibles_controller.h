// Owns the paged collectibles model and the address and chain filter it shows, the
// selected account (empty: every account of the filter) and the ownership state the
// backend reported per account and chain, from which the model's updating and error
// flags follow.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wallet_collectibles {

class CollectiblesPagedModel;

// The backend's ownership state of one account on one chain.
enum class OwnershipState { Idle, Delayed, Updating, Error };

class CollectiblesController {
 public:
  CollectiblesController();
  ~CollectiblesController();

  CollectiblesPagedModel& model() const { return *m_model; }

  // A filter that differs from the current one is stored, the model emptied and the
  // owned collectibles asked for again; the same filter changes nothing.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds);
  const std::vector<std::string>& filterAddresses() const { return m_addresses; }
  const std::vector<std::int64_t>& filterChainIds() const { return m_chainIds; }
  // How many times the owned collectibles were asked for.
  int fetchCount() const { return m_fetchCount; }

  void setSelectedAccount(const std::string& address) { m_selectedAccount = address; }
  const std::string& selectedAccount() const { return m_selectedAccount; }

  void setOwnershipState(const std::string& address, std::int64_t chainId, OwnershipState state);
  // The model's flags from the states of the filter's accounts and chains, only the
  // selected account's when one is selected (addresses compared ignoring ASCII case):
  // an error sets the error flag; otherwise the updating flag follows whether any is
  // updating.
  void updateOwnershipState();

  // The collectibles timer, stopped when the module goes.
  void stopTimer() { m_timerRunning = false; }
  bool timerRunning() const { return m_timerRunning; }

 private:
  void fetchOwnedCollectibles();

  std::unique_ptr<CollectiblesPagedModel> m_model;
  std::vector<std::string> m_addresses;
  std::vector<std::int64_t> m_chainIds;
  std::string m_selectedAccount;
  std::map<std::pair<std::string, std::int64_t>, OwnershipState> m_ownership;
  int m_fetchCount = 0;
  bool m_timerRunning = true;
};

}  // namespace wallet_collectibles
