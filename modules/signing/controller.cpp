#include "modules/signing/controller.h"

#include "modules/signing/io_interface.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/quillet/quillet_args.h"
#include "services/quillet/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace signing {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<accounts::Service> accountsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<transaction::Service> transactionService,
                       std::shared_ptr<quillet::Service> quilletService)
    : CardDialogController(delegate, std::move(events), std::move(accountsService), std::move(walletAccountService),
                           std::move(quilletService)),
      m_module(delegate),
      m_transactionService(std::move(transactionService)) {}

void Controller::subscribeCardResult(EventSubscriptions& subscriptions) {
  namespace rq = records::quillet;
  subscriptions.on(rq::kQuilletSignFinishedEvent,
                   [this](const rq::QuilletSignatureArgs& args) { m_module.onQuilletSignFinished(args); });
}

std::pair<std::string, std::string> Controller::signMessage(const std::string& address, const std::string& password,
                                                            const std::string& hash) {
  if (!m_transactionService) return {std::string(), "no transaction service"};
  return m_transactionService->signMessage(address, password, hash);
}

std::string Controller::accountNameByAddress(const std::string& address) {
  const auto& service = frame().walletAccountService();
  const auto account = service ? service->getAccountByAddress(address) : nullptr;
  return account ? account->name : std::string();
}

void Controller::signOnQuillet(const std::string& keyUid, const std::string& pin, const std::string& txHash,
                               const std::string& path, const std::string& pairingPassword) {
  if (auto* service = quilletService()) service->sign(keyUid, pin, txHash, path, pairingPassword);
}

}  // namespace signing
