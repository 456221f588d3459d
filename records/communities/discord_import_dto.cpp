/*
 * Builds both import records from JSON through fromTree, using the field tables declared beside
 * the records.
 */
#include "records/communities/discord_import_dto.h"

namespace records::communities {

DiscordImportTaskProgress toDiscordImportTaskProgress(const nlohmann::ordered_json& value) {
  return fromTree<DiscordImportTaskProgress>(value);
}

CommunityImages toCommunityImages(const nlohmann::ordered_json& value) { return fromTree<CommunityImages>(value); }

}  // namespace records::communities
