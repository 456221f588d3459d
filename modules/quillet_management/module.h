// The card management module: the Quillet card dialogs' state and operations. Its
// owner (the onboarding module before a profile is open, the main module after)
// creates one on demand, publishes its view's QVariant and destroys it when the
// dialogs close. Both owners get the same module; only the services they hand in
// differ (the onboarding has no wallet account and no privacy service).
#pragma once

#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "modules/quillet_management/flow.h"
#include "modules/quillet_management/io_interface.h"
#include "records/accounts/account_data.h"

class EventEmitter;
namespace accounts { class Service; }
namespace privacy { class Service; }
namespace quillet { class Service; }
namespace records::accounts { struct KeypairDto; }
namespace records::quillet { struct QuilletStatusDto; struct QuilletWalletDto; }
namespace wallet_account { class Service; }

namespace quillet_management {

class Controller;
class View;

// Who created the module; kept for the log and never called back.
enum class Owner { Onboarding, MainModule };

class Module final : public AccessInterface {
 public:
  // Builds the view, its QVariant and the controller, whose subscriptions start at once.
  Module(Owner owner, std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService,
         std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<privacy::Service> privacyService);
  // Releases whatever destroy() has not.
  ~Module() override;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  Owner owner() const { return m_owner; }
  View* view() const { return m_view.get(); }
  Controller& controller() const { return *m_controller; }
  Flow flow() const { return m_flow; }
  // Whether a phrase, a password or accounts of a flow are still held.
  bool holdsFlowSecrets() const;

  // Deletes the view and its QVariant, then drops the controller's subscriptions.
  void destroy() override;
  QVariant getModuleAsVariant() const override { return m_viewVariant; }

  // --- flow starts ---
  void startGetMetadata(const std::string& pin, const std::string& pairingPassword) override;
  void stopQuilletAction() override;
  void startFactoryReset(const std::string& quilletUid) override;
  void startImportingKeyPair(const std::string& pin, const std::string& seedPhrase, const std::string& metadataName,
                             const std::string& metadataAccounts) override;
  void startMigratingNonProfileKeypairToQuillet(const std::string& password, const std::string& pin,
                                                const std::string& seedPhrase) override;
  void startAddingKeyPairToVeltrixFromQuillet(const std::string& pin, const std::string& keyUid,
                                              const std::string& metadataName, const std::string& metadataAccounts,
                                              const std::string& pairingPassword) override;
  void startMigratingProfileKeypairToQuillet(const std::string& password, const std::string& pin,
                                             const std::string& seedPhrase) override;
  void startMigratingProfileKeypairUsingExistingQuillet(const std::string& password, const std::string& pin,
                                                        const std::string& seedPhrase,
                                                        const std::string& pairingPassword) override;
  void startStopUsingQuilletForKeyPair(const std::string& keyUid, const std::string& seedPhrase,
                                       const std::string& newPassword) override;
  void startStopUsingQuilletForProfileKeyPair(const std::string& seedPhrase, const std::string& newPassword) override;
  void startChangeQuilletPIN(const std::string& currentPin, const std::string& newPin,
                             const std::string& pairingPassword) override;
  void startChangeQuilletPUK(const std::string& currentPin, const std::string& newPuk,
                             const std::string& pairingPassword) override;
  void startRenameQuillet(const std::string& currentPin, const std::string& newName,
                          const std::string& metadataAccountsJson, const std::string& pairingPassword) override;
  void startUnblockQuilletUsingPuk(const std::string& newPin, const std::string& puk,
                                   const std::string& pairingPassword) override;
  void startUnblockQuilletUsingRecoveryPhrase(const std::string& newPin, const std::string& seedPhrase,
                                              const std::string& metadataName,
                                              const std::string& metadataAccountsJson) override;
  void startAsyncLogin(const std::string& keyUid, const std::string& pin, bool generateXPub,
                       const std::string& pairingPassword) override;

  // --- result handlers ---
  void onQuilletStateUpdated(const records::quillet::QuilletStatusArgs& args) override;
  void onQuilletGetMetadataFinished(const records::quillet::QuilletMetadataArgs& args) override;
  void onQuilletFactoryResetFinished(const records::quillet::QuilletArgs& args) override;
  void onQuilletExportExtendedPublicKeyFinished(const records::quillet::QuilletExtendedPublicKeyArgs& args) override;
  void onQuilletLoadSeedPhraseFinished(const records::quillet::QuilletKeysArgs& args) override;
  void onConvertingProfileKeypairFinished(const records::accounts::ConvertingProfileKeypairArgs& args) override;
  void onStopUsingQuilletForKeyPairFinished(const wallet_account::QuilletMigrationArgs& args) override;
  void onNonProfileKeypairMigratedToColdWalletFinished(const wallet_account::QuilletMigrationArgs& args) override;
  void onChangeQuilletPINFinished(const records::quillet::QuilletArgs& args) override;
  void onChangeQuilletPUKFinished(const records::quillet::QuilletArgs& args) override;
  void onRenameQuilletFinished(const records::quillet::QuilletArgs& args) override;
  void onUnblockQuilletFinished(const records::quillet::QuilletArgs& args) override;
  void onQuilletRecoverFinished(const records::quillet::QuilletKeysArgs& args) override;
  void onQuilletAsyncLoginFinished(const records::quillet::QuilletKeysArgs& args) override;

  // --- queries ---
  std::string getKeyUidForSeedPhrase(const std::string& seedPhrase) override;
  bool isKnownKeyUid(const std::string& keyUid) override;
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) override;
  std::string getKeyPairNameForKeyUid(const std::string& keyUid) override;
  std::string getKeyPairAccountPathsJsonForKeyUid(const std::string& keyUid) override;
  std::string generateMnemonic() override;
  void populateKeyPairModel() override;
  bool isMnemonicBackedUp() override;
  std::string getMnemonic() override;
  std::shared_ptr<shared_models::KeyPairItem> getKeyPairItemForKeyUid(const std::string& keyUid) override;
  std::int64_t remainingKeypairCapacity() override;
  std::int64_t remainingAccountCapacity() override;

  // --- shared steps of the starts and the handlers ---
  // Logs the text and emits the error signal of the running flow.
  void emitError(const std::string& error);
  bool prepareAccountsData(const std::string& extendedPublicKey, const std::string& accountsJson);
  void loadKeyPairToQuillet(const std::string& pin, const std::string& seedPhrase, const std::string& keyPairName,
                            const std::string& accountsJson);
  const std::vector<records::accounts::AccountData>& accountsData() const { return m_accountsData; }
  // Empty on success, else the error text.
  std::string addKeyPairStoredOnQuillet();

 private:
  std::shared_ptr<records::accounts::KeypairDto> knownKeypair(const std::string& keyUid);
  void convertProfileKeypairToQuillet();
  // The phrase, the passwords and the accounts of a flow go once it has ended.
  void forgetFlowSecrets();
  // Ends the running flow with one of the view's argument-less success signals.
  void endFlow(void (View::*success)());
  // Asks again what the app knows of the card's keypair: on each report of the card and
  // at each flow's end, as a flow changes the app's keypairs without a new report.
  void refreshCardKeypair();

  Owner m_owner;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;

  Flow m_flow = Flow::ImportingKeyPair;
  std::string m_password;
  std::string m_keyUid;
  std::string m_quilletUid;
  std::string m_keyPairName;
  std::string m_extendedPublicKey;
  std::string m_masterKeyAddress;
  std::vector<records::accounts::AccountData> m_accountsData;
  std::string m_seedPhrase;
  std::string m_metadataAccounts;
};

// The card's metadata accounts as one compact JSON array of {"path","address","publicKey"}.
std::string buildMetadataWalletAccountsJson(const std::vector<records::quillet::QuilletWalletDto>& wallets);

// The "path" texts of a metadata accounts array; the error for a text that is no JSON.
struct MetadataPaths {
  std::string error;
  std::vector<std::string> paths;
};
MetadataPaths parseMetadataAccountsPaths(const std::string& json);

}  // namespace quillet_management
