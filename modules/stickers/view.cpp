/*
 * Joins QML to the stickers module: slots called from QML go to the delegate or read local state,
 * and the module's calls update the two list models and emit signals. Packs come from two sources,
 * the market and the installed list, and are merged by id into one model. State is changed before
 * the signal that announces it, because QML reads the property again when the signal arrives. The
 * flags for loaded and failed packs describe the market request, while m_installedPacksLoaded only
 * guards against asking for the installed list again.
 */
#include "modules/stickers/view.h"

#include <utility>

#include "modules/stickers/io_interface.h"

namespace stickers_module {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Copies the stickers, as the pack is const here and its caller keeps it.
std::shared_ptr<StickerList> listOf(const StickerPackItem& pack) {
  return std::make_shared<StickerList>(pack.stickers);
}

// The pack's stickers move into the list its row shows them by; the row keeps the rest.
std::shared_ptr<StickerList> takeList(StickerPackItem& pack) {
  // The exchange leaves an empty vector behind, so the stickers are not held twice, once in the
  // row and once in its list.
  return std::make_shared<StickerList>(std::exchange(pack.stickers, {}));
}

}  // namespace

View::View(AccessInterface& delegate, QObject* parent)
    : bridge::BridgeObject(parent),
      m_delegate(delegate),
      m_stickerPacks(std::make_unique<StickerPackList>()),
      m_recentStickers(std::make_unique<StickerList>()) {}

View::~View() = default;

void View::load(const std::string& stickerMarketAddress) {
  // Stored before the delegate is told, so the address can already be read while viewDidLoad runs.
  m_stickerMarketAddress = qt(stickerMarketAddress);
  m_delegate.viewDidLoad();
}

void View::clearStickers() { m_recentStickers->clear(); }

void View::addRecentStickerToList(const records::stickers::StickerDto& sticker) {
  m_recentStickers->addStickerToList({sticker.hash, sticker.packId, sticker.url});
  // Emitted even when the hash was already listed and no row was added.
  emit recentStickersUpdated();
}

// The market and the installed list arrive in either order and may both name a pack:
// it keeps one row, and it stays installed if either list says so. Otherwise a pack
// installed before a restart lost its tab when the market answered first, and got a
// second row when the installed list did.
void View::addStickerPackToList(StickerPackItem pack, bool installed, bool bought, bool pending) {
  if (m_stickerPacks->findIndexById(pack.id, false) >= 0) {
    const bool wasInstalled = m_stickerPacks->findIndexById(pack.id, true) >= 0;
    // This must precede updatePackFlags: markPackBought clears pending, and the next call then
    // sets it to the merged value. In the other order a pack both bought and pending would lose
    // its pending flag.
    if (bought) m_stickerPacks->markPackBought(pack.id);
    // For an installed row, a market entry with installed false and pending true becomes the call
    // (id, true, false): it stays installed and is not pending. For a row not installed, the same
    // entry passes (id, false, true).
    m_stickerPacks->updatePackFlags(pack.id, installed || wasInstalled, pending && !wasInstalled);
    return;
  }
  // The list is taken out in its own statement because the order in which arguments are evaluated
  // is not fixed, and the pack is moved from in the call below.
  std::shared_ptr<StickerList> stickers = takeList(pack);
  m_stickerPacks->addStickerPackToList(std::move(pack), std::move(stickers), installed, bought, pending);
}

void View::populateInstalledStickerPacks(const std::vector<StickerPackItem>& packs) {
  for (const auto& pack : packs) {
    // A pack already listed keeps its texts and its sticker list; only the flags change, to
    // installed, bought and not pending.
    if (m_stickerPacks->findIndexById(pack.id, false) >= 0)
      m_stickerPacks->updatePackFlags(pack.id, true, false);
    else
      m_stickerPacks->addStickerPackToList(pack, listOf(pack), true, true, false);
  }
}

void View::allPacksLoaded() {
  m_packsLoaded = true;
  m_packsLoadFailed = false;
  emit stickerPacksLoaded();
  emit packsLoadFailedChanged();
  emit installedStickerPacksUpdated();
}

// Leaves m_packsLoaded as it is. After loadStickers that is false, so QML sees a request that is
// no longer running but brought no packs.
void View::allPacksLoadFailed() {
  m_packsLoadFailed = true;
  emit packsLoadFailedChanged();
}

void View::onStickerPackInstalled(const QString& packId) {
  // Passing installed as true also marks the pack bought, and pending ends here.
  m_stickerPacks->updatePackFlags(packId, true, false);
  emit installedStickerPacksUpdated();
  emit stickerPackInstalled(packId);
}

void View::onStickerPackInstallFailed(const QString& packId) { emit stickerPackInstallFailed(packId); }

QVariant View::getStickerPackList() const {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<QObject*>(m_stickerPacks.get())); };
}

QVariant View::getRecentStickerList() const {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<QObject*>(m_recentStickers.get())); };
}

qlonglong View::getNumInstalledStickerPacks() {
  BRIDGE_SLOT -> qlonglong { return m_delegate.getNumInstalledStickerPacks(); };
}

// No row changes here; the installed flag is set once the module calls onStickerPackInstalled.
void View::install(const QString& packId) {
  BRIDGE_SLOT { m_delegate.installStickerPack(packId.toStdString()); };
}

// Clears pending and installed together; bought survives, since updatePackFlags cannot turn it
// off.
void View::resetBuyAttempt(const QString& packId) {
  BRIDGE_SLOT { m_stickerPacks->updatePackFlags(packId, false, false); };
}

// The row stays listed and keeps its bought flag, so the pack can be installed again without a new
// purchase.
void View::uninstall(const QString& packId) {
  BRIDGE_SLOT {
    m_delegate.uninstallStickerPack(packId.toStdString());
    m_stickerPacks->updatePackFlags(packId, false, false);
    // Only the topmost recent sticker of the pack leaves at once; the others go when the
    // recents are next loaded from the backend.
    m_recentStickers->removeFirstOfPack(packId);
    emit installedStickerPacksUpdated();
    emit recentStickersUpdated();
  };
}

bool View::getAllPacksLoaded() const {
  BRIDGE_SLOT -> bool { return m_packsLoaded; };
}

bool View::getPacksLoadFailed() const {
  BRIDGE_SLOT -> bool { return m_packsLoadFailed; };
}

// Both flags are reset before the request goes out, so an answer given during the call is not
// overwritten. Here stickerPacksLoaded announces that packsLoaded turned false, so a handler has
// to read the property rather than take the signal as success.
void View::loadStickers() {
  BRIDGE_SLOT {
    m_packsLoaded = false;
    m_packsLoadFailed = false;
    emit stickerPacksLoaded();
    emit packsLoadFailedChanged();
    m_delegate.obtainMarketStickerPacks();
  };
}

void View::getRecentStickers() {
  BRIDGE_SLOT { m_delegate.getRecentStickers(); };
}

// Once installedStickerPacksLoaded has been called, further requests from QML do nothing; this
// class never lowers the flag again.
void View::getInstalledStickerPacks() {
  BRIDGE_SLOT {
    if (!m_installedPacksLoaded) m_delegate.getInstalledStickerPacks();
  };
}

// The sticker joins the recents without waiting for the outcome of the sending. The list takes its
// copy first, because the strings are moved out of the local item in the delegate call.
void View::send(const QString& channelId, const QString& hash, const QString& replyTo, const QString& pack,
                const QString& url) {
  BRIDGE_SLOT {
    StickerItem sticker{hash.toStdString(), pack.toStdString(), url.toStdString()};
    m_recentStickers->addStickerToList(sticker);
    emit recentStickersUpdated();
    m_delegate.sendSticker(channelId.toStdString(), replyTo.toStdString(),
                           {std::move(sticker.hash), std::move(sticker.packId), std::move(sticker.url)});
  };
}

QString View::getStickersMarketAddress() const {
  BRIDGE_SLOT -> QString { return m_stickerMarketAddress; };
}

QString View::getWalletDefaultAddress() {
  BRIDGE_SLOT -> QString { return qt(m_delegate.getWalletDefaultAddress()); };
}

QString View::getCurrentCurrency() {
  BRIDGE_SLOT -> QString { return qt(m_delegate.getCurrentCurrency()); };
}

}  // namespace stickers_module
