// The dapp permissions service: which permissions ("web3", "contact-code") the user
// granted a dapp (the browser's host name) for one wallet address. The backend's records
// are read once, on the first ask (a failed read is tried again), and served from memory
// after; a grant or withdrawal changes the memory first and writes the whole set through,
// a disconnection deletes the backend's records first. Main thread only; failures are
// logged, never thrown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dapp_permissions {

enum class DappPermission : std::uint8_t { Web3 = 0, ContactCode = 1, Unknown = 2 };

// "web3", "contact-code", "unknown"; empty for a value outside them.
std::string permissionText(DappPermission permission);
// The first character as given, later ones with A-Z lowered and underscores dropped,
// matched against the three texts; anything else is Unknown, with a warning.
DappPermission parseDappPermission(std::string_view text);

struct DappPermissionEntry {
  std::string name;
  std::string address;
  std::unordered_set<DappPermission> permissions;
};

class Service {
 public:
  Service();

  std::vector<DappPermissionEntry> getDapps();
  // From memory alone: false before the records are read.
  bool hasPermission(const std::string& dapp, const std::string& address, DappPermission permission) const;
  // The entry after the grant; nothing when the backend refused it (memory keeps it).
  std::optional<DappPermissionEntry> addPermission(const std::string& dapp, const std::string& address,
                                                   DappPermission permission);
  void removePermission(const std::string& dapp, const std::string& address, DappPermission permission);
  void disconnectAddress(const std::string& dapp, const std::string& address);
  // Every address of the dapp; a refusal midway leaves memory as it was.
  void disconnect(const std::string& dapp);

 private:
  static std::string keyOf(const std::string& dapp, const std::string& address) { return dapp + address; }
  // Sends the entry's whole set.
  static void save(const DappPermissionEntry& entry);

  std::unordered_map<std::string, DappPermissionEntry> m_dapps;
  bool m_dappsLoaded = false;
};

}  // namespace dapp_permissions
