/*
 * Carries dapp requests from the interface to the wallet-connect service and brings the outcomes
 * back as signals. Signing takes two steps: a request is hashed or built by the service, stored in
 * m_pending and announced, and later onSigningResult finds it by its reason and finishes it
 * according to its kind. Estimates go another way: a pool task answers a slot of the service, the
 * service emits an event, and the subscriptions made in init turn it into a signal. Until init has
 * run, estimate answers are not passed on.
 */
#include "services/wallet_connect/controller.h"

#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/events/event_subscriptions.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/signature.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/wallet/transaction_task_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service.h"
#include "services/wallet_connect/async_tasks.h"
#include "services/wallet_connect/helpers.h"
#include "services/wallet_connect/service.h"
#include "services/wallet_connect/wallet_connect_events.h"

namespace wallet_connect {

namespace {

using nlohmann::ordered_json;

constexpr vlog::Logger kLog("wallet-connect-controller");
// Without a component name; convertFeesInfoToHex logs through it.
constexpr vlog::Logger kPlainLog("");

std::string text(const QString& value) { return value.toStdString(); }

}  // namespace

Controller::Controller(std::shared_ptr<Service> service, std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<EventEmitter> events, QObject* parent)
    : BridgeObject(parent),
      m_service(std::move(service)),
      m_walletAccountService(std::move(walletAccountService)),
      m_events(std::move(events)) {}

// Defined here because the header only declares EventSubscriptions, and destroying the unique_ptr
// needs the complete type.
Controller::~Controller() = default;

// Without an emitter there is nothing to subscribe to, and the controller still signs and
// converts.
void Controller::init() {
  if (!m_events) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(kEstimatedTimeResponse, [this](const EstimatedTimeResponseArgs& args) {
    emit estimatedTimeResponse(QString::fromStdString(args.topic), args.estimatedTime);
  });
  // The fees arrive as a JSON tree and are written out as text here, since the signal carries a
  // string.
  m_subscriptions->on(kSuggestedFeesResponse, [this](const SuggestedFeesResponseArgs& args) {
    emit suggestedFeesResponse(QString::fromStdString(args.topic), QString::fromStdString(args.suggestedFees.dump()));
  });
  m_subscriptions->on(kEstimatedGasResponse, [this](const EstimatedGasResponseArgs& args) {
    emit estimatedGasResponse(QString::fromStdString(args.topic), QString::fromStdString(args.estimatedGas));
  });
}

// Failures, cancels and finished signatures all leave through here; empty `data` is how the
// receiver recognizes that nothing was signed or sent.
void Controller::answer(const std::string& topic, const std::string& id, const std::string& data) {
  emit signingResultReceived(QString::fromStdString(topic), QString::fromStdString(id), QString::fromStdString(data));
}

// Resolves who signs and announces the request. It returns before any signature exists; a request
// that cannot be announced is answered with empty data at once and never enters m_pending.
void Controller::requestSigning(const std::string& topic, const std::string& id, const std::string& address,
                                std::int64_t chainId, SigningRequestKind kind, const std::string& hash,
                                std::optional<ordered_json> txArgs) {
  if (hash.empty()) {
    kLog.error("wallet connect: empty hash to sign", {{"topic", topic}, {"id", id}});
    answer(topic, id, "");
    return;
  }
  wallet_account::AccountRef account;
  wallet_account::KeypairRef keypair;
  // A missing account service leaves both references empty, so it ends in the same refusal below
  // as an unknown address.
  if (m_walletAccountService) {
    account = m_walletAccountService->getAccountByAddress(address);
    if (account) keypair = m_walletAccountService->getKeypairByAccountAddress(address);
  }
  if (!account || !keypair) {
    kLog.error("wallet connect: cannot resolve signing params", {{"address", address}});
    answer(topic, id, "");
    return;
  }
  // A keypair moved onto a card signs with its own key UID, the others with the profile's.
  std::string keyUid = keypair->keyUid;
  // An empty coldWallet marks a keypair that is not on a card.
  if (keypair->coldWallet.empty()) {
    const global::UserProfile* profile = global::getUserProfile();
    keyUid = profile ? profile->getKeyUid().toStdString() : std::string();
  }
  PendingSigningRequest request;
  request.reason = "wallet-connect-" + id;
  // Grows with each announcement, starting at 1, so a larger number means a later request.
  request.announced = ++m_announcements;
  request.topic = topic;
  request.id = id;
  request.address = address;
  request.chainId = chainId;
  request.kind = kind;
  request.txArgs = std::move(txArgs);
  // Copied out because the request is moved into the map before the signal needs its reason.
  const std::string reason = request.reason;
  // Stored before the signal: the interface may answer from inside its handler.
  m_pending[{topic, id}] = std::move(request);
  // The hash is handed over here and not kept in the pending request; what is kept is what is
  // needed to finish after signing.
  emit signingRequested(QString::fromStdString(reason), QString::fromStdString(keyUid), QString::fromStdString(hash),
                        QString::fromStdString(account->path), QString::fromStdString(address));
}

// The reason holds only the request id, so several topics can share it. If topics A and B both ask
// under id 1, both wait as "wallet-connect-1" with announcement numbers 1 and 2: the first result
// goes to B, the next to A. A result whose reason matches no pending request is ignored without an
// answer.
void Controller::onSigningResult(const QString& reason, const QString& signature) {
  BRIDGE_SLOT {
    const std::string key = text(reason);
    auto it = m_pending.end();
    for (auto candidate = m_pending.begin(); candidate != m_pending.end(); ++candidate)
      if (candidate->second.reason == key && (it == m_pending.end() || candidate->second.announced > it->second.announced))
        it = candidate;
    if (it == m_pending.end()) return;
    // Taken out first, so that a request is answered at most once.
    const PendingSigningRequest request = std::move(it->second);
    m_pending.erase(it);
    std::string data;
    try {
      // An empty signature is how the interface reports a cancel; it takes the same path as a
      // failure.
      const std::string sig = text(signature);
      if (sig.empty()) throw ValueError("signing cancelled or failed");
      // For messages and typed data the signature itself is the answer, with no further call to
      // the backend.
      if (request.kind == SigningRequestKind::Message) {
        data = sig;
      } else {
        // A transaction needs all three parts of the signature; they are joined again in the order
        // r, s, v before going to the backend.
        const SignatureParts parts = splitSignature(sig);
        if (parts.r.empty() || parts.s.empty() || parts.v.empty()) throw ValueError("invalid signature");
        const std::string joined = parts.r + parts.s + parts.v;
        // The arguments kept since the build go back as JSON text; a request without any sends the
        // JSON word null.
        const std::string txArgs = request.txArgs ? request.txArgs->dump() : std::string("null");
        // Signing alone answers with the raw transaction, sending with the text the backend
        // returns. Both service calls report their own failures by returning "", which becomes the
        // empty answer without passing through the catch.
        data = request.kind == SigningRequestKind::SignTransaction
                   ? m_service->buildRawTransaction(request.chainId, txArgs, joined)
                   : m_service->sendTransactionWithSignature(request.chainId, txArgs, joined);
      }
    } catch (const std::exception& error) {
      // Nothing is rethrown, so control reaches the answer below and the dapp's request is closed
      // even after an error.
      kLog.error("wallet connect: onSigningResult failed", {{"msg", std::string(error.what())}});
      data.clear();
    }
    answer(request.topic, request.id, data);
  };
}

// The shared body of signMessage and signMessageUnsafe. The chain id is passed as 0 and no
// transaction arguments are given, because finishing a message uses neither.
void Controller::signMessageOf(const QString& topic, const QString& id, const QString& address,
                               const QString& message) {
  try {
    const std::string msg = text(message);
    if (msg.empty()) throw ValueError("message is empty");
    // This call lets backend errors through as exceptions, unlike the build calls; the catch below
    // turns them into the empty answer.
    const std::string hash = m_service->hashMessageEIP191(msg);
    if (hash.empty()) throw ValueError("hashMessageEIP191 failed");
    requestSigning(text(topic), text(id), text(address), 0, SigningRequestKind::Message, hash, std::nullopt);
  } catch (const std::exception& error) {
    kLog.error("signMessage failed: ", {{"msg", std::string(error.what())}});
    answer(text(topic), text(id), "");
  }
}

void Controller::signMessage(const QString& topic, const QString& id, const QString& address,
                             const QString& message) {
  BRIDGE_SLOT { signMessageOf(topic, id, address, message); };
}

// Takes the same path as signMessage, with the same hashing and checks.
void Controller::signMessageUnsafe(const QString& topic, const QString& id, const QString& address,
                                   const QString& message) {
  BRIDGE_SLOT { signMessageOf(topic, id, address, message); };
}

// Typed data is announced as kind Message, since the bare signature is the answer here too.
// `legacy` chooses which of the two backend hash functions is used.
void Controller::safeSignTypedData(const QString& topic, const QString& id, const QString& address,
                                   const QString& typedDataJson, qlonglong chainId, bool legacy) {
  BRIDGE_SLOT {
    std::string refusal;
    try {
      const std::string hash = m_service->hashTypedData(text(typedDataJson), legacy, &refusal);
      if (hash.empty()) throw ValueError("hashTypedData failed");
      requestSigning(text(topic), text(id), text(address), chainId, SigningRequestKind::Message, hash, std::nullopt);
    } catch (const std::exception& error) {
      kLog.error("safeSignTypedData failed: ", {{"msg", std::string(error.what())}});
      // `refusal` is filled only when the backend itself replied with an error, so a failed call
      // or a missing signer gives the empty answer alone. The reason goes first, because the
      // answer ends the request.
      if (!refusal.empty()) emit signingRefused(topic, id, QString::fromStdString(refusal));
      answer(text(topic), text(id), "");
    }
  };
}

// The shared body of signTransaction and sendTransaction: both build and announce alike, and
// `kind` decides only what onSigningResult does with the signature.
void Controller::transactionRequest(const QString& topic, const QString& id, const QString& address,
                                    qlonglong chainId, const QString& txJson, SigningRequestKind kind,
                                    const char* failureLine) {
  try {
    BuiltTransaction built = m_service->buildTransaction(chainId, text(txJson));
    // Both parts are needed: the hash is what gets signed, and the arguments are what the
    // signature is later joined to.
    if (built.messageToSign.empty() || !built.txArgs) throw ValueError("building transaction failed");
    requestSigning(text(topic), text(id), text(address), chainId, kind, built.messageToSign, std::move(built.txArgs));
  } catch (const std::exception& error) {
    kLog.error(failureLine, {{"msg", std::string(error.what())}});
    answer(text(topic), text(id), "");
  }
}

void Controller::signTransaction(const QString& topic, const QString& id, const QString& address, qlonglong chainId,
                                 const QString& txJson) {
  BRIDGE_SLOT {
    transactionRequest(topic, id, address, chainId, txJson, SigningRequestKind::SignTransaction,
                       "signTransaction failed: ");
  };
}

void Controller::sendTransaction(const QString& topic, const QString& id, const QString& address, qlonglong chainId,
                                 const QString& txJson) {
  BRIDGE_SLOT {
    transactionRequest(topic, id, address, chainId, txJson, SigningRequestKind::SendTransaction,
                       "sendTransaction failed: ");
  };
}

// The slot name given to the task must match the service's slot of that name, which receives the
// answer. A blank fee is allowed: the task then uses the backend's suggested one.
void Controller::requestEstimatedTime(const QString& topic, qlonglong chainId, const QString& maxFeePerGasHex) {
  BRIDGE_SLOT {
    auto arg = taskArgFor<records::wallet::AsyncGetEstimatedTimeArgs>(m_service.get(), asyncGetEstimatedTimeTask,
                                                                          "estimatedTimeResponse");
    arg.topic = text(topic);
    arg.chainId = chainId;
    arg.maxFeePerGasHex = text(maxFeePerGasHex);
    m_service->threadpool()->start(arg);
  };
}

// The fees reach the screen as JSON text through suggestedFeesResponse, under the topic given
// here.
void Controller::requestSuggestedFeesJson(const QString& topic, qlonglong chainId) {
  BRIDGE_SLOT {
    auto arg = taskArgFor<records::wallet::AsyncSuggestedFeesArgs>(m_service.get(), asyncSuggestedFeesTask,
                                                                       "suggestedFeesResponse");
    arg.topic = text(topic);
    arg.chainId = chainId;
    m_service->threadpool()->start(arg);
  };
}

void Controller::requestGasEstimate(const QString& topic, qlonglong chainId, const QString& txJson) {
  BRIDGE_SLOT {
    ordered_json tx;
    try {
      // Parsed before the task is started, so a malformed text costs no worker. Whether "from" and
      // "to" are present is checked in the task itself.
      tx = records::treeFromText(text(txJson));
    } catch (const std::exception& error) {
      // Nothing to estimate: no task, and no estimate follows.
      kLog.error("requestGasEstimate: invalid transaction JSON", {{"msg", std::string(error.what())}});
      return;
    }
    auto arg = taskArgFor<records::wallet::AsyncEstimateGasArgs>(m_service.get(), asyncGasLimitTask,
                                                                     "estimatedGasResponse");
    arg.topic = text(topic);
    arg.chainId = chainId;
    arg.txJson = std::move(tx);
    m_service->threadpool()->start(arg);
  };
}

// A text that cannot be converted gives a null QString and a log line, while "0x" is valid and
// gives "0"; the caller can thus tell an error from zero.
QString Controller::hexToDecBigString(const QString& hex) {
  BRIDGE_SLOT -> QString {
    try {
      return QString::fromStdString(hexToDecimal(text(hex)));
    } catch (const std::exception& error) {
      kLog.error("Failed to convert hex big int: ", {{"hex", text(hex)}, {"ex", std::string(error.what())}});
      return QString();
    }
  };
}

// The fees come in gwei and leave as hex wei. If either fee is unusable the whole result is a null
// QString, never a half-converted object.
QString Controller::convertFeesInfoToHex(const QString& feesInfoJson) {
  BRIDGE_SLOT -> QString {
    try {
      return QString::fromStdString(feesInfoToHex(text(feesInfoJson)));
    } catch (const std::exception& error) {
      kPlainLog.error("cannot convert fees info to hex: ", {{"msg", std::string(error.what())}});
      return QString();
    }
  };
}

}  // namespace wallet_connect
