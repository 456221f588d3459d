#include "modules/stickers/io_interface.h"

#include "core/errors.h"

namespace stickers_module {

// Reported as "delete", not as "destroy": search for that word when tracing the error.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// Raises instead of answering false, so an object that lacks this cannot be mistaken for one still
// loading.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::getRecentStickers() { throwNoImplementation("getRecentStickers"); }
void AccessInterface::getInstalledStickerPacks() { throwNoImplementation("getInstalledStickerPacks"); }
void AccessInterface::installedStickerPacksLoaded() { throwNoImplementation("installedStickerPacksLoaded"); }
void AccessInterface::obtainMarketStickerPacks() { throwNoImplementation("obtainMarketStickerPacks"); }
void AccessInterface::addRecentStickerToList(const StickerDto&) { throwNoImplementation("addRecentStickerToList"); }
void AccessInterface::clearStickers() { throwNoImplementation("clearStickers"); }
// No value is returned here or in the other non-void bodies: they rely on throwNoImplementation
// not coming back.
std::int64_t AccessInterface::getNumInstalledStickerPacks() { throwNoImplementation("getNumInstalledStickerPacks"); }
void AccessInterface::allPacksLoaded() { throwNoImplementation("allPacksLoaded"); }
void AccessInterface::allPacksLoadFailed() { throwNoImplementation("allPacksLoadFailed"); }
void AccessInterface::installStickerPack(const std::string&) { throwNoImplementation("installStickerPack"); }
void AccessInterface::onStickerPackInstalled(const std::string&) { throwNoImplementation("onStickerPackInstalled"); }
void AccessInterface::uninstallStickerPack(const std::string&) { throwNoImplementation("uninstallStickerPack"); }
void AccessInterface::sendSticker(const std::string&, const std::string&, const StickerDto&) {
  throwNoImplementation("sendSticker");
}
void AccessInterface::populateInstalledStickerPacks(const std::vector<StickerPackDto>&) {
  throwNoImplementation("populateInstalledStickerPacks");
}
// The parameters are left unnamed because the bodies do not use them; their meaning is in the
// header.
void AccessInterface::addStickerPackToList(const StickerPackDto&, bool, bool, bool) {
  throwNoImplementation("addStickerPackToList");
}
std::string AccessInterface::getWalletDefaultAddress() { throwNoImplementation("getWalletDefaultAddress"); }
std::string AccessInterface::getCurrentCurrency() { throwNoImplementation("getCurrentCurrency"); }
void AccessInterface::stickerTransactionSent(std::int64_t, const std::string&, const std::string&,
                                             const std::string&) {
  throwNoImplementation("stickerTransactionSent");
}
void AccessInterface::stickerTransactionConfirmed(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("stickerTransactionConfirmed");
}
void AccessInterface::stickerTransactionReverted(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("stickerTransactionReverted");
}
// A failed installation is reported by its own operation, so an object that handles only
// onStickerPackInstalled raises here when a pack fails.
void AccessInterface::onStickerPackInstallFailed(const std::string&) {
  throwNoImplementation("onStickerPackInstallFailed");
}

}  // namespace stickers_module
