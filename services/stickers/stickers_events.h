// The events of the stickers service: each one's name and the record its handlers get.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/stickers/sticker_pack_dto.h"

namespace stickers {

using records::stickers::StickerDto;
using records::stickers::StickerPackDto;
using records::stickers::StickerPackStatus;

struct StickerPackLoadedArgs : Args {
  StickerPackLoadedArgs() = default;
  StickerPackLoadedArgs(const StickerPackDto& pack, bool installed, bool bought, bool pending)
      : stickerPack(&pack), isInstalled(installed), isBought(bought), isPending(pending) {}
  // The pack as the service keeps it, valid while the event is handled (a handler that
  // keeps it copies it): a market of hundreds of packs is not copied pack by pack.
  const StickerPackDto* stickerPack = nullptr;
  bool isInstalled = false;
  bool isBought = false;
  bool isPending = false;
};

struct StickersArgs : Args {
  std::vector<StickerDto> stickers;
};

// The installed packs in the order they were first loaded.
struct StickerPacksArgs : Args {
  StickerPacksArgs() = default;
  explicit StickerPacksArgs(std::vector<StickerPackDto> all) : packs(std::move(all)) {}
  std::vector<StickerPackDto> packs;
};

struct StickerPackInstalledArgs : Args {
  StickerPackInstalledArgs() = default;
  explicit StickerPackInstalledArgs(std::string id) : packId(std::move(id)) {}
  std::string packId;
};

struct StickerBuyResultArgs : Args {
  StickerBuyResultArgs() = default;
  StickerBuyResultArgs(std::int64_t chain, std::string pack, std::string hash, std::string text)
      : chainId(chain), packId(std::move(pack)), txHash(std::move(hash)), error(std::move(text)) {}
  std::int64_t chainId = 0;
  std::string packId;
  std::string txHash;
  std::string error;
};

struct StickerTransactionArgs : Args {
  StickerTransactionArgs() = default;
  StickerTransactionArgs(std::string hash, std::string pack, std::string type)
      : transactionHash(std::move(hash)), packId(std::move(pack)), transactionType(std::move(type)) {}
  std::string transactionHash;
  std::string packId;
  std::string transactionType;
};

inline constexpr Event<StickerPackLoadedArgs> kStickerPackLoaded{"stickerPackLoaded"};
inline constexpr Event<Args> kAllStickerPacksLoaded{"allStickerPacksLoaded"};
inline constexpr Event<Args> kAllStickerPacksLoadFailed{"allStickerPacksLoadFailed"};
inline constexpr Event<Args> kLoadRecentStickersStarted{"loadRecentStickersStarted"};
inline constexpr Event<StickersArgs> kLoadRecentStickersDone{"loadRecentStickersDone"};
inline constexpr Event<Args> kLoadRecentStickersFailed{"loadRecentStickersFailed"};
inline constexpr Event<Args> kLoadInstalledStickerPacksStarted{"loadInstalledStickerPacksStarted"};
inline constexpr Event<StickerPacksArgs> kLoadInstalledStickerPacksDone{"loadInstalledStickerPacksDone"};
inline constexpr Event<Args> kLoadInstalledStickerPacksFailed{"loadInstalledStickerPacksFailed"};
inline constexpr Event<StickerPackInstalledArgs> kStickerPackInstalled{"stickerPackInstalled"};
// An installation the backend did not carry out; the picker offers to try again.
inline constexpr Event<StickerPackInstalledArgs> kStickerPackInstallFailed{"stickerPackInstallFailed"};
inline constexpr Event<StickerBuyResultArgs> kStickerTransactionSent{"stickerTransactionSent"};
inline constexpr Event<StickerTransactionArgs> kStickerTransactionConfirmed{"stickerTransactionConfirmed"};
inline constexpr Event<StickerTransactionArgs> kStickerTransactionReverted{"stickerTransactionReverted"};

}  // namespace stickers
