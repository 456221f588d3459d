// The community tokens of one profile, beside its communities: one record per token
// contract in the reply form the client reads, keyed by chain and contract address.
// While the owner and master tokens of a community deploy, their records stand under
// the deployment's transaction hash with "-owner" and "-master". A deployment the
// simulated chain has already settled is kept under its outcome's transaction hash:
// when the client stores the contract, the settled records are what the table keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class ProfileDb;

class CommunityTokenStore {
 public:
  // Creates the table when it is missing.
  explicit CommunityTokenStore(ProfileDb& profile);

  // Every token in the order it was stored; with a community id, that community's only.
  std::vector<nlohmann::ordered_json> tokens(const std::optional<std::string>& communityId = std::nullopt);
  std::optional<nlohmann::ordered_json> token(std::int64_t chainId, const std::string& address);
  // Stores the record under its "chainId" and "address", over an earlier one of both.
  void put(const nlohmann::ordered_json& token);
  // False when there was no such token.
  bool remove(std::int64_t chainId, const std::string& address);

  // The records a deployment's transaction settles into, once its contracts exist.
  void putSettled(const std::string& txHash, const nlohmann::ordered_json& records);
  // [record, ...] of the transaction, or none while it is not settled.
  std::optional<nlohmann::ordered_json> settled(const std::string& txHash);

  // The record of a contract being deployed (state 1) from the deployment's parameters
  // as the client writes them; `tokenType` stands where they name none.
  static nlohmann::ordered_json deployingToken(const nlohmann::ordered_json& deployment, const std::string& deployer,
                                               const std::string& address, std::int64_t chainId,
                                               std::int64_t tokenType, std::int64_t privilegesLevel);

 private:
  ProfileDb& m_profile;
};

}  // namespace local_backend
