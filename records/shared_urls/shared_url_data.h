// What the backend reads out of the program's own links: a shared link names a
// community, a channel of one or a user, with what the link carries of their names,
// descriptions and colours; a message link names a community (or none), a chat and a
// message. Every reader follows the forgiving rules of the backend's records: a text
// that is not a JSON text stays empty, an integer that is not a JSON integer is 0, a
// part that is absent or no object stays empty, and other keys are skipped.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"
#include "records/signals/signal_reading.h"

namespace records::shared_urls {

struct SharedUrlCommunityData {
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::string color;
  std::string communityId;
};

struct SharedUrlChannelData {
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  std::string channelUuid;
};

struct SharedUrlContactData {
  std::string displayName;
  std::string description;
  std::string publicKey;
};

struct SharedUrlData {
  SharedUrlCommunityData community;
  SharedUrlChannelData channel;
  SharedUrlContactData contact;
  // The backend did not read the link; every part is then empty.
  bool parseFailed = false;
};

struct SharedMessageUrlData {
  std::string chatId;
  std::string messageId;
  std::string communityId;
};

constexpr auto recordFields(Of<SharedUrlCommunityData>) {
  using R = SharedUrlCommunityData;
  using signal_records::lenient;
  return table<R>("SharedUrlCommunityData", lenient("displayName", &R::displayName),
                  lenient("description", &R::description), lenient("membersCount", &R::membersCount),
                  lenient("color", &R::color), lenient("communityId", &R::communityId));
}

// The backend's order of the channel's keys.
constexpr auto recordFields(Of<SharedUrlChannelData>) {
  using R = SharedUrlChannelData;
  using signal_records::lenient;
  return table<R>("SharedUrlChannelData", lenient("displayName", &R::displayName),
                  lenient("description", &R::description), lenient("emoji", &R::emoji), lenient("color", &R::color),
                  lenient("channelUuid", &R::channelUuid));
}

constexpr auto recordFields(Of<SharedUrlContactData>) {
  using R = SharedUrlContactData;
  using signal_records::lenient;
  return table<R>("SharedUrlContactData", lenient("displayName", &R::displayName),
                  lenient("description", &R::description), lenient("publicKey", &R::publicKey));
}

}  // namespace records::shared_urls

// The parts take the forgiving rules wherever they are read.
template <>
struct records::Codec<records::shared_urls::SharedUrlCommunityData>
    : signal_records::LenientRecordCodec<records::shared_urls::SharedUrlCommunityData> {};
template <>
struct records::Codec<records::shared_urls::SharedUrlChannelData>
    : signal_records::LenientRecordCodec<records::shared_urls::SharedUrlChannelData> {};
template <>
struct records::Codec<records::shared_urls::SharedUrlContactData>
    : signal_records::LenientRecordCodec<records::shared_urls::SharedUrlContactData> {};

namespace records::shared_urls {

// The three parts of a shared link's answer; parseFailed is the client's own and
// never read.
constexpr auto recordFields(Of<SharedUrlData>) {
  using R = SharedUrlData;
  using signal_records::lenient;
  return table<R>("SharedUrlData", lenient("community", &R::community), lenient("channel", &R::channel),
                  lenient("contact", &R::contact));
}

constexpr auto recordFields(Of<SharedMessageUrlData>) {
  using R = SharedMessageUrlData;
  using signal_records::lenient;
  return table<R>("SharedMessageUrlData", lenient("chatId", &R::chatId), lenient("messageId", &R::messageId),
                  lenient("communityId", &R::communityId));
}

// The answer of a shared-link parse (the reply's result), by the rules above; never
// fails on its content.
SharedUrlData readSharedUrlData(const nlohmann::ordered_json& result);
// The answer of a message-link parse the same way.
SharedMessageUrlData readSharedMessageUrlData(const nlohmann::ordered_json& result);

}  // namespace records::shared_urls

template <>
struct records::Codec<records::shared_urls::SharedUrlData>
    : signal_records::LenientRecordCodec<records::shared_urls::SharedUrlData> {};
template <>
struct records::Codec<records::shared_urls::SharedMessageUrlData>
    : signal_records::LenientRecordCodec<records::shared_urls::SharedMessageUrlData> {};
