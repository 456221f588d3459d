#include "records/signals/wallet_signal.h"

#include "core/log/log.h"
#include "records/signals/payload_dtos.h"
#include "records/signals/signal_reading.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};

using Tree = nlohmann::ordered_json;

// Trees of outside text are read by the record reader, which holds them to its
// depth limit and reads wide objects in linear time.
Tree readTree(JsonReader& in) {
  Tree tree;
  in.readRaw(tree);
  return tree;
}

template <class Dto>
std::shared_ptr<Dto> routerDto(Tree node) {
  if (!node.is_object()) throw ValueError(std::string("router record is not an object"));
  auto dto = std::make_shared<Dto>();
  dto->json = std::make_shared<const Tree>(std::move(node));
  return dto;
}
template <class Dto>
std::shared_ptr<Dto> readRouterDto(JsonReader& in) {
  return routerDto<Dto>(readTree(in));
}
// An object member read as a router record; another kind gives none.
template <class Dto>
std::shared_ptr<Dto> readRouterDtoIfObject(JsonReader& in) {
  if (in.peek() == TokenKind::Object) return readRouterDto<Dto>(in);
  in.skipValue();
  return nullptr;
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

// A pending transaction's status, held as JSON text in the event's message; text
// that is not JSON gives no status.
void readTransactionStatus(WalletSignal& record) {
  Tree status;
  try {
    JsonReader in(record.message, Mode::Lenient);
    in.readRaw(status);
    requireEndOfText(in, record.message);
  } catch (const records::ReaderError&) {
    return;
  }
  record.transactionStatus = routerDto<RouterSentTransactionsDto>(std::move(status));
}

// "wallet": the whole signal is kept as compact text, so it is read as one tree.
void readGeneral(WalletSignal& record, std::string_view signalText) {
  JsonReader in(signalText, Mode::Lenient);
  const Tree root = readTree(in);
  requireEndOfText(in, signalText);
  const Tree& event = requiredMember(root, "event");
  if (event.is_null()) return;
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
  if (!record.message.empty()) readTransactionStatus(record);
}

// "wallet.suggested.routes". With withRoute false only the uuid is read and the
// rest of the event is read past. `routeRead` tells whether the route's paths were
// read whole.
void readSuggestedRoutes(WalletSignal& record, JsonReader& in, bool withRoute, bool& routeRead) {
  forEachMember(in, [&](std::string_view name) {
    if (name == "Uuid") {
      readText(in, record.uuid);
    } else if (!withRoute) {
      in.skipValue();
    } else if (name == "Route") {
      routeRead = false;
      Tree route = readTree(in);
      record.routeJson = records::compactText(route);
      // Null or an object is a reply without paths, not a failure: the router's own
      // error, when it sent one, is what the answer says. A path that cannot be read
      // leaves the route without any.
      std::vector<std::shared_ptr<RouterPathDto>> paths;
      if (route.is_array())
        for (Tree& path : route) paths.push_back(routerDto<RouterPathDto>(std::move(path)));
      record.bestRoute = std::move(paths);
      routeRead = true;
    } else if (name == "ErrorResponse") {
      forEachMember(in, [&](std::string_view key) {
        if (key == "details")
          readText(in, record.errorDetails);
        else if (key == "code")
          readText(in, record.errorCode);
        else
          in.skipValue();
      });
    } else if (name == "UpdatedPrices") {
      // Prices that are not an object cannot be read: the event is read no further.
      if (in.peek() != TokenKind::Object) in.failUnexpectedToken(TokenKind::Object);
      record.updatedPrices.clear();
      forEachMember(in, [&](std::string_view key) { record.updatedPrices.insert_or_assign(std::string(key), readFloat(in)); });
    } else {
      in.skipValue();
    }
  });
}

void decodeSuggestedRoutes(WalletSignal& record, std::string_view signalText, bool withRoute, bool& routeRead) {
  if (!readEventOf(signalText, [&](JsonReader& in) {
        if (!in.readNullIf()) readSuggestedRoutes(record, in, withRoute, routeRead);
      }))
    failKeyNotFound("event");
}

// An event that fails to read halfway gives subscribers what was read before the
// failing key (the route's paths when they were read whole, else none; the route's
// text when it was taken whole), the request's uuid wherever it stands, and
// `routeUnreadable` unless the route's paths were read; the keys after it are not
// read. Text that is not JSON fails the signal.
std::shared_ptr<WalletSignal> decodeSuggestedRoutes(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<WalletSignal>(type);
  std::string failure;
  bool routeRead = false;
  try {
    decodeSuggestedRoutes(*record, signalText, true, routeRead);
    return record;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The uuid names the request the answer belongs to: without it the answer would reach
  // nobody, and the request would wait on.
  WalletSignal identity(type);
  bool unused = false;
  decodeSuggestedRoutes(identity, signalText, false, unused);
  kLog.error("Error parsing best route: ", {{"err", failure}});
  record->uuid = std::move(identity.uuid);
  record->routeUnreadable = !routeRead;
  return record;
}

void readEvent(WalletSignal& record, JsonReader& in) {
  if (in.readNullIf()) return;
  switch (record.signalType) {
    case SignalType::WalletSignTransactions:
      forEachElement(in, [&] { record.txHashes.push_back(readText(in)); });
      return;
    case SignalType::WalletRouterSendingTransactionsStarted:
      record.sendDetails = readRouterDto<SendDetailsDto>(in);
      return;
    case SignalType::WalletRouterSignTransactions: {
      if (in.peek() != TokenKind::Object) break;
      auto sign = std::make_shared<RouterSignTransactionsEvent>();
      forEachMember(in, [&](std::string_view name) {
        if (name == "sendDetails")
          sign->sendDetails = readRouterDtoIfObject<SendDetailsDto>(in);
        else if (name == "signingDetails")
          sign->signingDetails = readRouterDtoIfObject<SigningDetailsDto>(in);
        else
          in.skipValue();
      });
      record.signTransactions = std::move(sign);
      return;
    }
    case SignalType::WalletRouterTransactionsSent: {
      if (in.peek() != TokenKind::Object) break;
      auto sent = std::make_shared<RouterTransactionsSentEvent>();
      forEachMember(in, [&](std::string_view name) {
        if (name == "sendDetails") {
          sent->sendDetails = readRouterDtoIfObject<SendDetailsDto>(in);
        } else if (name == "sentTransactions") {
          sent->sentTransactions.clear();
          forEachElement(in, [&] { sent->sentTransactions.push_back(readRouterDto<RouterTransactionDetailsDto>(in)); });
        } else {
          in.skipValue();
        }
      });
      record.transactionsSent = std::move(sent);
      return;
    }
    default:
      break;
  }
  in.skipValue();
}

}  // namespace

std::shared_ptr<Signal> decodeWalletSignal(SignalType type, std::string_view signalText) {
  if (type == SignalType::WalletSuggestedRoutes) return decodeSuggestedRoutes(type, signalText);
  auto record = std::make_shared<WalletSignal>(type);
  if (type == SignalType::Wallet) {
    readGeneral(*record, signalText);
    return record;
  }
  if (!readEventOf(signalText, [&](JsonReader& in) { readEvent(*record, in); })) failKeyNotFound("event");
  return record;
}

}  // namespace signal_records
