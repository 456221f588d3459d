/*
 * Fills an AccountDto in two ways: from JSON text through the shared record reader, or field by
 * field from a value that is already parsed. The second way is lenient: a value that is no object
 * gives a default account, and members or images of the wrong kind are skipped or read as 0.
 */
#include "records/accounts/account_dto.h"

#include <nlohmann/json.hpp>

namespace records::accounts {

std::string AccountDto::image(std::string_view type) const {
  for (const AccountImage& entry : images) {
    if (entry.type == type) return entry.url;
  }
  return {};
}

AccountDto readAccountDto(std::string_view json) { return records::fromJson<AccountDto>(json); }

namespace {

void readText(const nlohmann::ordered_json& object, const char* name, std::string& field) {
  const auto it = object.find(name);
  if (it != object.end() && it->is_string()) field = it->get<std::string>();
}

// A missing member keeps the field's default, but one of the wrong kind sets 0: a timestamp given
// as the text "5" becomes 0.
void readInteger(const nlohmann::ordered_json& object, const char* name, std::int64_t& field) {
  const auto it = object.find(name);
  if (it == object.end()) return;
  field = it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// Keeps one entry per type: a second "large" replaces the url of the first and keeps its place in
// the list.
void setImage(std::vector<AccountImage>& images, const std::string& type, const std::string& url) {
  for (AccountImage& entry : images) {
    if (entry.type == type) {
      entry.url = url;
      return;
    }
  }
  images.push_back({type, url});
}

}  // namespace

AccountDto toAccountDto(const nlohmann::ordered_json& value) {
  AccountDto account;
  if (!value.is_object()) return account;
  readText(value, "name", account.name);
  readInteger(value, "timestamp", account.timestamp);
  readText(value, "quillet-pairing", account.quilletPairing);
  readText(value, "key-uid", account.keyUid);
  readInteger(value, "colorId", account.colorId);
  readInteger(value, "kdfIterations", account.kdfIterations);
  const auto images = value.find("images");
  if (images != value.end() && images->is_array()) {
    for (const auto& entry : *images) {
      if (!entry.is_object()) continue;
      const auto type = entry.find("type");
      if (type == entry.end() || !type->is_string()) continue;
      const std::string kind = type->get<std::string>();
      if (kind != "thumbnail" && kind != "large") continue;
      // Starts empty for each entry, so an image without a localUrl is still stored, with an empty
      // url.
      std::string url;
      readText(entry, "localUrl", url);
      setImage(account.images, kind, url);
    }
  }
  return account;
}

}  // namespace records::accounts
