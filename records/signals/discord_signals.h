// Records of the stages of a Discord import: the categories and channels found in
// the export, the progress of a community or channel import, and its end.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/signal.h"
#include "records/communities/discord_import_dto.h"
#include "records/signals/signal_reading.h"

namespace signal_records {

struct DiscordCategoryDto {
  std::string id;
  std::string name;
};

struct DiscordChannelDto {
  std::string id;
  std::string categoryId;
  std::string name;
  std::string topic;
  std::string filePath;
};

// "community.discordCategoriesAndChannelsExtracted". Every member of "errors" must
// hold "code" and "message"; errorsCount is the number of entries in errors. The
// optional "guildName" is the name of the server the files come from.
struct DiscordCategoriesAndChannelsExtractedSignal : Signal {
  std::vector<DiscordCategoryDto> discordCategories;
  std::vector<DiscordChannelDto> discordChannels;
  std::int64_t oldestMessageTimestamp = 0;
  std::map<std::string, records::communities::DiscordImportError> errors;
  std::int64_t errorsCount = 0;
  std::string guildName;
};

// "community.discordCommunityImportFinished".
struct DiscordCommunityImportSignal : Signal {
  std::string communityId;
};
// "community.discordCommunityImportCancelled".
struct DiscordCommunityImportCancelledSignal : Signal {
  std::string communityId;
};
// "community.discordCommunityImportCleanedUp".
struct DiscordCommunityImportCleanedUpSignal : Signal {
  std::string communityId;
};
// "community.discordChannelImportFinished".
struct DiscordChannelImportFinishedSignal : Signal {
  std::string communityId;
  std::string channelId;
};
// "community.discordChannelImportCancelled".
struct DiscordChannelImportCancelledSignal : Signal {
  std::string channelId;
};

// "community.discordCommunityImportProgress", read from the event's "importProgress".
struct DiscordCommunityImportProgressSignal : Signal {
  std::string communityId;
  records::communities::CommunityImages communityImages;
  std::string communityName;
  std::vector<records::communities::DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;
};

// "community.discordChannelImportProgress", read from the event's "importProgress".
struct DiscordChannelImportProgressSignal : Signal {
  std::string channelId;
  std::string channelName;
  std::vector<records::communities::DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;
};

// The extraction's error table: members keyed by name, each with a required code and message.
struct RequiredImportErrors {
  static void read(JsonReader& in, std::map<std::string, records::communities::DiscordImportError>& value);
  static void write(JsonWriter& out, const std::map<std::string, records::communities::DiscordImportError>& value);
};

constexpr auto recordFields(Of<DiscordCategoryDto>) {
  using R = DiscordCategoryDto;
  return table<R>("DiscordCategoryDto", lenient("id", &R::id), lenient("name", &R::name));
}
constexpr auto recordFields(Of<DiscordChannelDto>) {
  using R = DiscordChannelDto;
  return table<R>("DiscordChannelDto", lenient("id", &R::id), lenient("categoryId", &R::categoryId),
                  lenient("name", &R::name), lenient("topic", &R::topic), lenient("filePath", &R::filePath));
}
constexpr auto recordFields(Of<DiscordCategoriesAndChannelsExtractedSignal>) {
  using S = DiscordCategoriesAndChannelsExtractedSignal;
  return table<S>("DiscordCategoriesAndChannelsExtractedSignal", required("discordCategories", &S::discordCategories),
                  required("discordChannels", &S::discordChannels),
                  lenient("oldestMessageTimestamp", &S::oldestMessageTimestamp),
                  required("errors", &S::errors, RequiredImportErrors{}), lenient("guildName", &S::guildName));
}
constexpr auto recordFields(Of<DiscordCommunityImportSignal>) {
  return table<DiscordCommunityImportSignal>("DiscordCommunityImportSignal",
                                             lenient("communityId", &DiscordCommunityImportSignal::communityId));
}
constexpr auto recordFields(Of<DiscordCommunityImportCancelledSignal>) {
  return table<DiscordCommunityImportCancelledSignal>(
      "DiscordCommunityImportCancelledSignal", lenient("communityId", &DiscordCommunityImportCancelledSignal::communityId));
}
constexpr auto recordFields(Of<DiscordCommunityImportCleanedUpSignal>) {
  return table<DiscordCommunityImportCleanedUpSignal>(
      "DiscordCommunityImportCleanedUpSignal", lenient("communityId", &DiscordCommunityImportCleanedUpSignal::communityId));
}
constexpr auto recordFields(Of<DiscordChannelImportFinishedSignal>) {
  using S = DiscordChannelImportFinishedSignal;
  return table<S>("DiscordChannelImportFinishedSignal", lenient("communityId", &S::communityId),
                  lenient("channelId", &S::channelId));
}
constexpr auto recordFields(Of<DiscordChannelImportCancelledSignal>) {
  return table<DiscordChannelImportCancelledSignal>(
      "DiscordChannelImportCancelledSignal", lenient("channelId", &DiscordChannelImportCancelledSignal::channelId));
}
constexpr auto recordFields(Of<DiscordCommunityImportProgressSignal>) {
  using S = DiscordCommunityImportProgressSignal;
  return table<S>("DiscordCommunityImportProgressSignal", lenient("communityId", &S::communityId),
                  required("communityImages", &S::communityImages), lenient("communityName", &S::communityName),
                  required("tasks", &S::tasks), lenient("progress", &S::progress),
                  lenient("errorsCount", &S::errorsCount), lenient("warningsCount", &S::warningsCount),
                  lenient("stopped", &S::stopped), lenient("totalChunksCount", &S::totalChunksCount),
                  lenient("currentChunk", &S::currentChunk));
}
constexpr auto recordFields(Of<DiscordChannelImportProgressSignal>) {
  using S = DiscordChannelImportProgressSignal;
  return table<S>("DiscordChannelImportProgressSignal", lenient("channelId", &S::channelId),
                  lenient("channelName", &S::channelName), required("tasks", &S::tasks),
                  lenient("progress", &S::progress), lenient("errorsCount", &S::errorsCount),
                  lenient("warningsCount", &S::warningsCount), lenient("stopped", &S::stopped),
                  lenient("totalChunksCount", &S::totalChunksCount), lenient("currentChunk", &S::currentChunk));
}

std::shared_ptr<Signal> decodeDiscordCategoriesAndChannelsExtractedSignal(SignalType type,
                                                                         std::string_view signalText);
// The progress records: the event must hold "importProgress"; when that is not an
// object every field keeps its default and nothing inside it is required.
template <Record R>
std::shared_ptr<Signal> decodeImportProgressSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records

template <>
struct records::Codec<signal_records::DiscordCategoryDto>
    : signal_records::LenientRecordCodec<signal_records::DiscordCategoryDto> {};
template <>
struct records::Codec<signal_records::DiscordChannelDto>
    : signal_records::LenientRecordCodec<signal_records::DiscordChannelDto> {};
