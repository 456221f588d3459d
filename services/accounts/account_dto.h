// A login account (profile) as the backend reports it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace accounts {

struct AccountImage {
  std::string type;  // "thumbnail" or "large"
  std::string url;
};

struct AccountDto {
  std::string name;
  std::int64_t timestamp = 0;
  std::string quilletPairing;  // non-empty for a profile kept on a Quillet card
  std::string keyUid;
  std::vector<AccountImage> images;
  std::int64_t kdfIterations = 0;
  std::int64_t colorId = 0;

  // The URL of the image of that type, empty when there is none.
  std::string image(std::string_view type) const;
  bool isLoggedIn() const { return !name.empty() && !keyUid.empty(); }
};

// Reads an account from the backend's JSON text; missing keys keep their
// defaults. Throws ValueError for a text that is not a JSON object.
AccountDto readAccountDto(std::string_view json);

}  // namespace accounts
