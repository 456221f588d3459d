/*
 * Runs the card path of the authentication dialog: it chooses the key paths to export, sends them
 * through the controller and turns the card's answer into a success or an error signal on the
 * view. The order of the paths ties request and answer together, since the exported keys are read
 * by position and not matched by path.
 */
#include "modules/authentication/module.h"

#include <utility>

#include "core/log/log.h"
#include "records/quillet/quillet_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace authentication {

namespace {

const vlog::Logger kLog("app-controller");
constexpr const char* kEncryptionKeyPath = "m/43'/60'/1581'/1'/0";
constexpr const char* kChatKeyPath = "m/43'/60'/1581'/0'/0";

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<quillet::Service> quilletService)
    : CardDialogModule(std::move(events), std::move(accountsService), std::move(walletAccountService),
                       std::move(quilletService)) {
  start();
}

void Module::startQuilletAuthentication(const std::string& keyUid, const std::string& pin, bool exportChatKey,
                                        const std::string& pairingPassword) {
  const std::string uid = keyUid.empty() ? global::getUserProfile()->getKeyUid().toStdString() : keyUid;
  std::vector<std::string> paths{kEncryptionKeyPath};
  if (exportChatKey) paths.emplace_back(kChatKeyPath);
  controller().exportPublicKeys(uid, paths, pin, pairingPassword);
}

void Module::stopQuilletAuthentication() { controller().stopQuillet(); }

void Module::onQuilletExportPublicKeysFinished(const records::quillet::QuilletPublicKeysArgs& result) {
  View* shown = view();
  // view() is null after destroy(), and the result is then dropped without a log line.
  if (!shown) return;
  // Tested before the keys, so an answer carrying both an error and keys counts as a failure.
  if (!result.error.empty()) {
    kLog.error("exporting public keys error", {{"error", result.error}});
    emit shown->quilletAuthError(QString::fromStdString(result.error));
    return;
  }
  // Guards the read of exportedKeys[0] below, as an answer without an error text can still be
  // empty.
  if (result.exportedKeys.empty()) {
    kLog.error("exporting public keys error", {{"error", "expected at least 1 key, got 0"}});
    emit shown->quilletAuthError(QStringLiteral("failed to export keys from the quillet"));
    return;
  }
  const QString encryptionPublicKey = QString::fromStdString(result.exportedKeys[0].publicKey);
  // With one key the chat key is an empty string, which is how the dialog sees that none came;
  // with two, index 1 gives its private key.
  const QString chatPrivateKey =
      result.exportedKeys.size() >= 2 ? QString::fromStdString(result.exportedKeys[1].privateKey) : QString();
  emit shown->quilletAuthSuccess(encryptionPublicKey, chatPrivateKey);
}

}  // namespace authentication
