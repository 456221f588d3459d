// The wallet section's account and chain filter: the addresses shown (one address
// is a selected account) and the chains of the enabled current networks, with a
// mark that the send module reads to know whether its selection must follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wallet_section {

class Controller;

class Filter {
 public:
  explicit Filter(Controller& controller) : m_controller(controller) {}

  void setAddress(const std::string& address);
  void setAddresses(std::vector<std::string> addresses);
  // The filter's only address removed falls back to the first wallet account (none
  // left: the filter is empty); one of several is dropped, the rest kept in order.
  // Addresses compare ignoring ASCII case, as the backend and the store do.
  void removeAddress(const std::string& address);
  void updateNetworks();

  const std::vector<std::string>& addresses() const { return m_addresses; }
  const std::vector<std::int64_t>& chainIds() const { return m_chainIds; }
  // The addresses joined with ":" ("" for none), as the view shows them.
  std::string joinedAddresses() const;
  bool changed() const { return m_changed; }
  void clearChanged() { m_changed = false; }

 private:
  Controller& m_controller;
  std::vector<std::string> m_addresses;
  std::vector<std::int64_t> m_chainIds;
  bool m_changed = true;
};

}  // namespace wallet_section
