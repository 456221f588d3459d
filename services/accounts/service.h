// The accounts service: the profiles stored on this machine, the logged-in
// account, login, profile creation and restore, and recovery-phrase checks. Every
// operation that calls the backend catches its failures, logs them (never the
// requests: they carry passwords, phrases and keys) and answers a neutral value or
// an error text for the user.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"
#include "records/accounts/account_dto.h"
#include "records/accounts/create_account_request.h"
#include "records/accounts/generated_account_dto.h"

class EventEmitter;
class ThreadPool;

namespace accounts {

// A phrase's key UID, or the backend's complaint about it; both empty when the
// check itself failed.
struct MnemonicValidation {
  std::string keyUid;
  std::string error;
};

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  // The stored profiles; asks the backend (initialising it) while the kept list is empty.
  std::vector<records::accounts::AccountDto> openedAccounts();
  bool openedAccountsContainsKeyUid(const std::string& keyUid);
  void clearOpenedAccounts() { m_accounts.clear(); }

  // The account the backend has logged in, or an empty account when none is (or
  // the backend cannot be asked; that is logged).
  records::accounts::AccountDto fetchLoggedInAccount() const;
  // Keeps the account as the logged-in one and points the local account settings
  // at its file.
  void setLoggedInAccount(const records::accounts::AccountDto& account);
  const records::accounts::AccountDto& loggedInAccount() const { return m_loggedInAccount; }
  // Opens the logged-in profile's settings file, named after the profile; nothing
  // while the name or the key UID is empty.
  void useLoggedInAccountSettingsFile();

  // Deletes a stored profile's data: empty on success, else the error text.
  std::string deleteMultiaccount(const std::string& keyUid);

  // Starts a login; a refusal arrives as "errorWhileLogin", success as "node.login".
  // The password goes out unchanged (the caller hashes a typed one).
  void loginAccount(const records::accounts::AccountDto& account, const std::string& password,
                    const std::string& quilletWhisperPrivateKey, const std::string& mnemonic,
                    const std::string& walletXPub, const std::string& dek);
  bool verifyPassword(const std::string& password);

  // Empty when the backend accepted the request, else the error text for the user.
  std::string createAccountAndLogin(const records::accounts::CreateAccountRequest& request);
  std::string restoreAccountAndLogin(const records::accounts::RestoreAccountRequest& request);

  MnemonicValidation validateMnemonic(const std::string& mnemonic);
  // The master account of a phrase with the accounts under the paths; the empty
  // record for an empty phrase (no backend call) or a failed request.
  records::accounts::GeneratedAccountDto createAccountFromMnemonicAndDeriveAccountsForPaths(
      const std::string& mnemonic, const std::vector<std::string>& paths);
  // The same with the encryption path alone, or with no path.
  records::accounts::GeneratedAccountDto createAccountFromMnemonic(const std::string& mnemonic, bool includeEncryption);
  records::accounts::GeneratedAccountDto createAccountFromPrivateKey(const std::string& privateKey);
  // The public keys and addresses under the paths of an extended public key; the
  // empty record for an empty key (no backend call) or a failed request.
  records::accounts::DerivedAccounts deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      const std::string& extendedPublicKey, const std::vector<std::string>& paths);
  // Derives the addresses of a phrase that is not imported on a pool worker; the
  // result arrives as "derivedAddressesFromNotImportedMnemonicFetched" with `uniqueId`:
  // every listener hears every answer, and the caller takes only its own.
  void fetchAddressesFromNotImportedMnemonic(const std::string& uniqueId, const std::string& mnemonic,
                                             const std::vector<std::string>& paths);

  // Whether the profile's database is encrypted under a data-encryption key; false
  // for every answer that does not say so, and after a logged failure.
  bool isProfileMigratedToDEKEncryption(const std::string& keyUid) const;
  // The same for the logged-in profile.
  bool isProfileMigratedToDEKEncryption() const { return isProfileMigratedToDEKEncryption(m_loggedInAccount.keyUid); }

  // Moves the profile keypair from the card back into the app on a pool worker; the
  // outcome arrives as "convertingProfileKeypair". The new password is hashed here,
  // the current one goes as given.
  void convertQuilletProfileKeypairToRegular(const std::string& mnemonic, const std::string& currentPassword,
                                             const std::string& newPassword);
  // Moves it onto the card of quilletUid; the current password is hashed here, the
  // new one goes as given.
  void convertRegularProfileKeypairToQuillet(const nlohmann::ordered_json& accountData,
                                             const nlohmann::ordered_json& settings, const std::string& quilletUid,
                                             const std::string& currentPassword, const std::string& newPassword);

  // The application controller's tear-down step.
  void destroy();

 public slots:
  void onAddressesFromNotImportedMnemonicFetched(const QString& jsonString);
  void onConvertRegularProfileKeypairToQuillet(const QString& response);
  void onConvertQuilletProfileKeypairToRegular(const QString& response);

 private:
  // Every backend call is refused from here on when the logged-in profile's database
  // is not yet encrypted under a data-encryption key.
  void blockDbUnlessMigrated() const;
  void convertingResult(const char* slotName, const char* failureMessage, const QString& response);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::vector<records::accounts::AccountDto> m_accounts;
  records::accounts::AccountDto m_loggedInAccount;
};

}  // namespace accounts
