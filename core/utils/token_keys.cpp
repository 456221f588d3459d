/*
 * Builds text keys from a chain id and an address, joined in one place, so spellings of an address
 * that differ only in ASCII case share a key and only the separator tells a contract key from a
 * token key.
 */
#include "core/utils/token_keys.h"

#include "core/errors.h"
#include "core/utils/ascii_case.h"
#include "core/utils/text_numbers.h"

namespace {

std::string joinKey(std::int64_t chainId, char separator, std::string_view address) {
  std::string key = std::to_string(chainId);
  key += separator;
  key += asciiLower(address);
  return key;
}

}  // namespace

std::string contractUniqueKey(std::int64_t chainId, std::string_view contractAddress) {
  return joinKey(chainId, '_', contractAddress);
}

std::string createTokenKey(std::int64_t chainId, std::string_view address) { return joinKey(chainId, '-', address); }

bool isAddressTokenKey(std::string_view key) {
  // A blank key holds no "-0x", so it needs no case of its own.
  return asciiLower(key).find("-0x") != std::string::npos;
}

std::string communityKeyToTokenKey(std::string_view communityTokenKey) {
  const auto first = communityTokenKey.find('-');
  if (first == std::string_view::npos) throw ValueError("unsupported community token format");
  const auto rest = communityTokenKey.substr(first + 1);
  // Without a second '-', find gives npos and substr takes the whole rest, so "10-0xABC" and
  // "10-0xABC-7" both become "10-0xabc".
  const auto address = rest.substr(0, rest.find('-'));
  return createTokenKey(parseInt64(communityTokenKey.substr(0, first)), address);
}
