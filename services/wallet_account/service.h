// The wallet account service: the profile's keypairs with their accounts and the
// watch-only accounts, mirroring the backend's account store in memory on the main
// thread, and the token balances of every account. Lookups hand out the stored
// records themselves (shared), so a holder sees every later change. Operations
// never raise: failures are logged (topic "wallet-account-service") and leave the
// store as it was. Its QObject face takes the answers of its background tasks.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/wallet_account/token_balances.h"

class EventEmitter;
namespace records::rpc { struct RpcResponse; }
class ThreadPool;
namespace accounts { class Service; }
namespace bridge { class Debouncer; }
namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace records::wallet { class TokenItemObj; }
namespace records::accounts { struct NewWalletAccount; }
namespace signal_records { struct MessageSignal; struct WalletSignal; }

namespace wallet_account {

using records::accounts::KeypairDto;
using records::accounts::WalletAccountDto;
using AccountRef = std::shared_ptr<WalletAccountDto>;
using KeypairRef = std::shared_ptr<KeypairDto>;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService, std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<currency::Service> currencyService);
  ~Service() override;

  // After login: the debouncer of balance builds, the watch-only accounts and the
  // keypairs from the backend, the ENS names of their addresses, the event
  // handlers, and a forced balance build of every wallet address.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- store (filled by init) ---
  // Refused with an error log when the address is already stored.
  void storeWatchOnlyAccount(const AccountRef& account);
  // Refused with an error log for an empty or an already stored key UID.
  void storeKeypair(const KeypairRef& keypair);
  // Appends the account to its stored keypair's list; refused with an error log for
  // an empty key UID, a key UID of no stored keypair, or an address it already holds
  // (ignoring ASCII case).
  void storeAccountToKeypair(const AccountRef& account);
  // Brings the store up to date with the backend's watch-only accounts and keypairs,
  // looks up the ENS names of what is new, announces each new account when `notify`,
  // and asks for a forced balance build of the new addresses.
  void addNewAccountsToLocalStoreAndNotify(bool notify);
  // Starts the backend's wallet ("wallet_startWallet") when the wallet is enabled; a
  // failed call is raised.
  void startWallet();

  // --- wallet data synced from paired devices ---
  // "messages.new": its watch-only accounts, keypairs and positions.
  void handleSyncedWalletData(const signal_records::MessageSignal& signal);
  // A removed account leaves the store, a known one is updated, an unknown one makes
  // the store read the backend again.
  void handleChangedWalletAccount(const AccountRef& account, bool notify);

  // --- lookups ---
  // A watch-only account by its exact address, else the one account of a keypair
  // whose address equals it ignoring ASCII case (a keypair holding it twice gives
  // none for it).
  AccountRef getAccountByAddress(const std::string& address) const;
  void clearAssetsLoading(const std::string& address);
  // Rebuilds the balances by account from the grouped balances.
  void indexBalancesByAccount();
  // The stored keypair of that key UID. Until the keypairs were read from the
  // backend once, they are read first, and a failed read raises.
  KeypairRef getKnownKeypairByKeyUid(const std::string& keyUid);
  std::vector<KeypairRef> getKnownKeypairs() const;
  // A new record read from the backend ("accounts_getKeypairByKeyUID"), none for an
  // empty key UID (no call) or on any failure (logged at info level).
  KeypairRef getKeypairByKeyUid(const std::string& keyUid) const;
  // Copies the changeable fields of a keypair and of its accounts already stored.
  void replaceKeypair(const KeypairDto& keypair);
  // The positions the backend stores, copied into the stored accounts.
  void updateAccountsPositions();
  // Every keypair's accounts (the profile keypair's without its chat account), then
  // the watch-only accounts, stably sorted by position.
  std::vector<AccountRef> getWalletAccounts() const;
  std::vector<std::string> getWalletAddresses() const;
  KeypairRef getKeypairByAccountAddress(const std::string& address) const;
  std::vector<AccountRef> getAccountsByAddresses(const std::vector<std::string>& addresses) const;
  // Whether the account's keys are on the Quillet card: a default-path account of a
  // stored keypair whose cold wallet is "veltrix-quillet".
  bool isQuilletAccount(const AccountRef& account) const;
  // Merged by the debouncer into the next balance build (forced refresh).
  void buildAllTokens(const std::vector<std::string>& addresses);
  void buildAllTokens(const std::vector<std::string>& addresses, bool forceRefresh);

  // --- operations ---
  // An empty text leaves its field; without an address only the positions are
  // read again (when positionUpdated is true) and announced.
  void updateAccountInLocalStoreAndNotify(const std::string& address, const std::string& name,
                                          const std::string& colorId, const std::string& emoji,
                                          const std::string& ens, const std::string& operable,
                                          std::optional<bool> positionUpdated, bool notify);
  // Empty when the backend stored the new name, colour and emoji, else why not (an
  // unknown address included); a failure changes nothing kept here.
  std::string updateWalletAccount(const std::string& address, const std::string& accountName,
                                  const std::string& colorId, const std::string& emoji);
  void updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance);
  // The password goes hashed, unless the profile's keys are on the card. Neither it
  // nor its hash is ever logged. Empty once the backend removed the account, else why not.
  std::string deleteAccount(const std::string& address, const std::string& password);
  void removeAccountFromLocalStoreAndNotify(const std::string& address, bool notify);
  void updateKeypairOperabilityInLocalStoreAndNotify(const std::vector<std::string>& keyUids);
  // --- operability (the user typed a password) ---
  // The password goes hashed unless the profile's keys are on the card.
  void cleanKeystoreFiles(const std::string& password);
  // Marks what the backend names fully operable and announces each account.
  void makePartiallyOperableAccoutsFullyOperable(const std::string& password, bool hashPasswordFirst);
  // --- making a keypair fully operable from its secret ---
  // The phrase (or private key) is sent ("accounts_make…KeypairFullyOperable", with
  // the password hashed when doPasswordHashing; the backend judges the secret); then
  // the accounts of the keypair of that key UID are marked fully operable and
  // "importedKeypairs" announced. Empty on success, else the error; neither the secret
  // nor the password is logged.
  std::string makeSeedPhraseKeypairFullyOperable(const std::string& keyUid, const std::string& seedPhrase,
                                                 const std::string& password, bool doPasswordHashing);
  std::string makePrivateKeyKeypairFullyOperable(const std::string& keyUid, const std::string& privateKey,
                                                 const std::string& password, bool doPasswordHashing);
  void refreshWalletData();
  // The value in the wallet currency of the balances of those accounts (exact
  // addresses) on those chains; a balance whose token is not known adds nothing.
  double getTotalCurrencyBalance(const std::vector<std::string>& addresses,
                                 const std::vector<std::int64_t>& chainIds) const;

  // --- address tasks and queries ---
  // The chain id an RPC URL serves, answered as "walletAccount/chainIdForUrlFetched".
  void fetchChainIdForUrl(const std::string& url, bool isMainUrl);
  // The addresses at `paths` of the key at `derivedFrom`, answered as
  // "walletAccount/derivedAddressesFetched" with `uniqueId`: every listener hears
  // every answer, and the caller takes only its own. `hashPasswordFirst` hashes the
  // password here.
  void fetchDerivedAddresses(const std::string& uniqueId, const std::string& password, const std::string& derivedFrom,
                             const std::vector<std::string>& paths, bool hashPasswordFirst);
  bool isChecksumValidForAddress(const std::string& address);
  bool hasPairedDevices();
  // Which addresses the profile holds ("walletAccount/addressAlreadyAddedFetched"
  // after each address) and the details of each new one, in the background
  // ("walletAccount/addressDetailsFetched"); both carry `uniqueId`.
  void fetchDetailsForAddresses(const std::string& uniqueId, const std::vector<std::string>& addresses);
  // 0 when the backend says so or could not be asked.
  std::int64_t remainingAccountCapacity();
  std::int64_t remainingKeypairCapacity();
  std::vector<AccountRef> getStoredWatchOnlyAccounts() const;

  // --- adding accounts and keypairs (the add-account popup) ---
  // Each store returns the error text, empty on success, after which the store is
  // refreshed from the backend and the new accounts announced. The password goes
  // hashed when `doPasswordHashing` and it is not empty; neither it, its hash, the
  // phrase nor the key is ever logged.
  std::string addWalletAccount(const std::string& password, bool doPasswordHashing, const std::string& name,
                               const std::string& address, const std::string& path, const std::string& publicKey,
                               const std::string& keyUid, const std::string& accountType, const std::string& colorId,
                               const std::string& emoji, bool hideFromTotalBalance);
  std::string addNewSeedPhraseKeypair(const std::string& seedPhrase, const std::string& password, bool doPasswordHashing,
                                      const std::string& keypairName,
                                      const records::accounts::NewWalletAccount& account);
  std::string addNewPrivateKeyKeypair(const std::string& privateKey, const std::string& password, bool doPasswordHashing,
                                      const std::string& keypairName,
                                      const records::accounts::NewWalletAccount& account);
  // The backend's answers, or the empty text / 0 when it fails (logged) or answers
  // another kind (not logged).
  std::string resolveSuggestedPathForKeypair(const std::string& keyUid);
  std::int64_t getNumOfAddressesToGenerateForKeypair(const std::string& keyUid);
  std::int64_t remainingWatchOnlyAccountCapacity();
  // A fresh random recovery phrase, or the empty text when the backend fails (logged
  // without the words).
  std::string getRandomMnemonic();

  // --- keypair migrations between the app and a Quillet card ---
  // The password is what the backend expects (the caller hashes it); neither it nor
  // the phrase is logged.
  void migrateNonProfileColdWalletKeypairToApp(const std::string& keyUid, const std::string& seedPhrase,
                                               const std::string& password);
  void migrateNonProfileKeypairToColdWallet(const std::string& keyUid, const std::string& password,
                                            const std::string& coldWallet);

  // --- kept for the window until the wallet section builds on the store ---
  // Marks the address as shown to the user (accounts_addressWasShown); a failure is
  // logged, never raised.
  void addressWasShown(const std::string& address);

  const TokenBalanceGroups& groupedTokenBalances() const { return m_groupedTokenBalances; }
  bool hasBalanceCache() const { return m_hasBalanceCache; }
  // The services the wallet modules reach through this one (currency, test networks, market data).
  const std::shared_ptr<settings::Service>& settingsService() const { return m_settingsService; }
  const std::shared_ptr<token::Service>& tokenService() const { return m_tokenService; }
  const std::shared_ptr<currency::Service>& currencyService() const { return m_currencyService; }

 public slots:
  void onAllTokensBuilt(const QString& response);
  void onDerivedAddressesFetched(const QString& jsonString);
  void onDerivedAddressesForMnemonicFetched(const QString& jsonString);
  void onAddressDetailsFetched(const QString& jsonString);
  void onFetchChainIdForUrl(const QString& jsonString);
  void onNonProfileColdWalletKeypairMigratedToApp(const QString& response);
  void onNonProfileKeypairMigratedToColdWallet(const QString& response);
  void onENSNamesFetched(const QString& response);

 private:
  std::vector<AccountRef> getWatchOnlyAccounts() const;
  std::vector<KeypairRef> getKeypairs() const;
  std::vector<KeypairRef> readKeypairs() const;
  void fetchENSNamesForAddresses(const std::vector<std::string>& addresses, std::int64_t chainId);
  void buildTokensForAccounts(const std::vector<std::string>& addresses, bool forceRefresh);
  void subscribeToEvents();
  void handleWalletSignal(const signal_records::WalletSignal& signal);
  void onPasswordProvided(const std::string& keyUid, const std::string& password);
  void onConvertingProfileKeypair(bool success);
  // Starts the waiting build when none is in flight.
  void startNextBuild();
  // What the balances need of the token and currency services: the token of a key
  // (none when it is not known), its price in the wallet currency, and a raw amount
  // in whole units of the token.
  std::shared_ptr<const records::wallet::TokenItemObj> tokenByKey(const std::string& key) const;
  double tokenPrice(const std::string& key) const;
  double amountToFloat(const std::string& tokenKey, const UInt256& amount) const;
  void derivedAddressesAnswer(const QString& jsonString, Event<DerivedAddressesArgs> event);
  void coldWalletMigrationAnswer(const QString& response, bool requireKnownKeypair, const char* failureLog,
                                 Event<QuilletMigrationArgs> event);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<currency::Service> m_currencyService;
  // Ordered maps, by address and key UID: an order that does not change from run to
  // run keeps ties in getWalletAccounts where they were.
  std::map<std::string, AccountRef> m_watchOnlyAccounts;
  std::map<std::string, KeypairRef> m_keypairs;
  TokenBalanceGroups m_groupedTokenBalances;
  // The same balances by account, each account's in the order of the groups: a total
  // of one account reads its own balances instead of every account's.
  std::unordered_map<std::string, std::vector<std::shared_ptr<const AccountTokenBalance>>> m_balancesByAccount;
  bool m_hasBalanceCache = false;
  std::shared_ptr<bridge::Debouncer> m_buildTokensDebouncer;
  // One balance build at a time: the addresses of the one in flight (its answer
  // clears their loading marks, also when it failed), and the requests that came
  // meanwhile, merged into the next.
  bool m_buildInFlight = false;
  std::vector<std::string> m_buildingAddresses;
  std::vector<std::string> m_nextBuildAddresses;
  bool m_nextBuildForced = false;
  bool m_nextBuildWaiting = false;
  // Whether the keypairs were read from the backend once: until then a keypair
  // lookup reads them first, so that a profile check before start-up or after a
  // failed read does not take "not read" for "not there".
  mutable bool m_keypairsRead = false;
  // Accounts whose last answer held a balance of a token the token service did not
  // know: built again when the token list has been refreshed.
  std::set<std::string> m_accountsWithUnknownTokens;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

// Whether a backend reply that did not fail still reports a failure in its result's
// "error" text (logged as the description, under procName). Any thread.
bool checkRpcResponse(const char* procName, const records::rpc::RpcResponse& response);

}  // namespace wallet_account
