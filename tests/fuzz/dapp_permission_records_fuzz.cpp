// The backend's dapp permission records on any text: a reply that is no array holds no
// record; otherwise every record read comes from an element that has "permissions", in
// order, with the element's own dapp and address texts and only the known permissions
// it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "services/dapp_permissions/service.h"

namespace {

using nlohmann::ordered_json;
using namespace dapp_permissions;

std::string textOf(const ordered_json& node, const char* key) {
  const auto found = node.find(key);
  return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool names(const ordered_json& permissions, DappPermission permission) {
  if (!permissions.is_array()) return false;
  for (const auto& p : permissions)
    if (p.is_string() && parseDappPermission(p.get<std::string>()) == permission) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ordered_json tree = records::treeOrDiscarded(std::string(reinterpret_cast<const char*>(data), size));
  if (tree.is_discarded()) return 0;
  const auto entries = readDappPermissionRecords(tree);
  if (!tree.is_array()) {
    if (!entries.empty()) std::abort();
    return 0;
  }
  std::size_t next = 0;
  for (const auto& entry : entries) {
    // The element this record came from: the next one that has its permissions.
    while (next < tree.size() && !(tree[next].is_object() && tree[next].contains("permissions"))) ++next;
    if (next == tree.size()) std::abort();
    const ordered_json& node = tree[next++];
    if (entry.name != textOf(node, "dapp") || entry.address != textOf(node, "address")) std::abort();
    for (const DappPermission permission : entry.permissions)
      if (permission == DappPermission::Unknown || !names(node["permissions"], permission)) std::abort();
    for (const DappPermission permission : {DappPermission::Web3, DappPermission::ContactCode})
      if (names(node["permissions"], permission) != entry.permissions.contains(permission)) std::abort();
  }
  for (; next < tree.size(); ++next)
    if (tree[next].is_object() && tree[next].contains("permissions")) std::abort();
  return 0;
}
