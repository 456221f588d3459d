#include "modules/quillet_management/io_interface.h"

#include "core/errors.h"

namespace quillet_management {

void AccessInterface::destroy() { throwNoImplementation("destroy"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::startGetMetadata(const std::string&, const std::string&) { throwNoImplementation("startGetMetadata"); }
void AccessInterface::stopQuilletAction() { throwNoImplementation("stopQuilletAction"); }
void AccessInterface::onQuilletStateUpdated(const records::quillet::QuilletStatusArgs&) { throwNoImplementation("onQuilletStateUpdated"); }
void AccessInterface::onQuilletGetMetadataFinished(const records::quillet::QuilletMetadataArgs&) { throwNoImplementation("onQuilletGetMetadataFinished"); }
void AccessInterface::startFactoryReset(const std::string&) { throwNoImplementation("startFactoryReset"); }
void AccessInterface::onQuilletFactoryResetFinished(const records::quillet::QuilletArgs&) { throwNoImplementation("onQuilletFactoryResetFinished"); }
std::string AccessInterface::getKeyUidForSeedPhrase(const std::string&) { throwNoImplementation("getKeyUidForSeedPhrase"); }
bool AccessInterface::isKnownKeyUid(const std::string&) { throwNoImplementation("isKnownKeyUid"); }
bool AccessInterface::isKeypairMigratedToColdWallet(const std::string&) { throwNoImplementation("isKeypairMigratedToColdWallet"); }
std::string AccessInterface::getKeyPairNameForKeyUid(const std::string&) { throwNoImplementation("getKeyPairNameForKeyUid"); }
std::string AccessInterface::getKeyPairAccountPathsJsonForKeyUid(const std::string&) { throwNoImplementation("getKeyPairAccountPathsJsonForKeyUid"); }
void AccessInterface::startImportingKeyPair(const std::string&, const std::string&, const std::string&, const std::string&) { throwNoImplementation("startImportingKeyPair"); }
void AccessInterface::startMigratingNonProfileKeypairToQuillet(const std::string&, const std::string&, const std::string&) { throwNoImplementation("startMigratingNonProfileKeypairToQuillet"); }
void AccessInterface::startAddingKeyPairToVeltrixFromQuillet(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) { throwNoImplementation("startAddingKeyPairToVeltrixFromQuillet"); }
void AccessInterface::onQuilletExportExtendedPublicKeyFinished(const records::quillet::QuilletExtendedPublicKeyArgs&) { throwNoImplementation("onQuilletExportExtendedPublicKeyFinished"); }
void AccessInterface::onQuilletLoadSeedPhraseFinished(const records::quillet::QuilletKeysArgs&) { throwNoImplementation("onQuilletLoadSeedPhraseFinished"); }
std::string AccessInterface::generateMnemonic() { throwNoImplementation("generateMnemonic"); }
void AccessInterface::populateKeyPairModel() { throwNoImplementation("populateKeyPairModel"); }
bool AccessInterface::isMnemonicBackedUp() { throwNoImplementation("isMnemonicBackedUp"); }
std::string AccessInterface::getMnemonic() { throwNoImplementation("getMnemonic"); }
void AccessInterface::startMigratingProfileKeypairToQuillet(const std::string&, const std::string&, const std::string&) { throwNoImplementation("startMigratingProfileKeypairToQuillet"); }
void AccessInterface::startMigratingProfileKeypairUsingExistingQuillet(const std::string&, const std::string&, const std::string&, const std::string&) { throwNoImplementation("startMigratingProfileKeypairUsingExistingQuillet"); }
void AccessInterface::onConvertingProfileKeypairFinished(const records::accounts::ConvertingProfileKeypairArgs&) { throwNoImplementation("onConvertingProfileKeypairFinished"); }
void AccessInterface::startStopUsingQuilletForKeyPair(const std::string&, const std::string&, const std::string&) { throwNoImplementation("startStopUsingQuilletForKeyPair"); }
void AccessInterface::onStopUsingQuilletForKeyPairFinished(const wallet_account::QuilletMigrationArgs&) { throwNoImplementation("onStopUsingQuilletForKeyPairFinished"); }
void AccessInterface::onNonProfileKeypairMigratedToColdWalletFinished(const wallet_account::QuilletMigrationArgs&) { throwNoImplementation("onNonProfileKeypairMigratedToColdWalletFinished"); }
void AccessInterface::startStopUsingQuilletForProfileKeyPair(const std::string&, const std::string&) { throwNoImplementation("startStopUsingQuilletForProfileKeyPair"); }
void AccessInterface::startChangeQuilletPIN(const std::string&, const std::string&, const std::string&) { throwNoImplementation("startChangeQuilletPIN"); }
void AccessInterface::onChangeQuilletPINFinished(const records::quillet::QuilletArgs&) { throwNoImplementation("onChangeQuilletPINFinished"); }
void AccessInterface::startChangeQuilletPUK(const std::string&, const std::string&, const std::string&) { throwNoImplementation("startChangeQuilletPUK"); }
void AccessInterface::onChangeQuilletPUKFinished(const records::quillet::QuilletArgs&) { throwNoImplementation("onChangeQuilletPUKFinished"); }
void AccessInterface::startRenameQuillet(const std::string&, const std::string&, const std::string&, const std::string&) { throwNoImplementation("startRenameQuillet"); }
void AccessInterface::onRenameQuilletFinished(const records::quillet::QuilletArgs&) { throwNoImplementation("onRenameQuilletFinished"); }
void AccessInterface::startUnblockQuilletUsingPuk(const std::string&, const std::string&, const std::string&) { throwNoImplementation("startUnblockQuilletUsingPuk"); }
void AccessInterface::onUnblockQuilletFinished(const records::quillet::QuilletArgs&) { throwNoImplementation("onUnblockQuilletFinished"); }
void AccessInterface::startUnblockQuilletUsingRecoveryPhrase(const std::string&, const std::string&, const std::string&, const std::string&) { throwNoImplementation("startUnblockQuilletUsingRecoveryPhrase"); }
void AccessInterface::onQuilletRecoverFinished(const records::quillet::QuilletKeysArgs&) { throwNoImplementation("onQuilletRecoverFinished"); }
void AccessInterface::startAsyncLogin(const std::string&, const std::string&, bool, const std::string&) { throwNoImplementation("startAsyncLogin"); }
void AccessInterface::onQuilletAsyncLoginFinished(const records::quillet::QuilletKeysArgs&) { throwNoImplementation("onQuilletAsyncLoginFinished"); }
std::shared_ptr<shared_models::KeyPairItem> AccessInterface::getKeyPairItemForKeyUid(const std::string&) { throwNoImplementation("getKeyPairItemForKeyUid"); }
std::int64_t AccessInterface::remainingKeypairCapacity() { throwNoImplementation("remainingKeypairCapacity"); }
std::int64_t AccessInterface::remainingAccountCapacity() { throwNoImplementation("remainingAccountCapacity"); }

}  // namespace quillet_management
