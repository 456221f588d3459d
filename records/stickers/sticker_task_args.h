// Argument records of the stickers service's background tasks.
#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"

namespace records::stickers {

// Holds data only; its recordFields overload below decides which members are read and written. A
// member added here stays out of that form until the table lists it too.
struct AsyncSendStickerTaskArg : QObjectTaskArg {
  std::string chatId;
  std::string replyTo;
  std::string stickerHash;
  std::string stickerPackId;
  std::string preferredUsername;
};

struct InstallStickerPackTaskArg : QObjectTaskArg {
  std::string packId;
  // Stays 0 unless the creator sets it; the record itself does not check it.
  std::int64_t chainId = 0;
};

// The packs offered on the market of a chain.
struct ObtainMarketStickerPacksTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
};

// Adds no members, but a type of its own lets recordFields pick a table with its own name.
struct AsyncGetRecentStickersTaskArg : QObjectTaskArg {};

struct AsyncGetInstalledStickerPacksTaskArg : QObjectTaskArg {};

constexpr auto recordFields(Of<AsyncSendStickerTaskArg>) {
  using R = AsyncSendStickerTaskArg;
  // Keys are literals separate from the member pointers, so renaming a member leaves its key
  // unchanged. The ":ObjectType" ending belongs to the table name and is shared by the task
  // arguments here.
  return table<R>("AsyncSendStickerTaskArg:ObjectType", extends<QObjectTaskArg>, field("chatId", &R::chatId),
                  field("replyTo", &R::replyTo), field("stickerHash", &R::stickerHash),
                  field("stickerPackId", &R::stickerPackId), field("preferredUsername", &R::preferredUsername));
}

constexpr auto recordFields(Of<InstallStickerPackTaskArg>) {
  using R = InstallStickerPackTaskArg;
  return table<R>("InstallStickerPackTaskArg:ObjectType", extends<QObjectTaskArg>, field("packId", &R::packId),
                  field("chainId", &R::chainId));
}

constexpr auto recordFields(Of<ObtainMarketStickerPacksTaskArg>) {
  using R = ObtainMarketStickerPacksTaskArg;
  return table<R>("ObtainMarketStickerPacksTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("chainId", &R::chainId));
}

constexpr auto recordFields(Of<AsyncGetRecentStickersTaskArg>) {
  // Without a field entry, the table carries just what QObjectTaskArg contributes.
  return table<AsyncGetRecentStickersTaskArg>("AsyncGetRecentStickersTaskArg:ObjectType", extends<QObjectTaskArg>);
}

constexpr auto recordFields(Of<AsyncGetInstalledStickerPacksTaskArg>) {
  return table<AsyncGetInstalledStickerPacksTaskArg>("AsyncGetInstalledStickerPacksTaskArg:ObjectType",
                                                     extends<QObjectTaskArg>);
}

}  // namespace records::stickers
