#include "records/signals/wallet_signal.h"

#include "core/log/log.h"
#include "records/signals/payload_dtos.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};

using Tree = nlohmann::ordered_json;

template <class Dto>
std::shared_ptr<Dto> routerDto(const Tree& node) {
  if (!node.is_object()) throw ValueError(std::string("router record is not an object"));
  auto dto = std::make_shared<Dto>();
  dto->json = std::make_shared<const Tree>(node);
  return dto;
}

const Tree* member(const Tree& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
const Tree& requiredMember(const Tree& object, const char* key) {
  if (!object.is_object()) throw ValueError("the event is not an object");
  const Tree* found = member(object, key);
  if (!found) failKeyNotFound(key);
  return *found;
}
std::string textOf(const Tree* node) { return node && node->is_string() ? node->get<std::string>() : std::string(); }
std::int64_t integerOf(const Tree* node) {
  if (!node) return 0;
  if (node->is_number_integer() && !(node->is_number_unsigned() && node->get<std::uint64_t>() > INT64_MAX))
    return node->get<std::int64_t>();
  return 0;
}
std::vector<std::string> textsOf(const Tree& array) {
  std::vector<std::string> texts;
  for (const Tree& element : array) texts.push_back(textOf(&element));
  return texts;
}

void readGeneral(WalletSignal& record, const Tree& root, const Tree& event) {
  record.content = records::compactText(root);
  record.eventType = textOf(&requiredMember(event, "type"));
  record.blockNumber = integerOf(member(event, "blockNumber"));
  const Tree* erc20 = member(event, "erc20");
  record.erc20 = erc20 && erc20->is_boolean() && erc20->get<bool>();
  const Tree& accounts = requiredMember(event, "accounts");
  if (accounts.is_array())
    record.accounts = textsOf(accounts);
  else if (!accounts.is_null())
    throw ValueError("wallet event accounts are not a list");
  record.at = integerOf(member(event, "at"));
  record.chainId = integerOf(member(event, "chainId"));
  record.message = textOf(member(event, "message"));
  if (const Tree* requestId = member(event, "requestId")) record.requestId = integerOf(requestId);

  if (record.eventType != "pending-transaction-status-changed") return;
  record.signalType = SignalType::WalletTransactionStatusChanged;
  if (record.message.empty()) return;
  Tree status = Tree::parse(record.message, nullptr, false);
  if (status.is_discarded()) return;
  record.transactionStatus = routerDto<RouterSentTransactionsDto>(status);
}

void readSuggestedRoutes(WalletSignal& record, const Tree& event) {
  try {
    if (const Tree* uuid = member(event, "Uuid")) record.uuid = textOf(uuid);
    if (const Tree* route = member(event, "Route")) {
      record.routeJson = records::compactText(*route);
      if (!route->is_array()) throw ValueError("the route is not a list");
      for (const Tree& path : *route) record.bestRoute.push_back(routerDto<RouterPathDto>(path));
    }
    if (const Tree* error = member(event, "ErrorResponse")) {
      if (const Tree* details = member(*error, "details")) record.errorDetails = textOf(details);
      if (const Tree* code = member(*error, "code")) record.errorCode = textOf(code);
    }
    if (const Tree* prices = member(event, "UpdatedPrices")) {
      if (!prices->is_object()) throw ValueError("the updated prices are not an object");
      for (const auto& [key, value] : prices->items())
        record.updatedPrices.insert_or_assign(key, value.is_number() ? value.get<double>() : 0.0);
    }
  } catch (const std::exception& e) {
    kLog.error("Error parsing best route: ", {{"err", e.what()}});
  }
}

std::shared_ptr<SendDetailsDto> sendDetailsOf(const Tree& event) {
  const Tree* details = member(event, "sendDetails");
  return details && details->is_object() ? routerDto<SendDetailsDto>(*details) : nullptr;
}

}  // namespace

std::shared_ptr<Signal> decodeWalletSignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<WalletSignal>(type);
  const Tree root = Tree::parse(signalText);
  const Tree& event = requiredMember(root, "event");
  if (event.is_null()) return record;
  switch (type) {
    case SignalType::Wallet:
      readGeneral(*record, root, event);
      break;
    case SignalType::WalletSignTransactions:
      if (event.is_array()) record->txHashes = textsOf(event);
      break;
    case SignalType::WalletRouterSendingTransactionsStarted:
      record->sendDetails = routerDto<SendDetailsDto>(event);
      break;
    case SignalType::WalletRouterSignTransactions:
      if (event.is_object()) {
        auto sign = std::make_shared<RouterSignTransactionsEvent>();
        sign->sendDetails = sendDetailsOf(event);
        if (const Tree* signing = member(event, "signingDetails"); signing && signing->is_object())
          sign->signingDetails = routerDto<SigningDetailsDto>(*signing);
        record->signTransactions = std::move(sign);
      }
      break;
    case SignalType::WalletRouterTransactionsSent:
      if (event.is_object()) {
        auto sent = std::make_shared<RouterTransactionsSentEvent>();
        sent->sendDetails = sendDetailsOf(event);
        if (const Tree* list = member(event, "sentTransactions"); list && list->is_array())
          for (const Tree& tx : *list) sent->sentTransactions.push_back(routerDto<RouterTransactionDetailsDto>(tx));
        record->transactionsSent = std::move(sent);
      }
      break;
    case SignalType::WalletSuggestedRoutes:
      readSuggestedRoutes(*record, event);
      break;
    default:
      break;
  }
  return record;
}

}  // namespace signal_records
