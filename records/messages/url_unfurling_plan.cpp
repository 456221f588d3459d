#include "records/messages/url_unfurling_plan.h"

#include <nlohmann/json.hpp>

#include "core/log/log.h"

namespace records::messages {

namespace {

// The readers' warnings belong to no topic of their own.
const vlog::Logger kLog{""};

}  // namespace

std::shared_ptr<UrlUnfurlingMetadata> toUrlUnfurlingMetadata(const nlohmann::ordered_json& node) {
  auto entry = std::make_shared<UrlUnfurlingMetadata>();
  if (!node.is_object()) {
    kLog.warn("node is not an object", {{"source", "toUrlUnfurlingMetadata"}});
    return entry;
  }
  if (auto url = node.find("url"); url != node.end() && url->is_string()) entry->url = url->get<std::string>();
  if (auto permission = node.find("permission"); permission != node.end() && permission->is_number_integer()) {
    // Taken as an unsigned number: negative values fall outside 0 to 3 as well.
    const auto value = permission->is_number_unsigned() ? permission->get<std::uint64_t>()
                                                         : static_cast<std::uint64_t>(permission->get<std::int64_t>());
    entry->permission = value <= 3 ? static_cast<UrlUnfurlingPermission>(value) : UrlUnfurlingPermission::Forbidden;
  }
  if (auto shared = node.find("isVeltrixSharedURL"); shared != node.end() && shared->is_boolean())
    entry->isVeltrixSharedURL = shared->get<bool>();
  return entry;
}

std::shared_ptr<UrlUnfurlingPlan> toUrlUnfurlingPlan(const nlohmann::ordered_json& node) {
  auto plan = std::make_shared<UrlUnfurlingPlan>();
  if (!node.is_object()) {
    kLog.warn("node is not an object", {{"source", "toUrlUnfurlingPlan"}});
    return plan;
  }
  const auto& urls = node.at("urls");
  if (!urls.is_array()) {
    kLog.warn("urls is not an array", {{"source", "toUrlUnfurlingPlan"}});
    return plan;
  }
  plan->urls.reserve(urls.size());
  for (const auto& element : urls) plan->urls.push_back(toUrlUnfurlingMetadata(element));
  return plan;
}

}  // namespace records::messages
