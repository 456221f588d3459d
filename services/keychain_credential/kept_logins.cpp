/*
 * Stores, reads and deletes profile credentials in a keychain, and logs in with a stored one
 * through a handler set from outside. The operations are gated by one cached availability answer,
 * which also covers a null keychain. A single process-wide instance is built on first use and can
 * be replaced or released.
 */
#include "services/keychain_credential/kept_logins.h"

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "platform/common/secret_memory.h"
#include "platform/keychain/keychain.h"
#include "platform/keychain/secret_service_keychain.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"

namespace keychain_credential {

namespace {
const vlog::Logger kLog{"keychain-credential"};
// Must match the prefix prepareBiometricCredential writes, or a key would be handed on as a
// password.
const std::string kDekPrefix = "dek:";
constexpr std::int64_t kPasswordLogin = 1;
constexpr std::int64_t kCardLogin = 2;

std::unique_ptr<KeptLogins> g_keptLogins;
}  // namespace

KeptLogins::KeptLogins(std::unique_ptr<keychain::Keychain> keychain, QObject* parent)
    : KeptLoginsPort(parent), m_keychain(std::move(keychain)) {}

// Defined here, where Keychain is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
KeptLogins::~KeptLogins() = default;

// The setting and the signal follow only a successful store, so a refusal leaves both untouched.
bool KeptLogins::keep(const std::string& keyUid, const std::string& credential) {
  if (keyUid.empty() || credential.empty() || !isAvailable()) {
    kLog.warn("no keychain to keep the login in", {{"keyUid", keyUid}});
    return false;
  }
  const bool kept = m_keychain->store(keyUid, credential);
  if (!kept) {
    kLog.error("the keychain did not keep the login", {{"keyUid", keyUid}});
    return false;
  }
  kLog.info("login kept in the keychain", {{"keyUid", keyUid}});
  global::getLocalAccountSettings()->setStoreToKeychainValue(QStringLiteral("store"));
  emit keptChanged();
  return true;
}

// Listeners are notified even when the removal failed, so they should ask isKept again rather than
// assume the login is gone.
bool KeptLogins::forget(const std::string& keyUid) {
  if (keyUid.empty() || !isAvailable()) return false;
  const bool removed = m_keychain->remove(keyUid);
  if (!removed) kLog.error("the keychain did not delete the kept login", {{"keyUid", keyUid}});
  emit keptChanged();
  return removed;
}

std::optional<std::string> KeptLogins::read(const std::string& keyUid) {
  if (keyUid.empty() || !isAvailable()) return std::nullopt;
  return m_keychain->read(keyUid);
}

// The first answer, true or false, holds for the life of this object. The other methods rely on it
// before they dereference m_keychain.
bool KeptLogins::isAvailable() {
  BRIDGE_SLOT {
    // Asked once: the keychain of a session does not come and go while the program runs.
    if (!m_available) m_available = m_keychain && m_keychain->available();
    return *m_available;
  };
}

bool KeptLogins::isKept(const QString& keyUid) {
  BRIDGE_SLOT { return !keyUid.isEmpty() && isAvailable() && m_keychain->holds(keyUid.toStdString()); };
}

// Builds a JSON object with a single member and passes it to the handler. The card check comes
// first, so a card profile's credential is a PIN whatever it begins with; otherwise "dek:abc"
// becomes {"dek":"abc"} and "abc" becomes {"password":"abc"}. True means the handler was called,
// not that the login succeeded.
bool KeptLogins::logIn(const QString& keyUid) {
  BRIDGE_SLOT {
    const std::string uid = keyUid.toStdString();
    std::optional<std::string> credential = read(uid);
    if (!credential || credential->empty() || !m_loginHandler) {
      // Also reached when no login handler is set, in which case a credential may have been read
      // and is wiped before returning.
      kLog.warn("no kept login could be read from the keychain", {{"keyUid", uid}});
      if (credential) platform::wipeSecret(*credential);
      return false;
    }
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    const bool card = m_isCardProfile && m_isCardProfile(uid);
    if (card)
      data["pin"] = *credential;
    else if (credential->rfind(kDekPrefix, 0) == 0)
      data["dek"] = credential->substr(kDekPrefix.size());
    else
      data["password"] = *credential;
    platform::wipeSecret(*credential);
    std::string text = data.dump();
    data = nlohmann::ordered_json();
    QString dataJson = QString::fromStdString(text);
    platform::wipeSecret(text);
    m_loginHandler(keyUid, card ? kCardLogin : kPasswordLogin, dataJson);
    platform::wipeSecret(dataJson);
    return true;
  };
}

// Don't hold on to the pointer: replacing or releasing the instance destroys the object behind it.
KeptLogins* keptLogins() {
  if (!g_keptLogins) g_keptLogins = std::make_unique<KeptLogins>(std::make_unique<keychain::SecretServiceKeychain>());
  return g_keptLogins.get();
}

// The new instance starts without a login handler or card check, so both must be set again; until
// then logIn returns false.
void setKeptLoginsKeychain(std::unique_ptr<keychain::Keychain> keychain) {
  g_keptLogins = std::make_unique<KeptLogins>(std::move(keychain));
}

void releaseKeptLogins() { g_keptLogins.reset(); }

}  // namespace keychain_credential
