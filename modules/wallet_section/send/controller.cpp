#include "modules/wallet_section/send/controller.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/accounts/item.h"
#include "records/router/send_details_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/transaction/transaction_args.h"
#include "services/wallet_account/service.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_send {

Controller::Controller(std::shared_ptr<EventEmitter> events, std::shared_ptr<transaction::Service> transactionService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<currency::Service> currencyService,
                       std::shared_ptr<token::Service> tokenService)
    : m_events(std::move(events)),
      m_transactionService(std::move(transactionService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_currencyService(std::move(currencyService)),
      m_tokenService(std::move(tokenService)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {}

Controller::~Controller() = default;

void Controller::init(SendEventHandlers handlers) {
  using records::wallet::TransactionArgs;
  m_handlers = std::move(handlers);
  m_subscriptions->on<TransactionArgs>(records::wallet::kTransactionSentEvent,
                                       [this](const TransactionArgs& args) { m_handlers.transactionSent(args); });
  m_subscriptions->on(transaction::kSuggestedRoutesReadyEvent,
                      [this](const transaction::RoutesReadyArgs& args) { m_handlers.suggestedRoutesReady(args); });
  m_subscriptions->on(transaction::kSignRouterTransactionsEvent, [this](const transaction::SigningRequestArgs& args) {
    if (args.data) m_handlers.signRouterTransactions(*args.data);
  });
  m_subscriptions->on<TransactionArgs>(records::wallet::kTransactionStatusChangedEvent,
                                       [this](const TransactionArgs& args) {
                                         m_handlers.transactionStatusChanged(args);
                                       });
}

void Controller::on(Event<Args> event, std::function<void(const Args&)> handler) {
  m_subscriptions->on(event, std::move(handler));
}

std::shared_ptr<wallet_common::CurrencyAmount> Controller::getTokenBalance(const std::string& address,
                                                                           const std::string& tokenKey) const {
  double balance = 0.0;
  if (m_walletAccountService && m_currencyService) {
    const auto entry = [&]() -> std::shared_ptr<const wallet_account::AccountTokenBalance> {
      for (const auto& group : m_walletAccountService->groupedTokenBalances())
        for (const auto& b : group->balances)
          if (b->account == address && b->tokenKey == tokenKey) return b;
      return nullptr;
    }();
    if (entry) balance = m_currencyService->amountToFloat(tokenKey, entry->balance);
  }
  const records::wallet::CurrencyFormatDto format =
      m_currencyService ? m_currencyService->getCurrencyFormat(tokenKey) : records::wallet::CurrencyFormatDto{};
  return wallet_section::accounts::toCurrencyAmount(balance, format);
}

void Controller::suggestedRoutes(const SuggestedRoutesRequest& r) {
  if (!m_transactionService) return;
  m_transactionService->suggestedRoutes(r.uuid, static_cast<transaction::SendType>(r.sendType), r.senderAddress,
                                        r.receiverAddress, r.tokenGroupKey, r.isOwnerToken, r.amountIn,
                                        r.toTokenGroupKey, r.amountOut, r.fromChainId, r.toChainId,
                                        r.slippagePercentage, r.routeOrder, r.extraParams);
}

}  // namespace wallet_send
