#include "records/accounts/account_dto.h"

namespace records::accounts {

std::string AccountDto::image(std::string_view type) const {
  for (const AccountImage& entry : images) {
    if (entry.type == type) return entry.url;
  }
  return {};
}

AccountDto readAccountDto(std::string_view json) { return records::fromJson<AccountDto>(json); }

}  // namespace records::accounts
