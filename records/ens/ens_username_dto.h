// One ENS username of the profile as the ENS service holds it: a name from the
// backend's list, or one whose register, key-setting or release transaction was sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace records::ens {

// The kind of the open transaction, as the wallet's pending transaction kinds number
// it: 0 none, 1 RegisterENS, 2 SetPubKey, 3 ReleaseENS.
enum class EnsTxType : std::uint8_t { Unknown = 0, RegisterENS = 1, SetPubKey = 2, ReleaseENS = 3 };

struct EnsUsernameDto {
  std::int64_t chainId = 0;
  // As its source gives it: the backend's list, a send's details or a pending
  // transaction's additional data.
  std::string username;
  EnsTxType txType = EnsTxType::Unknown;
  std::string txHash;
  // "Sending", "Success", "Failed" or empty.
  std::string txStatus;
};

using EnsUsernameRef = std::shared_ptr<EnsUsernameDto>;

}  // namespace records::ens
