// The stickers module's controller: turns the stickers service's events into calls
// of the module and carries the module's requests to the services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "records/stickers/sticker_pack_dto.h"

class EventEmitter;
namespace settings { class Service; }
namespace stickers { class Service; }
namespace wallet_account { class Service; }

namespace stickers_module {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<stickers::Service> stickersService, std::shared_ptr<settings::Service> settingsService,
             std::shared_ptr<wallet_account::Service> walletAccountService);

  void init();
  // No more events reach the module.
  void release() { m_subscriptions.disconnectAll(); }

  std::string getStickerMarketAddress();
  void loadRecentStickers();
  void loadInstalledStickerPacks();
  void obtainMarketStickerPacks();
  std::int64_t getNumInstalledStickerPacks();
  void installStickerPack(const std::string& packId);
  void uninstallStickerPack(const std::string& packId);
  void sendSticker(const std::string& channelId, const std::string& replyTo,
                   const records::stickers::StickerDto& sticker, const std::string& preferredUsername);
  // "" without any wallet account.
  std::string getWalletDefaultAddress();
  std::string getCurrentCurrency();

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<stickers::Service> m_stickersService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  EventSubscriptions m_subscriptions;
};

}  // namespace stickers_module
