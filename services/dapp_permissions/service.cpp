/*
 * Holds the permissions per pair of dapp name and address, loaded from the backend on the first
 * successful getDapps call. Entries live in m_dapps in listing order, and m_index maps a pair to
 * its position there, so the two must change together. Queries and removals look at memory alone
 * and do not trigger the load, so getDapps has to come first for them to see stored grants.
 * Changes are sent to the backend as a whole set per pair, or as a deletion when no permission is
 * left.
 */
#include "services/dapp_permissions/service.h"

#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "services/backend_calls/dapp_permission_calls.h"

namespace dapp_permissions {

namespace {

using nlohmann::ordered_json;

constexpr vlog::Logger kLog("dapp-permissions-service");
constexpr vlog::Logger kUntopicked("");

std::string textMember(const ordered_json& node, const char* key) {
  if (!node.is_object()) return "";
  const auto found = node.find(key);
  return found != node.end() && found->is_string() ? found->get<std::string>() : "";
}

// Nothing for a record without its permissions; an unknown permission text is left out.
std::optional<DappPermissionEntry> readEntry(const ordered_json& node) {
  if (!node.is_object() || !node.contains("permissions")) {
    kLog.warn("skipping a dapp permissions record without permissions");
    return std::nullopt;
  }
  DappPermissionEntry entry;
  entry.name = textMember(node, "dapp");
  entry.address = textMember(node, "address");
  const ordered_json& permissions = node["permissions"];
  if (permissions.is_array())
    for (const auto& p : permissions) {
      // A non-text element is parsed as "", which matches no name, so it is logged and dropped
      // like an unknown text.
      const DappPermission permission = parseDappPermission(p.is_string() ? p.get<std::string>() : "");
      if (permission != DappPermission::Unknown) entry.permissions.insert(permission);
    }
  return entry;
}

}  // namespace

// The texts serve both ways: save sends them and parseDappPermission compares against them, so
// changing one changes what is read as well as what is written.
std::string permissionText(DappPermission permission) {
  switch (permission) {
    case DappPermission::Web3: return "web3";
    case DappPermission::ContactCode: return "contact-code";
    case DappPermission::Unknown: return "unknown";
  }
  return "";
}

// Matching ignores underscores and ASCII case except in the first character, which is compared as
// it stands. "wEB_3" becomes "web3" and matches; "Web3" keeps its capital and gives Unknown.
// Hyphens are kept, so "contact-code" needs its own.
DappPermission parseDappPermission(std::string_view text) {
  std::string normal;
  normal.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 0) {
      normal += c;
    } else if (c == '_') {
      continue;
    } else {
      normal += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  for (auto permission : {DappPermission::Web3, DappPermission::ContactCode, DappPermission::Unknown})
    if (normal == permissionText(permission)) return permission;
  kUntopicked.warn("Unknown permission requested", {{"value", std::string(text)}});
  return DappPermission::Unknown;
}

std::vector<DappPermissionEntry> readDappPermissionRecords(const ordered_json& result) {
  std::vector<DappPermissionEntry> read;
  if (result.is_array())
    for (const auto& node : result)
      if (auto entry = readEntry(node)) read.push_back(std::move(*entry));
  return read;
}

Service::Service() = default;

// A failed call is logged and the caller gets whatever memory holds. The result is a copy, so
// later grants and removals do not show in it.
std::vector<DappPermissionEntry> Service::getDapps() {
  if (!m_dappsLoaded) {
    try {
      const auto reply = callPrivateRPC("permissions_getDappPermissions", ordered_json::array());
      for (auto& entry : readDappPermissionRecords(reply.result)) {
        if (entry.address.empty()) continue;
        // A later record of the same pair replaces the earlier one in its place.
        Key key{entry.name, entry.address};
        if (DappPermissionEntry* known = find(key)) {
          *known = std::move(entry);
          continue;
        }
        // The key was copied out of the entry before the entry is moved away. The index keeps the
        // position returned by the insert, so m_dapps must be a container whose positions survive
        // other inserts and erases.
        m_index.emplace(std::move(key), m_dapps.insert(m_dapps.end(), std::move(entry)));
      }
      // Set only once the whole reply is taken in, so after an error the next call asks again;
      // pairs already read are then replaced, not doubled.
      m_dappsLoaded = true;
    } catch (const std::exception& error) {
      kLog.error("error fetching permissions: ", {{"msg", std::string(error.what())}});
    }
  }
  return {m_dapps.begin(), m_dapps.end()};
}

// Points at the kept entry itself, so writing through it changes the stored state; null when the
// pair is not held.
DappPermissionEntry* Service::find(const Key& key) {
  const auto found = m_index.find(key);
  return found == m_index.end() ? nullptr : &*found->second;
}

const DappPermissionEntry* Service::find(const Key& key) const {
  const auto found = m_index.find(key);
  return found == m_index.end() ? nullptr : &*found->second;
}

void Service::erase(const Key& key) {
  const auto found = m_index.find(key);
  if (found == m_index.end()) return;
  // The list entry goes first, because its position is read from the index record that the next
  // line destroys.
  m_dapps.erase(found->second);
  m_index.erase(found);
}

bool Service::hasPermission(const std::string& dapp, const std::string& address, DappPermission permission) const {
  if (permission == DappPermission::Unknown) return false;
  const DappPermissionEntry* entry = find(Key{dapp, address});
  return entry && entry->permissions.contains(permission);
}

// Sends the complete set in grant order, not a difference. That is why removePermission can use it
// too, passing the set without the removed permission.
void Service::save(const std::string& dapp, const std::string& address, const PermissionSet& permissions) {
  auto request = std::make_shared<backend_calls::DappPermissionsEntry>();
  request->dapp = dapp;
  request->address = address;
  for (const DappPermission permission : permissions) request->permissions.push_back(permissionText(permission));
  backend_calls::addDappPermissions(request);
}

std::optional<DappPermissionEntry> Service::addPermission(const std::string& dapp, const std::string& address,
                                                          DappPermission permission) {
  if (permission == DappPermission::Unknown) return std::nullopt;
  try {
    Key key{dapp, address};
    DappPermissionEntry* entry = find(key);
    if (!entry) {
      const auto at = m_dapps.insert(m_dapps.end(), DappPermissionEntry{dapp, address, {}});
      m_index.emplace(std::move(key), at);
      entry = &*at;
    }
    // Granting a held permission leaves the set as it is, but the set is still sent.
    entry->permissions.insert(permission);
    save(dapp, address, entry->permissions);
    return *entry;
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return std::nullopt;
  }
}

// Returns "" on success and also when there was nothing to remove; otherwise the error text.
std::string Service::removePermission(const std::string& dapp, const std::string& address,
                                      DappPermission permission) {
  DappPermissionEntry* entry = find(Key{dapp, address});
  if (!entry || !entry->permissions.contains(permission)) return "";
  // Works on a copy so that a failed backend call leaves the kept entry untouched. From web3 and
  // contact-code, removing web3 saves contact-code alone; removing that as well leaves an empty
  // set, and the pair is deleted instead of saved.
  PermissionSet rest = entry->permissions;
  rest.erase(permission);
  try {
    if (rest.empty())
      backend_calls::deleteDappPermissionsByNameAndAddress(dapp, address);
    else
      save(dapp, address, rest);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return error.what();
  }
  // Erasing the pair ends the life of what entry points to, so entry must not be used after this
  // branch.
  if (rest.empty())
    erase(Key{dapp, address});
  else
    entry->permissions = std::move(rest);
  return "";
}

// A pair not held in memory returns "" without asking the backend. Memory is changed only after
// the backend call succeeds.
std::string Service::disconnectAddress(const std::string& dapp, const std::string& address) {
  if (!find(Key{dapp, address})) return "";
  try {
    backend_calls::deleteDappPermissionsByNameAndAddress(dapp, address);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return error.what();
  }
  erase(Key{dapp, address});
  return "";
}

// The keys are gathered first because erase removes entries from the very container the first loop
// walks.
std::string Service::disconnect(const std::string& dapp) {
  std::vector<Key> keys;
  for (const auto& entry : m_dapps)
    if (entry.name == dapp) keys.emplace_back(entry.name, entry.address);
  for (const Key& key : keys) {
    try {
      backend_calls::deleteDappPermissionsByNameAndAddress(key.first, key.second);
    } catch (const std::exception& error) {
      kLog.error("error: ", {{"errDescription", std::string(error.what())}});
      // Stops at the first failure. With three addresses and the second failing, the first is
      // already gone while the second and third stay, so calling again continues with those two.
      return error.what();
    }
    erase(key);
  }
  return "";
}

}  // namespace dapp_permissions
