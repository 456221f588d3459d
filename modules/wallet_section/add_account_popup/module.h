// The add-account popup's module as the wallet section starts it: for adding an
// account it offers the user's keypairs (private-key ones aside) and the options to
// import, add a master key or watch an address; for editing it shows the account's
// own keypair and values. For a keypair of the wallet it suggests the next path, asks
// for the password where the keys need it, derives the address at the path (or the
// addresses of a path that ends in "/") and stores the account; a watch-only address is
// stored as typed once it is an address. Its steps (the popup state base) lead
// to a new keypair: an imported phrase or private key, or a new phrase, stored with its
// first account. A store or update the backend refuses keeps the popup open with the
// error; any other end closes it through the section.
#pragma once

#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "modules/popup_state/state_action.h"
#include "modules/wallet_section/add_account_popup/io_interface.h"
#include "modules/wallet_section/add_account_popup/origins.h"
#include "modules/wallet_section/shown_view.h"
#include "records/accounts/generated_account_dto.h"

class EventEmitter;
class EventSubscriptions;
namespace accounts { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }
namespace wallet_account { struct DerivedAddressesArgs; struct DerivedAddressDto; }

namespace add_account {

class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Module() override;

  void destroy() override;
  QVariant getModuleAsVariant() const override;
  // Each tells the section once the popup can be shown; a load that stops early
  // (logged) tells it nothing.
  void loadForAddingAccount(bool addingWatchOnlyAccount) override;
  void loadForEditingAccount(const QString& address) override;
  // Selects the origin of that key UID, an option label included; one the origins do
  // not hold is logged.
  void changeSelectedOrigin(const QString& keyUid) override;
  void changeDerivationPath(const QString& path) override;
  void resetDerivationPath() override;
  void changeWatchOnlyAccountAddress(const QString& address) override;
  void finalizeAction() override;
  void onUserAuthenticated(const QString& password, const QString& pin, const QString& keyUid) override;
  // The popup closes: the section deletes this module once the caller has returned.
  void closeAddAccountPopup() override;
  void onBackActionClicked() override;
  void onPrimaryActionClicked() override;
  void onSecondaryActionClicked() override;
  void onTertiaryActionClicked() override;
  void onQuaternaryActionClicked() override;
  void onCancelActionClicked() override;
  QString getSeedPhrase() const override;
  // Whether the wallet lacks the keypair of the phrase's account; the words are not
  // checked, so a phrase that makes no account (no key UID) answers true.
  bool validSeedPhrase(const QString& seedPhrase) override;
  void changeSeedPhrase(const QString& seedPhrase) override;
  void changePrivateKey(const QString& privateKey) override;
  void changeSelectedDerivedAddress(const QString& address) override;
  void authenticateForEditingDerivationPath() override;
  // Asks for the details of every address of the list; each answer updates its row,
  // the rows with details gathering at the top.
  void startScanningForActivity() override;
  bool isChecksumValidForAddress(const QString& address) override;
  std::int64_t remainingAccountCapacity() override;
  std::int64_t remainingKeypairCapacity() override;
  std::int64_t remainingWatchOnlyAccountCapacity() override;
  void buildNewSeedPhraseKeypairAndAddItToOrigin() override;
  void buildNewPrivateKeyKeypairAndAddItToOrigin() override;
  bool createNewMasterKey() override;

  View* view() const { return m_view.get(); }
  bool closed() const { return m_closed.isSet(); }

 private:
  // Why the password was asked for: to store the account, or to show the path's
  // addresses first.
  enum class AuthenticationReason { AddingAccount, EditingDerivationPath };

  void startLoad(bool editMode);
  void runAction(popup_state::Action action);
  // Copies the item into the selected origin (another origin's addresses go), suggests
  // its path, and derives the path's address where no password is needed.
  void setSelectedOriginItem(const shared_models::KeyPairItem& item);
  bool keypairExists(const std::string& keyUid) const;
  bool keypairDerivesFromXpub(const std::string& keyUid) const;
  // Whether the password must be given before the selected origin's addresses are
  // derived: not for the watched address, the keypair last authenticated, a keypair
  // with its extended public key, nor, once the profile's password is given, for any
  // keypair that is not on a card.
  bool isAuthenticationNeeded() const;
  // The paths the current derivation path stands for: itself, or for a path ending
  // in "/" each index the backend suggests at which the origin has no account.
  std::vector<std::string> pathsToFetch() const;
  // Derives the addresses of the path by the origin's road. One fetch runs at a time:
  // a path changed meanwhile is fetched when the running one answers.
  void fetchAddressesForSelectedOrigin();
  void fetchFromExtendedPublicKey(const std::vector<std::string>& paths);
  // The answer of a derivation: from the wallet's keys or extended public key, or
  // (fromMnemonic) from a phrase entered in the popup.
  void onAddressesFetched(const std::vector<wallet_account::DerivedAddressDto>& addresses, const std::string& error,
                          bool fromMnemonic);
  // Fills the address list with the path's addresses; a single path's one is selected.
  void setDerivedAddresses(const std::vector<wallet_account::DerivedAddressDto>& records);
  // Asks the password for the selected origin's keys; a card keypair whose extended
  // public key the wallet lacks is told to QML instead (none of its addresses can be
  // derived here), and one whose extended public key is known needs none.
  void authenticateSelectedOrigin(AuthenticationReason reason);
  // The details of the addresses: whether each is an account already and whether it
  // has activity. Answers of an earlier request are not taken.
  void fetchDetailsForAddresses(const std::vector<std::string>& addresses);
  // Merges an answer into the item it is about: the list's row, the selected address,
  // the private key's or the watched one, by the step the popup shows.
  void updateDerivedAddresses(const std::vector<wallet_account::DerivedAddressDto>& details, const std::string& error,
                              bool fromAddressDetails);
  void storeAccount();
  void updateAccount();
  void wipeSecrets();
  // The popup stays open and enabled and shows why, a refused password as "Wrong
  // password".
  void keepOpenWithError(const std::string& error);

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  wallet_section::ShownView<View> m_view;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  // The password given at the last authentication and the key UID it was given for;
  // wiped with the module and when a newly selected origin needs another.
  std::string m_password;
  std::string m_authenticatedKeyUid;
  // Set by the close: the section deletes the module later, and nothing may act
  // for the popup meanwhile.
  popup_state::CloseFlag m_closed;
  bool m_fetching = false;
  bool m_storeAccountAfterFetch = false;
  // The path of the running fetch, and the identity of the latest derivation asked of
  // the wallet's keys or of a phrase entered in the popup (empty while the running fetch
  // takes the extended public key's road).
  std::string m_fetchingPath;
  std::string m_derivationRequestId;
  // The identity of the latest address-details request.
  std::string m_detailsRequestId;
  AuthenticationReason m_authenticationReason = AuthenticationReason::AddingAccount;
  // The phrase and the account made of the phrase or private key entered (or made)
  // in the popup; wiped with the module.
  std::string m_seedPhrase;
  records::accounts::GeneratedAccountDto m_generatedAccount;
};

}  // namespace add_account
