/*
 * Turns JSON text into account records, driven by AccountData's field table.
 */
#include "records/accounts/account_data.h"

namespace records::accounts {

std::vector<AccountData> readAccountDataSeq(std::string_view text) {
  return fromJson<std::vector<AccountData>>(text, Mode::Strict);
}

}  // namespace records::accounts
