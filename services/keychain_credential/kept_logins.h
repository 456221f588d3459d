// The logins kept in the system keychain (QML: systemKeychain). The window keeps a
// profile's credential there when the user chose so (the post-login task hands it over:
// the password, "dek:" and the data-encryption key, or a card profile's PIN),
// deletes it when the user stops keeping it, and offers the login from the keychain on
// the login screen of a profile that has one. The credential itself never reaches QML:
// the login from the keychain reads it here and hands it to the login directly.
// Without a keychain on the system, available is false and nothing is offered.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qml_bridge/kept_logins_port.h"

namespace keychain {
class Keychain;
}

namespace keychain_credential {

class KeptLogins : public bridge::KeptLoginsPort {
  Q_OBJECT
  Q_PROPERTY(bool available READ isAvailable NOTIFY keptChanged FINAL)

 public:
  // A login from the keychain: the profile's key UID, the login method (1 password,
  // 2 card) and the login data.
  using LoginHandler = std::function<void(const QString& keyUid, std::int64_t method, const QString& dataJson)>;
  // Whether the profile of the key UID is kept on a card (its credential is the PIN).
  using CardProfileCheck = std::function<bool(const std::string& keyUid)>;

  explicit KeptLogins(std::unique_ptr<keychain::Keychain> keychain, QObject* parent = nullptr);
  ~KeptLogins() override;

  // Keeps the credential for the profile; once kept, the profile's answer (the local
  // account settings' storeToKeychainValue) is "store". False when the keychain refused.
  bool keep(const std::string& keyUid, const std::string& credential);
  // Deletes the profile's credential.
  bool forget(const std::string& keyUid);
  // The kept credential, for the main window's keychain requests.
  std::optional<std::string> read(const std::string& keyUid);
  // Where a login from the keychain goes (the onboarding module's login).
  void setLoginHandler(LoginHandler handler) { m_loginHandler = std::move(handler); }
  void setCardProfileCheck(CardProfileCheck check) { m_isCardProfile = std::move(check); }

 public slots:
  bool isAvailable();
  bool isKept(const QString& keyUid) override;
  // Logs in with the kept credential: a card profile's as the card's PIN, a "dek:"
  // credential as the data-encryption key, any other as the password. False when none could be read (the keychain is gone or
  // locked): the login screen then asks for the password.
  bool logIn(const QString& keyUid);

 private:
  std::unique_ptr<keychain::Keychain> m_keychain;
  std::optional<bool> m_available;
  LoginHandler m_loginHandler;
  CardProfileCheck m_isCardProfile;
};

// The process-wide instance, on the system's keychain unless one was given below.
KeptLogins* keptLogins();
// Replaces the process-wide instance with one on `keychain` (tests, other platforms).
void setKeptLoginsKeychain(std::unique_ptr<keychain::Keychain> keychain);
void releaseKeptLogins();

}  // namespace keychain_credential
