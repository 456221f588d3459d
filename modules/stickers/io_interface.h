// What the stickers view and controller ask of the stickers module. An operation the
// object does not answer raises "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "records/stickers/sticker_pack_dto.h"

namespace stickers_module {

using records::stickers::StickerDto;
using records::stickers::StickerPackDto;

// Carries two flows through one type. The view's requests, such as obtainMarketStickerPacks or
// installStickerPack, go down to the controller; the controller's reports, such as allPacksLoaded
// or onStickerPackInstalled, go up to the view. Most requests return nothing, and their outcome
// comes as a later report.
class AccessInterface {
 public:
  // Virtual so that deleting through an AccessInterface pointer runs the module's own destructor,
  // which drops its event subscriptions.
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  // Marks the end of load: only after this does Module answer true from isLoaded.
  virtual void viewDidLoad();
  virtual void getRecentStickers();
  virtual void getInstalledStickerPacks();
  // Comes just before populateInstalledStickerPacks, which brings the packs themselves.
  virtual void installedStickerPacksLoaded();
  virtual void obtainMarketStickerPacks();
  virtual void addRecentStickerToList(const StickerDto& sticker);
  // Comes before a fresh run of addRecentStickerToList calls, which only add.
  virtual void clearStickers();
  virtual std::int64_t getNumInstalledStickerPacks();
  virtual void allPacksLoaded();
  virtual void allPacksLoadFailed();
  virtual void installStickerPack(const std::string& packId);
  virtual void onStickerPackInstalled(const std::string& packId);
  virtual void uninstallStickerPack(const std::string& packId);
  virtual void sendSticker(const std::string& channelId, const std::string& replyTo, const StickerDto& sticker);
  virtual void populateInstalledStickerPacks(const std::vector<StickerPackDto>& packs);
  virtual void addStickerPackToList(const StickerPackDto& pack, bool installed, bool bought, bool pending);
  virtual std::string getWalletDefaultAddress();
  virtual std::string getCurrentCurrency();
  // A non-empty error means that the send failed. The pack id comes before the hash here, the
  // other way round from the two operations below.
  virtual void stickerTransactionSent(std::int64_t chainId, const std::string& packId, const std::string& txHash,
                                      const std::string& error);
  virtual void stickerTransactionConfirmed(const std::string& txHash, const std::string& packId,
                                           const std::string& transactionType);
  virtual void stickerTransactionReverted(const std::string& txHash, const std::string& packId,
                                          const std::string& transactionType);
  // The backend did not install the pack; the picker offers to try again.
  virtual void onStickerPackInstallFailed(const std::string& packId);
};

}  // namespace stickers_module
