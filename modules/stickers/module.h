// The stickers module: publishes the stickers view as "stickersModule", follows the
// stickers service's events into the view and its lists, and carries the view's
// requests to the services. The main module makes it, loads it and deletes it.
#pragma once

#include <QVariant>

#include <memory>

#include "modules/stickers/io_interface.h"

class EventEmitter;
namespace main_module { class AccessInterface; }
namespace settings { class Service; }
namespace stickers { class Service; }
namespace wallet_account { class Service; }

namespace stickers_module {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  // Publishes the view at once.
  Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<stickers::Service> stickersService, std::shared_ptr<settings::Service> settingsService,
         std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Module() override;

  void destroy() override;
  // Follows the service, then takes the market address; the view reports the module
  // loaded. Asks for no packs: the picker does when it opens.
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  void getRecentStickers() override;
  void getInstalledStickerPacks() override;
  void installedStickerPacksLoaded() override;
  void obtainMarketStickerPacks() override;
  void addRecentStickerToList(const StickerDto& sticker) override;
  void clearStickers() override;
  std::int64_t getNumInstalledStickerPacks() override;
  void allPacksLoaded() override;
  void allPacksLoadFailed() override;
  void installStickerPack(const std::string& packId) override;
  void onStickerPackInstalled(const std::string& packId) override;
  void uninstallStickerPack(const std::string& packId) override;
  void sendSticker(const std::string& channelId, const std::string& replyTo, const StickerDto& sticker) override;
  void populateInstalledStickerPacks(const std::vector<StickerPackDto>& packs) override;
  void addStickerPackToList(const StickerPackDto& pack, bool installed, bool bought, bool pending) override;
  std::string getWalletDefaultAddress() override;
  std::string getCurrentCurrency() override;
  void stickerTransactionSent(std::int64_t chainId, const std::string& packId, const std::string& txHash,
                              const std::string& error) override;
  void stickerTransactionConfirmed(const std::string& txHash, const std::string& packId,
                                   const std::string& transactionType) override;
  void stickerTransactionReverted(const std::string& txHash, const std::string& packId,
                                  const std::string& transactionType) override;
  void onStickerPackInstallFailed(const std::string& packId) override;

  View* view() const { return m_view.get(); }

 private:
  main_module::AccessInterface& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
};

}  // namespace stickers_module
