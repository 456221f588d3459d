// What the card management module offers its view and its controller: the card flows'
// starts, the keypair questions the dialogs ask and the handlers of the card's and the
// account services' answers. Each operation's base body raises "No implementation
// available"; the module implements all of them.
#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>

namespace records::accounts { struct ConvertingProfileKeypairArgs; }
namespace records::quillet {
struct QuilletArgs;
struct QuilletKeysArgs;
struct QuilletExtendedPublicKeyArgs;
struct QuilletMetadataArgs;
struct QuilletStatusArgs;
}  // namespace records::quillet
namespace shared_models { class KeyPairItem; }
namespace wallet_account { struct QuilletMigrationArgs; }

namespace quillet_management {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual QVariant getModuleAsVariant() const;
  virtual void startGetMetadata(const std::string& pin, const std::string& pairingPassword);
  virtual void stopQuilletAction();
  virtual void onQuilletStateUpdated(const records::quillet::QuilletStatusArgs& args);
  virtual void onQuilletGetMetadataFinished(const records::quillet::QuilletMetadataArgs& args);
  virtual void startFactoryReset(const std::string& quilletUid);
  virtual void onQuilletFactoryResetFinished(const records::quillet::QuilletArgs& args);
  virtual std::string getKeyUidForSeedPhrase(const std::string& seedPhrase);
  virtual bool isKnownKeyUid(const std::string& keyUid);
  virtual bool isKeypairMigratedToColdWallet(const std::string& keyUid);
  virtual std::string getKeyPairNameForKeyUid(const std::string& keyUid);
  virtual std::string getKeyPairAccountPathsJsonForKeyUid(const std::string& keyUid);
  virtual void startImportingKeyPair(const std::string& pin, const std::string& seedPhrase,
                                     const std::string& metadataName, const std::string& metadataAccounts);
  virtual void startMigratingNonProfileKeypairToQuillet(const std::string& password, const std::string& pin,
                                                        const std::string& seedPhrase);
  virtual void startAddingKeyPairToVeltrixFromQuillet(const std::string& pin, const std::string& keyUid,
                                                      const std::string& metadataName,
                                                      const std::string& metadataAccounts,
                                                      const std::string& pairingPassword);
  virtual void onQuilletExportExtendedPublicKeyFinished(const records::quillet::QuilletExtendedPublicKeyArgs& args);
  virtual void onQuilletLoadSeedPhraseFinished(const records::quillet::QuilletKeysArgs& args);
  virtual std::string generateMnemonic();
  virtual void populateKeyPairModel();
  virtual bool isMnemonicBackedUp();
  virtual std::string getMnemonic();
  virtual void startMigratingProfileKeypairToQuillet(const std::string& password, const std::string& pin,
                                                     const std::string& seedPhrase);
  virtual void startMigratingProfileKeypairUsingExistingQuillet(const std::string& password, const std::string& pin,
                                                                const std::string& seedPhrase,
                                                                const std::string& pairingPassword);
  virtual void onConvertingProfileKeypairFinished(const records::accounts::ConvertingProfileKeypairArgs& args);
  virtual void startStopUsingQuilletForKeyPair(const std::string& keyUid, const std::string& seedPhrase,
                                               const std::string& newPassword);
  virtual void onStopUsingQuilletForKeyPairFinished(const wallet_account::QuilletMigrationArgs& args);
  virtual void onNonProfileKeypairMigratedToColdWalletFinished(const wallet_account::QuilletMigrationArgs& args);
  virtual void startStopUsingQuilletForProfileKeyPair(const std::string& seedPhrase, const std::string& newPassword);
  virtual void startChangeQuilletPIN(const std::string& currentPin, const std::string& newPin,
                                     const std::string& pairingPassword);
  virtual void onChangeQuilletPINFinished(const records::quillet::QuilletArgs& args);
  virtual void startChangeQuilletPUK(const std::string& currentPin, const std::string& newPuk,
                                     const std::string& pairingPassword);
  virtual void onChangeQuilletPUKFinished(const records::quillet::QuilletArgs& args);
  virtual void startRenameQuillet(const std::string& currentPin, const std::string& newName,
                                  const std::string& metadataAccountsJson, const std::string& pairingPassword);
  virtual void onRenameQuilletFinished(const records::quillet::QuilletArgs& args);
  virtual void startUnblockQuilletUsingPuk(const std::string& newPin, const std::string& puk,
                                           const std::string& pairingPassword);
  virtual void onUnblockQuilletFinished(const records::quillet::QuilletArgs& args);
  virtual void startUnblockQuilletUsingRecoveryPhrase(const std::string& newPin, const std::string& seedPhrase,
                                                      const std::string& metadataName,
                                                      const std::string& metadataAccountsJson);
  virtual void onQuilletRecoverFinished(const records::quillet::QuilletKeysArgs& args);
  virtual void startAsyncLogin(const std::string& keyUid, const std::string& pin, bool generateXPub,
                               const std::string& pairingPassword);
  virtual void onQuilletAsyncLoginFinished(const records::quillet::QuilletKeysArgs& args);
  virtual std::shared_ptr<shared_models::KeyPairItem> getKeyPairItemForKeyUid(const std::string& keyUid);
  virtual std::int64_t remainingKeypairCapacity();
  virtual std::int64_t remainingAccountCapacity();
};

}  // namespace quillet_management
