// The window's keychain: what the onboarding's post-login tasks and the main window's
// keychain requests ask of it reaches the kept logins, and a login from the keychain
// goes to the onboarding module's login. Connected in C++, so that no credential
// passes through QML.
#include <QVariant>

#include "app/app_controller/app_controller.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "modules/onboarding/module.h"
#include "modules/onboarding/view.h"
#include "platform/common/secret_memory.h"
#include "records/accounts/account_dto.h"
#include "services/accounts/service.h"
#include "services/global/qml_engine.h"
#include "services/keychain_credential/kept_logins.h"

void AppController::connectKeychain() {
  keychain_credential::KeptLogins* kept = keychain_credential::keptLogins();
  kept->setLoginHandler([this](const QString& keyUid, std::int64_t method, const QString& dataJson) {
    if (!m_onboardingModule) return;
    std::string data = dataJson.toStdString();
    m_onboardingModule->loginRequested(keyUid.toStdString(), method, data);
    platform::wipeSecret(data);
  });
  // A card profile's kept credential is its card's PIN, which logs in through the card.
  kept->setCardProfileCheck([this](const std::string& keyUid) {
    if (!accountsService()) return false;
    for (const records::accounts::AccountDto& account : accountsService()->openedAccounts())
      if (account.keyUid == keyUid) return !account.quilletPairing.empty();
    return false;
  });
  if (onboarding::View* view = m_onboardingModule->view()) {
    QObject::connect(view, &onboarding::View::saveBiometricsRequested, kept,
                     [kept](const QString& account, const QString& credential) {
                       kept->keep(account.toStdString(), credential.toStdString());
                     });
    QObject::connect(view, &onboarding::View::deleteBiometricsRequested, kept,
                     [kept](const QString& account) { kept->forget(account.toStdString()); });
  }
  if (main_module::View* view = m_mainModule->view()) {
    QObject::connect(view, &main_module::View::requestStoreCredentialToKeychain, kept,
                     [kept, view](const QString& key, const QString& password) {
                       view->credentialStoredToKeychainResult(kept->keep(key.toStdString(), password.toStdString()));
                     });
    QObject::connect(view, &main_module::View::requestGetCredentialFromKeychain, kept,
                     [kept, view](const QString& key) {
                       std::optional<std::string> secret = kept->read(key.toStdString());
                       view->requestGetCredentialFromKeychainResult(secret.has_value(),
                                                                    secret ? QString::fromStdString(*secret) : QString());
                       if (secret) platform::wipeSecret(*secret);
                     });
  }
}

void AppController::exposeKeychain() {
  global::setContextProperty("systemKeychain",
                             QVariant::fromValue(static_cast<QObject*>(keychain_credential::keptLogins())));
}
