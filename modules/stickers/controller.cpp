/*
 * Connects the stickers service and the stickers module in both directions. Requests from the
 * module go straight to the services, and most loading and buying results come back later as
 * events. init subscribes to those events and turns each into calls on m_delegate, unpacking the
 * argument object into plain values. Nothing is kept here besides the services and the
 * subscriptions, so lists and pack states live elsewhere.
 */
#include "modules/stickers/controller.h"

#include <utility>

#include "modules/stickers/io_interface.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/stickers/stickers_events.h"
#include "services/wallet_account/service.h"

namespace stickers_module {

// Only stores its arguments: no event is followed until init runs, so the module can finish its
// own construction first. m_subscriptions is the last member and is therefore destroyed first,
// while the services and the delegate reference its handlers use are still there.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<stickers::Service> stickersService,
                       std::shared_ptr<settings::Service> settingsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_delegate(delegate),
      m_stickersService(std::move(stickersService)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_subscriptions(std::move(events)) {}

void Controller::init() {
  using namespace stickers;
  // Each handler captures this, so the subscriptions must be dropped before the controller or the
  // module behind m_delegate goes; release does that.
  m_subscriptions.on(kLoadRecentStickersDone, [this](const StickersArgs& args) {
    // The event carries the whole list, so the old one is emptied first. With three stickers shown
    // and two in the event, two remain; without the clearing there would be five.
    m_delegate.clearStickers();
    for (const auto& sticker : args.stickers) m_delegate.addRecentStickerToList(sticker);
  });
  m_subscriptions.on(kStickerPackLoaded, [this](const StickerPackLoadedArgs& args) {
    // Dereferenced without a test: whoever emits this event has to set stickerPack.
    m_delegate.addStickerPackToList(*args.stickerPack, args.isInstalled, args.isBought, args.isPending);
  });
  m_subscriptions.on(kLoadInstalledStickerPacksDone, [this](const StickerPacksArgs& args) {
    // The view hears that loading is over before it gets the packs, so an empty list still ends
    // the loading.
    m_delegate.installedStickerPacksLoaded();
    m_delegate.populateInstalledStickerPacks(args.packs);
  });
  m_subscriptions.on(kAllStickerPacksLoaded, [this](const Args&) { m_delegate.allPacksLoaded(); });
  m_subscriptions.on(kAllStickerPacksLoadFailed, [this](const Args&) { m_delegate.allPacksLoadFailed(); });
  m_subscriptions.on(kStickerTransactionSent, [this](const StickerBuyResultArgs& args) {
    // Sent for failed sends too; the module tells them apart by error and txHash. Here the pack id
    // comes before the hash, while the confirmed and reverted calls take the hash first. All are
    // strings, so the compiler would not notice a swap.
    m_delegate.stickerTransactionSent(args.chainId, args.packId, args.txHash, args.error);
  });
  m_subscriptions.on(kStickerTransactionConfirmed, [this](const StickerTransactionArgs& args) {
    m_delegate.stickerTransactionConfirmed(args.transactionHash, args.packId, args.transactionType);
  });
  m_subscriptions.on(kStickerTransactionReverted, [this](const StickerTransactionArgs& args) {
    m_delegate.stickerTransactionReverted(args.transactionHash, args.packId, args.transactionType);
  });
  m_subscriptions.on(kStickerPackInstalled,
                     [this](const StickerPackInstalledArgs& args) { m_delegate.onStickerPackInstalled(args.packId); });
  // Uses the same argument type as the success event; the event name alone tells the two outcomes
  // apart.
  m_subscriptions.on(kStickerPackInstallFailed, [this](const StickerPackInstalledArgs& args) {
    m_delegate.onStickerPackInstallFailed(args.packId);
  });
}

std::string Controller::getStickerMarketAddress() { return m_stickersService->getStickerMarketAddress(); }
void Controller::loadRecentStickers() { m_stickersService->loadRecentStickers(); }
void Controller::loadInstalledStickerPacks() { m_stickersService->loadInstalledStickerPacks(); }
void Controller::obtainMarketStickerPacks() { m_stickersService->obtainMarketStickerPacks(); }
std::int64_t Controller::getNumInstalledStickerPacks() { return m_stickersService->getNumInstalledStickerPacks(); }
void Controller::installStickerPack(const std::string& packId) { m_stickersService->installStickerPack(packId); }
void Controller::uninstallStickerPack(const std::string& packId) { m_stickersService->uninstallStickerPack(packId); }

void Controller::sendSticker(const std::string& channelId, const std::string& replyTo,
                             const records::stickers::StickerDto& sticker, const std::string& preferredUsername) {
  m_stickersService->sendSticker(channelId, replyTo, sticker, preferredUsername);
}

std::string Controller::getWalletDefaultAddress() {
  if (!m_walletAccountService) return {};
  const auto accounts = m_walletAccountService->getWalletAccounts();
  // The default is the first account in the order the wallet service gives. An empty list is
  // tested before front() is called, which would be undefined on it, and a null first entry also
  // gives "".
  return accounts.empty() || !accounts.front() ? std::string() : accounts.front()->address;
}

// The settings service keeps "USD" as the cached choice of a profile that never chose.
std::string Controller::getCurrentCurrency() { return m_settingsService ? m_settingsService->getCurrency() : "USD"; }

}  // namespace stickers_module
