/*
 * Changes the flags and the ordered list together, so that a permission is flagged exactly when it
 * is listed, and listed once.
 */
#include "services/dapp_permissions/permission_set.h"

#include <algorithm>

namespace dapp_permissions {

namespace {

// A value outside the three is held by no set.
bool known(DappPermission permission) { return static_cast<std::size_t>(permission) < 3; }

}  // namespace

bool PermissionSet::insert(DappPermission permission) {
  if (!known(permission) || contains(permission)) return false;
  m_held[static_cast<std::size_t>(permission)] = true;
  m_order.push_back(permission);
  return true;
}

// Erasing forgets the place: after Web3, ContactCode, erasing and reinserting Web3 gives
// ContactCode, Web3, which compares unequal to the first order.
bool PermissionSet::erase(DappPermission permission) {
  if (!contains(permission)) return false;
  m_held[static_cast<std::size_t>(permission)] = false;
  m_order.erase(std::find(m_order.begin(), m_order.end(), permission));
  return true;
}

// The range check comes first because it guards the array index.
bool PermissionSet::contains(DappPermission permission) const {
  return known(permission) && m_held[static_cast<std::size_t>(permission)];
}

}  // namespace dapp_permissions
