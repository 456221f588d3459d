/*
 * Stands between the stickers view and the controller. Requests from the view go to the controller
 * unchanged, except that sendSticker adds the user's preferred name. Reports from the controller
 * are turned into Qt types and handed to the view. The view exists from construction until
 * destroy, while the controller lasts as long as the module, so each report tests m_view first.
 * Buying a pack passes through sent, then confirmed or reverted, and a confirmed purchase starts
 * the installation.
 */
#include "modules/stickers/module.h"

#include <QString>

#include <utility>

#include "modules/main_module/io_interface.h"
#include "modules/stickers/controller.h"
#include "modules/stickers/view.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"

namespace stickers_module {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

StickerPackItem packItem(const StickerPackDto& pack) {
  // Filled by position, so the order has to match the fields of StickerPackItem. The empty braces
  // hold the place of the stickers, which are added below.
  StickerPackItem item{qt(pack.id), qt(pack.name), qt(pack.author), pack.price, qt(pack.preview), {},
                       qt(pack.thumbnail)};
  item.stickers.reserve(pack.stickers.size());
  for (const auto& sticker : pack.stickers)
    item.stickers.push_back({sticker.hash, sticker.packId, sticker.url});
  return item;
}

}  // namespace

// The member order matters: the variant takes its pointer from m_view, so the view has to be made
// first. View and controller both receive *this while the module is still under construction and
// may only keep the reference at that point.
Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<stickers::Service> stickersService, std::shared_ptr<settings::Service> settingsService,
               std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(stickersService),
                                                std::move(settingsService), std::move(walletAccountService))) {
  // The variant holds a plain QObject pointer and does not own the view; m_view does.
  global::setContextProperty("stickersModule", m_viewVariant);
}

// Releases first, so no event calls into a module that is being taken apart. The body sits here
// because deleting the view and the controller needs their full types, which the header only
// declares.
Module::~Module() { m_controller->release(); }

void Module::destroy() {
  // The order is events, then the variant, then the view: no report arrives during the teardown,
  // and the variant lets go of its pointer before the object behind it is deleted.
  m_controller->release();
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::load() {
  // Subscribes before anything is asked of the service, so an event caused by the calls below
  // finds its handler.
  m_controller->init();
  const std::string address = m_controller->getStickerMarketAddress();
  if (m_view) m_view->load(address);
}

void Module::viewDidLoad() {
  // Set before the main module is told, so that isLoaded already answers true if it is asked from
  // within stickersDidLoad.
  m_moduleLoaded = true;
  m_delegate.stickersDidLoad();
}

void Module::getRecentStickers() { m_controller->loadRecentStickers(); }
void Module::getInstalledStickerPacks() { m_controller->loadInstalledStickerPacks(); }
void Module::installedStickerPacksLoaded() {
  if (m_view) m_view->installedStickerPacksLoaded();
}
void Module::obtainMarketStickerPacks() { m_controller->obtainMarketStickerPacks(); }
void Module::addRecentStickerToList(const StickerDto& sticker) {
  if (m_view) m_view->addRecentStickerToList(sticker);
}
void Module::clearStickers() {
  if (m_view) m_view->clearStickers();
}
std::int64_t Module::getNumInstalledStickerPacks() { return m_controller->getNumInstalledStickerPacks(); }
void Module::allPacksLoaded() {
  if (m_view) m_view->allPacksLoaded();
}
void Module::allPacksLoadFailed() {
  if (m_view) m_view->allPacksLoadFailed();
}
void Module::installStickerPack(const std::string& packId) { m_controller->installStickerPack(packId); }
void Module::onStickerPackInstalled(const std::string& packId) {
  if (m_view) m_view->onStickerPackInstalled(qt(packId));
}
void Module::onStickerPackInstallFailed(const std::string& packId) {
  if (m_view) m_view->onStickerPackInstallFailed(qt(packId));
}
void Module::uninstallStickerPack(const std::string& packId) { m_controller->uninstallStickerPack(packId); }

void Module::sendSticker(const std::string& channelId, const std::string& replyTo, const StickerDto& sticker) {
  const auto* profile = global::getUserProfile();
  // Without a profile the sticker still goes out, with an empty name.
  const std::string preferredName = profile ? profile->getPreferredName().toStdString() : std::string();
  m_controller->sendSticker(channelId, replyTo, sticker, preferredName);
}

void Module::populateInstalledStickerPacks(const std::vector<StickerPackDto>& packs) {
  // Tested before the loop, which would otherwise convert all packs for nobody.
  if (!m_view) return;
  std::vector<StickerPackItem> items;
  items.reserve(packs.size());
  for (const auto& pack : packs) items.push_back(packItem(pack));
  m_view->populateInstalledStickerPacks(items);
}

void Module::addStickerPackToList(const StickerPackDto& pack, bool installed, bool bought, bool pending) {
  if (m_view) m_view->addStickerPackToList(packItem(pack), installed, bought, pending);
}

std::string Module::getWalletDefaultAddress() { return m_controller->getWalletDefaultAddress(); }
std::string Module::getCurrentCurrency() { return m_controller->getCurrentCurrency(); }

void Module::stickerTransactionSent(std::int64_t chainId, const std::string& packId, const std::string& txHash,
                                    const std::string& error) {
  if (!m_view) return;
  // Pending only while a transaction is out: after a failed send the pack stays
  // offered for buying, as the service leaves its status.
  if (error.empty() && !txHash.empty()) m_view->stickerPacks().updatePackFlags(qt(packId), false, true);
  // Emitted for success and failure alike, after the flags are set, so a QML handler that looks at
  // the pack finds its new state.
  emit m_view->transactionWasSent(chainId, qt(txHash), qt(error));
}

void Module::stickerTransactionConfirmed(const std::string& txHash, const std::string& packId,
                                         const std::string& transactionType) {
  // Bought now; installed only when the installation below reports success, so a
  // failed one leaves the pack offered for installing.
  if (m_view) m_view->stickerPacks().markPackBought(qt(packId));
  // Asked for whether or not there is a view. The answer comes later through
  // onStickerPackInstalled or onStickerPackInstallFailed, so the completion signal below speaks of
  // the payment and not of the installation.
  installStickerPack(packId);
  if (m_view) emit m_view->transactionCompleted(true, qt(txHash), qt(packId), qt(transactionType));
}

void Module::stickerTransactionReverted(const std::string& txHash, const std::string& packId,
                                        const std::string& transactionType) {
  if (!m_view) return;
  // Takes back the pending mark set when the transaction was sent; otherwise the pack would go on
  // showing as waiting. Nothing is installed on this path.
  m_view->stickerPacks().updatePackFlags(qt(packId), false, false);
  emit m_view->transactionCompleted(false, qt(txHash), qt(packId), qt(transactionType));
}

}  // namespace stickers_module
