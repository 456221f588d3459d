// Argument records of the community service's Discord import events: what the
// backend found in the export files, and the progress of a community or channel
// import. Each holds copies of what its signal brought.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "records/communities/discord_import_dto.h"
#include "records/signals/discord_signals.h"

namespace records::communities {

// discordCategoriesAndChannelsExtracted; `errors` is keyed by export file path;
// `guildName` names the server the files come from (empty when they name none).
struct DiscordCategoriesAndChannelsArgs : Args {
  std::vector<signal_records::DiscordCategoryDto> categories;
  std::vector<signal_records::DiscordChannelDto> channels;
  std::int64_t oldestMessageTimestamp = 0;
  std::map<std::string, DiscordImportError> errors;
  std::int64_t errorsCount = 0;
  std::string guildName;
};

// The state of a community or channel import as the backend reports it.
struct DiscordProgressFields {
  std::vector<DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;
};

// discordCommunityImportProgress; `communityImage` is the thumbnail's address.
struct DiscordImportProgressArgs : Args, DiscordProgressFields {
  std::string communityId;
  std::string communityImage;
  std::string communityName;
};

// discordChannelImportProgress.
struct DiscordChannelImportProgressArgs : Args, DiscordProgressFields {
  std::string channelId;
  std::string channelName;
};

// discordChannelImportCanceled.
struct DiscordChannelIdArgs : Args {
  std::string channelId;
};

// discordChannelImportFinished.
struct CommunityChatIdArgs : Args {
  std::string communityId;
  std::string chatId;
};

}  // namespace records::communities
