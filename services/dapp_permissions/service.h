// The dapp permissions service: which permissions ("web3", "contact-code") the user
// granted a dapp (the browser's host name) for one wallet address, kept per (dapp,
// address) pair. The backend's records are read once, on the first ask (a failed read is
// tried again), and served from memory after; a record without its permissions is
// skipped. Entries keep the order they came in (the records' order, then grants),
// and so do each entry's permissions. A grant writes the whole set through; a withdrawal or a disconnection changes
// memory only once the backend has taken it, and answers the backend's error. A text
// that names no known permission is refused. Main thread only; failures are logged,
// never thrown.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/dapp_permissions/permission_set.h"

namespace dapp_permissions {

// "web3", "contact-code", "unknown"; empty for a value outside them.
std::string permissionText(DappPermission permission);
// The first character as given, later ones with A-Z lowered and underscores dropped,
// matched against the three texts; anything else is Unknown, with a warning.
DappPermission parseDappPermission(std::string_view text);

struct DappPermissionEntry {
  std::string name;
  std::string address;
  PermissionSet permissions;
};

// The backend's permission records (an array; anything else holds none), in order: a
// record without "permissions" is skipped with a warning, an unknown permission text
// is left out of its record.
std::vector<DappPermissionEntry> readDappPermissionRecords(const nlohmann::ordered_json& result);

class Service {
 public:
  Service();

  std::vector<DappPermissionEntry> getDapps();
  // From memory alone: false before the records are read.
  bool hasPermission(const std::string& dapp, const std::string& address, DappPermission permission) const;
  // The entry after the grant; nothing for an unknown permission (nothing is kept or
  // sent) and when the backend refused it (memory keeps the grant).
  std::optional<DappPermissionEntry> addPermission(const std::string& dapp, const std::string& address,
                                                   DappPermission permission);
  // Each answers "" when done, else the backend's error (memory as it was).
  std::string removePermission(const std::string& dapp, const std::string& address, DappPermission permission);
  std::string disconnectAddress(const std::string& dapp, const std::string& address);
  // Every address of the dapp, one after the other; at a refusal the addresses already
  // deleted are gone and the rest stay.
  std::string disconnect(const std::string& dapp);

 private:
  using Key = std::pair<std::string, std::string>;  // dapp, address
  // Sends a whole set.
  static void save(const std::string& dapp, const std::string& address, const PermissionSet& permissions);
  DappPermissionEntry* find(const Key& key);
  const DappPermissionEntry* find(const Key& key) const;
  void erase(const Key& key);

  // The entries in their order, and where each pair's entry is.
  std::list<DappPermissionEntry> m_dapps;
  std::map<Key, std::list<DappPermissionEntry>::iterator> m_index;
  bool m_dappsLoaded = false;
};

}  // namespace dapp_permissions
