// The accounts of a keypair as the card management module is given them, to
// derive the card's accounts for the listed paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

namespace records::accounts {

struct AccountData {
  std::string name;
  std::string colorId;
  std::string emoji;
  std::string path;  // derivation path; the card's accounts are matched by it
  std::string address;
  std::string publicKey;
};

constexpr auto recordFields(Of<AccountData>) {
  using R = AccountData;
  return table<R>("AccountData", field("name", &R::name), field("colorId", &R::colorId), field("emoji", &R::emoji),
                  field("path", &R::path), field("address", &R::address), field("publicKey", &R::publicKey));
}

// A JSON array of account objects, read strictly (an unknown member, a null
// element or anything but an array is a ReaderError).
std::vector<AccountData> readAccountDataSeq(std::string_view text);

}  // namespace records::accounts
