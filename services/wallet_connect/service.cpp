/*
 * Wraps the wallet-connect backend calls and relays the estimate tasks' answers as events. The
 * build and send calls share backendCall, which logs a failure and returns nothing; each caller
 * then checks the shape of the result and returns an empty value if it does not fit. Message
 * hashing instead lets exceptions reach its caller. The three response slots take a task's JSON
 * text, read its members strictly by name and leniently by kind, and emit one event for the
 * controller.
 */
#include "services/wallet_connect/service.h"

#include <exception>
#include <functional>
#include <utility>

#include "core/backend/library_calls.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "services/wallet_connect/helpers.h"
#include "services/wallet_connect/wallet_connect_events.h"

namespace wallet_connect {

namespace {

using nlohmann::ordered_json;

constexpr vlog::Logger kLog("wallet-connect-service");
// The backend call's own failure line carries no topic.
constexpr vlog::Logger kCallLog("");

// `callFailed` is the warning for a call that threw, while `failed` is the error line for every
// failure with a text, a reply without a result included.
struct CallMessages {
  const char* callFailed;
  const char* failed;
  const char* unexpected;
};

// One backend call: its result, or none after the failure lines. An error without a
// message leaves nothing to report as failed: the caller then finds no response and
// logs the unexpected one.
std::optional<ordered_json> backendCall(const char* method, const ordered_json& params, const CallMessages& m,
                                        bool& failed) {
  // Set on every path, so callers can tell a failure already logged, where they return quietly,
  // from a missing response they still have to log.
  failed = false;
  std::string failure;
  std::optional<ordered_json> response;
  try {
    const auto reply = callPrivateRPC(method, params);
    if (!reply.hasResult)
      failure = "no result";
    else
      response = reply.result;
  } catch (const std::exception& error) {
    kCallLog.warn(m.callFailed, {{"err", std::string(error.what())}});
    failure = error.what();
  }
  if (!failure.empty()) {
    kLog.error(m.failed, {{"err", failure}});
    failed = true;
    return std::nullopt;
  }
  return response;
}

// An absent member and one that is not a text both read as "", so callers that must tell them
// apart check for the member first.
std::string textMember(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The answer object of an estimate task with its three members; a missing member is
// an error, one of the wrong kind reads as empty.
const ordered_json& member(const ordered_json& answer, const char* key) {
  // The errors thrown here end in decodeAnswer's catch, so a malformed answer is logged and no
  // event is emitted.
  if (!answer.is_object()) throw ValueError("the answer is not a JSON object");
  const auto it = answer.find(key);
  if (it == answer.end()) throw ValueError(std::string("the answer has no \"") + key + "\"");
  return *it;
}

std::string textOf(const ordered_json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }
std::int64_t intOf(const ordered_json& value) {
  return value.is_number_integer() ? value.get<std::int64_t>() : std::int64_t{0};
}

// One try covers both the parsing and the reading of members. The slots emit only after every
// member has been read, so listeners never get a half-filled event.
void decodeAnswer(const QString& response, const char* failure, const std::function<void(const ordered_json&)>& emitAnswer) {
  try {
    emitAnswer(records::treeFromText(response.toStdString()));
  } catch (const std::exception& error) {
    kLog.error(failure, {{"msg", std::string(error.what())}});
  }
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<transaction::Service> transactionService, QObject* parent)
    : BridgeObject(parent),
      m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_transactionService(std::move(transactionService)) {}

Service::~Service() = default;

// Asks the backend for the hash to sign and the arguments to send back with the signature.
// `txArgs` is set last, only after all checks have passed, so its presence marks success;
// `messageToSign` alone does not, since a hash of the wrong length stays in it.
BuiltTransaction Service::buildTransaction(std::int64_t chainId, const std::string& txJson) {
  BuiltTransaction built;
  bool failed = false;
  const auto response = backendCall("wallet_buildTransaction", ordered_json::array({chainId, txJson}),
                                    {"error building transaction", "veltrixd - wallet_buildTransaction failed",
                                     "unexpected wallet_buildTransaction response"},
                                    failed);
  if (failed) return built;
  // Both members are checked here, because reading an absent key from the const response below
  // would be undefined.
  if (!response || !response->is_object() || !response->contains("txArgs") || !response->contains("messageToSign")) {
    kLog.error("unexpected wallet_buildTransaction response");
    return built;
  }
  // A member that is not a text reads as "" and then fails the length check.
  built.messageToSign = textMember(*response, "messageToSign");
  // "0x" and the 64 digits of a 32-byte hash.
  if (built.messageToSign.size() != 66) {
    kLog.error("unexpected tx hash length");
    return built;
  }
  // Kept as the backend gave it, without looking inside: the controller only stores it and returns
  // it as text once the signature is there.
  built.txArgs = (*response)["txArgs"];
  return built;
}

// Joins a signature to arguments built earlier and gives back the raw transaction without sending
// it. "" stands for every failure, and also for a "rawTx" that is not a text.
std::string Service::buildRawTransaction(std::int64_t chainId, const std::string& txJson,
                                         const std::string& signature) {
  bool failed = false;
  const auto response = backendCall("wallet_buildRawTransaction", ordered_json::array({chainId, txJson, signature}),
                                    {"error building raw transaction", "veltrixd - wallet_buildRawTransaction failed",
                                     "unexpected wallet_buildRawTransaction response"},
                                    failed);
  if (failed) return "";
  if (!response || !response->is_object() || !response->contains("rawTx")) {
    kLog.error("unexpected wallet_buildRawTransaction response");
    return "";
  }
  return textMember(*response, "rawTx");
}

// Unlike the raw build, this call sends the transaction, and its result is a bare text, not an
// object with members. The fixed "WalletConnectTransfer" tells the backend which kind of pending
// transaction it is, and a leading "0x" is dropped from the signature first.
std::string Service::sendTransactionWithSignature(std::int64_t chainId, const std::string& txJson,
                                                  const std::string& signature) {
  bool failed = false;
  const auto response = backendCall(
      "wallet_sendTransactionWithSignature",
      ordered_json::array({chainId, "WalletConnectTransfer", txJson, withoutHexPrefix(signature)}),
      {"error sending transaction", "veltrixd - sendTransactionWithSignature failed",
       "unexpected sendTransactionWithSignature response"},
      failed);
  if (failed) return "";
  if (!response || !response->is_string()) {
    kLog.error("unexpected sendTransactionWithSignature response");
    return "";
  }
  return response->get<std::string>();
}

// The message travels as the hex of its bytes, so "hi" is sent as "0x6869" and no character needs
// care on the way. Nothing is caught here: the controller's signMessageOf handles a failed call as
// well as the "" given for a result that is not a text.
std::string Service::hashMessageEIP191(const std::string& message) {
  const auto reply = callPrivateRPC("wallet_hashMessageEIP191", ordered_json::array({messageToHex(message)}));
  return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
}

std::string Service::hashTypedData(const std::string& typedDataJson, bool legacy, std::string* refusal) {
  std::string failure;
  ordered_json result;
  try {
    // These two library functions are called directly, not through callPrivateRPC, so their reply
    // text is read here and an error in it shows up as `reply.error`, not as an exception.
    const auto reply =
        records::rpc::readRpcResponse(legacy ? ::hashTypedData(typedDataJson) : ::hashTypedDataV4(typedDataJson));
    if (reply.error) {
      failure = reply.error->message;
      // Only a reply that carries an error fills `refusal`. A call that throws or a reply without
      // a result leaves it as it was, so the screen is not shown such a failure as the backend's
      // refusal.
      if (refusal) *refusal = failure;
    }
    else if (!reply.hasResult)
      failure = "no result";
    else
      result = reply.result;
  } catch (const std::exception& error) {
    kCallLog.warn(legacy ? "error hashing data" : "error hashing data v4", {{"err", std::string(error.what())}});
    failure = error.what();
  }
  // An error with an empty message passes this check, but `result` is then still null, so the text
  // check below returns "" all the same.
  if (!failure.empty()) {
    kLog.error(legacy ? "veltrixd - hashTypedData failed" : "veltrixd - hashTypedDataV4 failed", {{"err", failure}});
    return "";
  }
  if (!result.is_string()) {
    kLog.error(legacy ? "unexpected hashTypedData response" : "unexpected hashTypedDataV4 response");
    return "";
  }
  return result.get<std::string>();
}

// Receives the answer of asyncGetEstimatedTimeTask. The controller names this slot by a string
// when it starts the task, so renaming one means renaming the other.
void Service::estimatedTimeResponse(const QString& response) {
  BRIDGE_SLOT {
    decodeAnswer(response, "failed to parse estimated time response", [this](const ordered_json& answer) {
      EstimatedTimeResponseArgs args;
      args.topic = textOf(member(answer, "topic"));
      args.chainId = intOf(member(answer, "chainId"));
      // A value of the wrong kind reads as 0, the class for no estimate.
      args.estimatedTime = intOf(member(answer, "estimatedTime"));
      m_events->emitEvent(kEstimatedTimeResponse, args);
    });
  };
}

void Service::suggestedFeesResponse(const QString& response) {
  BRIDGE_SLOT {
    decodeAnswer(response, "failed to parse suggested fees response", [this](const ordered_json& answer) {
      SuggestedFeesResponseArgs args;
      args.topic = textOf(member(answer, "topic"));
      args.chainId = intOf(member(answer, "chainId"));
      // Passed on as JSON of any kind without a check; the controller writes it out as text for
      // the screen.
      args.suggestedFees = member(answer, "suggestedFees");
      m_events->emitEvent(kSuggestedFeesResponse, args);
    });
  };
}

void Service::estimatedGasResponse(const QString& response) {
  BRIDGE_SLOT {
    decodeAnswer(response, "failed to parse estimated gas response", [this](const ordered_json& answer) {
      EstimatedGasResponseArgs args;
      args.topic = textOf(member(answer, "topic"));
      args.chainId = intOf(member(answer, "chainId"));
      // Only a text estimate is passed on; a result of another kind reaches the screen as "", the
      // same as a failed estimate.
      args.estimatedGas = textOf(member(answer, "estimatedGas"));
      m_events->emitEvent(kEstimatedGasResponse, args);
    });
  };
}

}  // namespace wallet_connect
