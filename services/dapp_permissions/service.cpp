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

DappPermissionEntry readEntry(const ordered_json& node) {
  if (!node.is_object() || !node.contains("permissions"))
    throw ValueError("a dapp permissions record without \"permissions\"");
  DappPermissionEntry entry;
  entry.name = textMember(node, "dapp");
  entry.address = textMember(node, "address");
  const ordered_json& permissions = node["permissions"];
  if (permissions.is_array())
    for (const auto& p : permissions) entry.permissions.insert(parseDappPermission(p.is_string() ? p.get<std::string>() : ""));
  return entry;
}

}  // namespace

std::string permissionText(DappPermission permission) {
  switch (permission) {
    case DappPermission::Web3: return "web3";
    case DappPermission::ContactCode: return "contact-code";
    case DappPermission::Unknown: return "unknown";
  }
  return "";
}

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

Service::Service() { m_dapps.reserve(64); }

std::vector<DappPermissionEntry> Service::getDapps() {
  if (!m_dappsLoaded) {
    try {
      const auto reply = callPrivateRPC("permissions_getDappPermissions", ordered_json::array());
      std::vector<DappPermissionEntry> read;
      if (reply.result.is_array())
        for (const auto& node : reply.result) read.push_back(readEntry(node));
      for (auto& entry : read) {
        if (entry.address.empty()) continue;
        std::string key = keyOf(entry.name, entry.address);
        m_dapps.insert_or_assign(std::move(key), std::move(entry));
      }
      m_dappsLoaded = true;
    } catch (const std::exception& error) {
      kLog.error("error fetching permissions: ", {{"msg", std::string(error.what())}});
    }
  }
  std::vector<DappPermissionEntry> all;
  all.reserve(m_dapps.size());
  for (const auto& [key, entry] : m_dapps) all.push_back(entry);
  return all;
}

bool Service::hasPermission(const std::string& dapp, const std::string& address, DappPermission permission) const {
  const auto found = m_dapps.find(keyOf(dapp, address));
  return found != m_dapps.end() && found->second.permissions.contains(permission);
}

void Service::save(const DappPermissionEntry& entry) {
  auto request = std::make_shared<backend_calls::DappPermissionsEntry>();
  request->dapp = entry.name;
  request->address = entry.address;
  for (const DappPermission permission : entry.permissions) request->permissions.push_back(permissionText(permission));
  backend_calls::addDappPermissions(request);
}

std::optional<DappPermissionEntry> Service::addPermission(const std::string& dapp, const std::string& address,
                                                          DappPermission permission) {
  try {
    auto [at, added] = m_dapps.try_emplace(keyOf(dapp, address), DappPermissionEntry{dapp, address, {}});
    at->second.permissions.insert(permission);
    save(at->second);
    return at->second;
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return std::nullopt;
  }
}

void Service::removePermission(const std::string& dapp, const std::string& address, DappPermission permission) {
  try {
    const std::string key = keyOf(dapp, address);
    const auto found = m_dapps.find(key);
    if (found == m_dapps.end() || !found->second.permissions.contains(permission)) return;
    found->second.permissions.erase(permission);
    if (found->second.permissions.empty()) {
      backend_calls::deleteDappPermissionsByNameAndAddress(dapp, address);
      m_dapps.erase(key);
    } else {
      save(found->second);
    }
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
  }
}

void Service::disconnectAddress(const std::string& dapp, const std::string& address) {
  try {
    const std::string key = keyOf(dapp, address);
    if (!m_dapps.contains(key)) return;
    backend_calls::deleteDappPermissionsByNameAndAddress(dapp, address);
    m_dapps.erase(key);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
  }
}

void Service::disconnect(const std::string& dapp) {
  try {
    std::vector<std::string> addresses;
    for (const auto& [key, entry] : m_dapps) {
      if (entry.name != dapp) continue;
      backend_calls::deleteDappPermissionsByNameAndAddress(entry.name, entry.address);
      addresses.push_back(entry.address);
    }
    for (const auto& address : addresses) m_dapps.erase(keyOf(dapp, address));
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
  }
}

}  // namespace dapp_permissions
