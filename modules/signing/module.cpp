/*
 * Signs a prepared hash along two paths that meet in formatSignature. With a password, signMessage
 * asks the controller and returns the text in the same call. With a card, startQuilletSigning only
 * starts the work; the result comes later through onQuilletSignFinished and leaves as one of two
 * view signals. On both paths an unusable signature ends as a failure, never as a partial text.
 */
#include "modules/signing/module.h"

#include <cstdio>
#include <utility>

#include "core/log/log.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "modules/signing/signature_format.h"
#include "records/quillet/quillet_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace signing {

namespace {

const vlog::Logger kLog("app-controller");
constexpr const char* kInvalidCardSignature = "invalid signature from the card";

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<transaction::Service> transactionService,
               std::shared_ptr<quillet::Service> quilletService)
    : CardDialogModule(std::move(events), std::move(accountsService), std::move(walletAccountService),
                       std::move(transactionService), std::move(quilletService)) {
  // Called here and not from the base constructor, so that virtual calls made on the way reach
  // Module's overrides.
  start();
}

std::string Module::signMessage(const std::string& address, const std::string& password, const std::string& txHash) {
  const bool cardProfile = global::getUserProfile()->getMigratedToColdWallet();
  const auto [signature, error] =
      controller().signMessage(address, cardProfile ? password : hashPassword(password), txHash);
  // The error decides, not the signature text: with an error set, the signature is not looked at.
  if (!error.empty()) {
    kLog.error("signMessage failed", {{"error", error}});
    return {};
  }
  const SignatureParts parts = splitSignature(signature);
  // Can still be "" if a part has the wrong length, so a caller has to test the result even when
  // no error was logged here.
  return formatSignature(parts.r, parts.s, parts.v);
}

std::string Module::getAccountNameByAddress(const std::string& address) {
  return controller().accountNameByAddress(address);
}

void Module::startQuilletSigning(const std::string& keyUid, const std::string& pin, const std::string& txHash,
                                 const std::string& path, const std::string& pairingPassword) {
  controller().signOnQuillet(keyUid, pin, txHash, path, pairingPassword);
}

void Module::stopQuilletSigning() { controller().stopQuillet(); }

void Module::onQuilletSignFinished(const records::quillet::QuilletSignatureArgs& result) {
  View* shown = view();
  // Without a view there is nobody to tell, so the result is dropped, errors included.
  if (!shown) return;
  if (!result.error.empty()) {
    kLog.error("quillet sign error", {{"error", result.error}});
    emit shown->quilletSignError(QString::fromStdString(result.error));
    return;
  }
  // Two hex digits and the terminating null.
  char v[3];
  // The card gives v as a number while formatSignature wants exactly two digits, hence the zero
  // padding: 1 becomes "01", which formatSignature raises to 28 and writes as "1c". The upper case
  // does not survive, since v is parsed and printed again there.
  std::snprintf(v, sizeof v, "%02X", static_cast<unsigned>(result.v & 0xff));
  const std::string signature = formatSignature(result.r, result.s, v);
  if (signature.empty()) {
    // Handing "" on as a signature would read as a success with nothing to send.
    emit shown->quilletSignError(QString::fromLatin1(kInvalidCardSignature));
    return;
  }
  emit shown->quilletSignSuccess(QString::fromStdString(signature));
}

}  // namespace signing
