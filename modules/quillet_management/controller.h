// The card management module's link to the event bus and the services: it sends each
// card step of a flow as one queued card request, forwards the module's keypair
// questions to the account services (answering the neutral value when one was not
// given), and turns the card's and the services' reports into calls of the module's
// result handlers, which it drops when the module goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"

namespace accounts { class Service; }
namespace privacy { class Service; }
namespace quillet { class Service; }
namespace records::accounts {
struct DerivedAccounts;
struct GeneratedAccountDto;
struct KeypairDto;
struct WalletAccountDto;
}  // namespace records::accounts
namespace wallet_account { class Service; }

namespace quillet_management {

class AccessInterface;

class Controller {
 public:
  // The wallet account and privacy services may be absent (before a profile is
  // open); what needs them answers its neutral value then.
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<quillet::Service> quilletService, std::shared_ptr<accounts::Service> accountsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<privacy::Service> privacyService);

  // Subscribes the fourteen reports to the module's handlers.
  void init();
  // No report reaches the module afterwards.
  void disconnect();
  std::size_t subscriptionCount() const { return m_subscriptions.size(); }

  const std::shared_ptr<quillet::Service>& quilletService() const { return m_quilletService; }

  // --- card requests: each returns at once, its outcome comes as an event ---
  void getQuilletMetadata(const std::string& pin, const std::string& pairingPassword);
  void stopQuillet();
  void factoryResetQuillet(const std::string& quilletUid, const std::string& pairingPassword);
  void loadKeyPair(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                   const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                   const std::string& pairingPassword);
  void changeQuilletPin(const std::string& keyUid, const std::string& pin, const std::string& newPin,
                        const std::string& quilletUid, const std::string& pairingPassword);
  void changeQuilletPuk(const std::string& keyUid, const std::string& pin, const std::string& newPuk,
                        const std::string& quilletUid, const std::string& pairingPassword);
  void storeQuilletMetadata(const std::string& pin, const std::string& name, const std::vector<std::string>& paths,
                            const std::string& pairingPassword);
  void unblockQuilletUsingPuk(const std::string& keyUid, const std::string& puk, const std::string& newPin,
                              const std::string& quilletUid, const std::string& pairingPassword);
  void recoverQuillet(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                      const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                      const std::string& quilletUid, const std::string& pairingPassword);
  void exportExtendedPublicKey(const std::string& keyUid, const std::string& path, const std::string& pin,
                               const std::string& pairingPassword);

  // --- service operations ---
  std::string getKeyUidForSeedPhrase(const std::string& seedPhrase);
  std::string deriveExtendedPublicKeyAtPath(const std::string& mnemonic, const std::string& passphrase,
                                            const std::string& path);
  std::string getRandomMnemonic();
  records::accounts::GeneratedAccountDto createAccountFromMnemonic(const std::string& mnemonic);
  void convertQuilletProfileKeypairToRegular(const std::string& mnemonic, const std::string& currentPassword,
                                             const std::string& newPassword);
  records::accounts::DerivedAccounts deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      const std::string& extendedPublicKey, const std::vector<std::string>& paths);
  // Raises when the pairings file cannot be read or is no JSON object; nothing is
  // started then.
  void convertRegularProfileKeypairToQuillet(const std::string& quilletUid, const std::string& currentPassword,
                                             const std::string& newPassword);
  std::vector<std::shared_ptr<records::accounts::KeypairDto>> getKnownKeypairs();
  std::shared_ptr<records::accounts::KeypairDto> getKnownKeypairByKeyUid(const std::string& keyUid);
  std::int64_t remainingKeypairCapacity();
  std::int64_t remainingAccountCapacity();
  // Empty when the backend stored the keypair as kept on a card, else the error text.
  std::string addNewColdWalletStoredKeypair(const std::string& keyUid, const std::string& keypairName,
                                            const std::string& extendedPublicKey, const std::string& coldWallet,
                                            const std::string& masterKeyAddress,
                                            const std::vector<records::accounts::WalletAccountDto>& accounts);
  void migrateNonProfileColdWalletKeypairToApp(const std::string& keyUid, const std::string& seedPhrase,
                                               const std::string& password, bool doHashPassword);
  void migrateNonProfileKeypairToColdWallet(const std::string& keyUid, const std::string& password,
                                            const std::string& coldWallet, bool doHashPassword);
  bool isMnemonicBackedUp();
  std::string getMnemonic();
  void setStoreToKeychainValueNotNow();

 private:
  template <class ServicePtr>
  bool serviceApplicable(const ServicePtr& service, const char* name) const;

  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<quillet::Service> m_quilletService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<privacy::Service> m_privacyService;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace quillet_management
