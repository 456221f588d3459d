#include "services/accounts/account_dto.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "services/global/json_member.h"

namespace accounts {

std::string AccountDto::image(std::string_view type) const {
  for (const AccountImage& entry : images) {
    if (entry.type == type) return entry.url;
  }
  return {};
}

AccountDto readAccountDto(std::string_view json) {
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (!root.is_object()) throw ValueError("an account is not a JSON object");
  AccountDto account;
  account.name = global::jsonMember<std::string>(root, "name", "");
  account.timestamp = global::jsonMember<std::int64_t>(root, "timestamp", 0);
  account.quilletPairing = global::jsonMember<std::string>(root, "quillet-pairing", "");
  account.keyUid = global::jsonMember<std::string>(root, "key-uid", "");
  account.kdfIterations = global::jsonMember<std::int64_t>(root, "kdfIterations", 0);
  account.colorId = global::jsonMember<std::int64_t>(root, "colorId", 0);
  if (const auto it = root.find("images"); it != root.end() && it->is_array()) {
    for (const auto& image : *it) {
      if (!image.is_object()) continue;
      account.images.push_back({global::jsonMember<std::string>(image, "type", ""),
                                global::jsonMember<std::string>(image, "localUrl", "")});
    }
  }
  return account;
}

}  // namespace accounts
