// The communities of one profile: each community record in its reply form beside
// the index of the community key the profile derived for it (none for a community
// that came from elsewhere), the per-community settings, the requests to join and
// the categories the user collapsed. A community's channels are also chats of the
// chat store (type 6, id = community id + channel id), so that chat loading, sending
// and read marks treat them as any other chat; storing a community keeps those chat
// rows in step with its channels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class ProfileDb;

class CommunityStore {
 public:
  // Creates the tables when they are missing.
  explicit CommunityStore(ProfileDb& profile);

  std::vector<nlohmann::ordered_json> communities();
  std::optional<nlohmann::ordered_json> community(const std::string& id);
  // Stores the record (its "id" must be a non-empty text) and writes its channels as
  // chats: active while the user has joined or spectates it, inactive once a channel
  // is gone from the record. A key index, once given, is kept on later stores.
  void put(const nlohmann::ordered_json& community, std::optional<std::int64_t> keyIndex = std::nullopt);
  std::optional<std::int64_t> keyIndex(const std::string& id);
  std::int64_t nextKeyIndex();

  // {"communityId","historyArchiveSupportEnabled"}, the default for a community without settings.
  nlohmann::ordered_json settings(const std::string& id);
  std::vector<nlohmann::ordered_json> allSettings();
  void putSettings(const nlohmann::ordered_json& settings);

  void putRequest(const nlohmann::ordered_json& request);
  std::optional<nlohmann::ordered_json> request(const std::string& id);
  // Every request not accepted (state 3), in the order they were made.
  std::vector<nlohmann::ordered_json> openRequests();
  std::vector<nlohmann::ordered_json> allRequests();

  void setCollapsed(const std::string& communityId, const std::string& categoryId, bool collapsed);
  // [{"communityId","categoryId"}] in the order they were collapsed.
  std::vector<nlohmann::ordered_json> collapsed();

  // The chat row of a channel of the community, over the row stored before (which
  // keeps its counters, last message and mute). Only values of the expected kinds are
  // taken from the community record, so that a malformed record gives no chat row the
  // chat loading cannot read.
  static nlohmann::ordered_json channelChat(const nlohmann::ordered_json& community, const std::string& channelId,
                                            const nlohmann::ordered_json& channel, nlohmann::ordered_json stored);
  // The full chat ids of the community's channels.
  static std::vector<std::string> channelChatIds(const nlohmann::ordered_json& community);

 private:
  ProfileDb& m_profile;
};

}  // namespace local_backend
