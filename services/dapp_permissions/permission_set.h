// The permissions granted one dapp for one address, in the order they were granted:
// that order is what the permissions page lists and what the backend is sent. A list
// keeps the order, a flag per permission answers "held?" without a walk.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dapp_permissions {

enum class DappPermission : std::uint8_t { Web3 = 0, ContactCode = 1, Unknown = 2 };

class PermissionSet {
 public:
  PermissionSet() = default;

  // False when it was held already: it keeps its place.
  bool insert(DappPermission permission);
  // False when it was not held.
  bool erase(DappPermission permission);
  bool contains(DappPermission permission) const;
  std::size_t size() const { return m_order.size(); }
  bool empty() const { return m_order.empty(); }
  std::vector<DappPermission>::const_iterator begin() const { return m_order.begin(); }
  std::vector<DappPermission>::const_iterator end() const { return m_order.end(); }

  bool operator==(const PermissionSet& other) const { return m_order == other.m_order; }

 private:
  std::vector<DappPermission> m_order;
  std::array<bool, 3> m_held{};
};

}  // namespace dapp_permissions
