// The WalletConnect half of the connector controller: the slots that start a session
// request and the handlers that turn the service's WalletConnect events into signals.
#include <string>

#include <nlohmann/json.hpp>

#include "core/events/event_subscriptions.h"
#include "core/json/json_tree.h"
#include "modules/wallet_section/dapp_connection/controller.h"
#include "modules/wallet_section/dapp_connection/handler_guard.h"
#include "services/connector/connector_events.h"
#include "services/connector/service.h"

namespace dapps_connector {

namespace {

using nlohmann::ordered_json;
using namespace signal_records;


// A result's payload: not JSON raises; anything but an object reads as empty.
ordered_json resultOf(const connector::WCResultArgs& args) {
  // The raise happens before the caller reads a member, so a handler given broken text emits no
  // signal. A payload such as [1] passes as an empty object, and the signal then goes out with
  // fallback values.
  ordered_json value = records::treeFromText(args.payload);
  return value.is_object() ? value : ordered_json::object();
}

// A key's text when it is a JSON string, otherwise `fallback`.
QString textAt(const ordered_json& result, const char* key, const char* fallback = "") {
  // The fallback covers a missing key and a value of another type: {"error": 5} reads as "" by
  // default. A string that is present but empty is returned as it is, not replaced.
  const auto it = result.find(key);
  return it != result.end() && it->is_string() ? qtext(it->get<std::string>()) : QString::fromLatin1(fallback);
}

// Only a JSON true counts. A missing key, the number 1 and the text "true" all read as false, so
// an unclear result is reported as not successful.
bool flagAt(const ordered_json& result, const char* key) {
  const auto it = result.find(key);
  return it != result.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Needs m_subscriptions to exist, as it is dereferenced without a check; the constructor creates
// it just before this call. The handlers capture this, so the subscriptions must not outlive the
// controller.
void Controller::initWalletConnectEvents() {
  auto& s = *m_subscriptions;
  s.on(connector::kWCSessionProposal, [this](const WalletConnectSessionProposalSignal& r) {
    guardHandler("error processing SIGNAL_WC_SESSION_PROPOSAL",
                 [&] { emit wcSessionProposal(qtext(r.requestId), qtext(r.uri), qtext(r.proposal)); });
  });
  // The numeric request id becomes decimal text here, the form in which the two answer slots take
  // it back from QML.
  s.on(connector::kWCSessionRequest, [this](const WalletConnectSessionRequestSignal& r) {
    guardHandler("error processing SIGNAL_WC_SESSION_REQUEST", [&] {
      emit wcSessionRequest(qtext(r.topic), QString::number(r.requestId), qtext(r.requestJson));
    });
  });
  s.on(connector::kWCSessionDelete, [this](const WalletConnectSessionDeleteSignal& r) {
    guardHandler("error processing SIGNAL_WC_SESSION_DELETE",
                 [&] { emit wcSessionDelete(qtext(r.topic), qtext(r.dappUrl)); });
  });
  // An empty result object arrives in QML as success false with an empty error, so an empty error
  // text alone does not mean that pairing worked.
  s.on(connector::kWCPairResult, [this](const connector::WCResultArgs& r) {
    guardHandler("error processing SIGNAL_WC_PAIR_RESULT", [&] {
      const ordered_json result = resultOf(r);
      emit wcPairWalletConnectDone(flagAt(result, "ok"), textAt(result, "error"));
    });
  });
  s.on(connector::kWCApproveSessionResult, [this](const connector::WCResultArgs& r) {
    guardHandler("error processing SIGNAL_WC_APPROVE_SESSION_RESULT", [&] {
      const ordered_json result = resultOf(r);
      emit wcApproveSessionDone(textAt(result, "proposalId"), textAt(result, "sessionJson"),
                                textAt(result, "error"));
    });
  });
  s.on(connector::kWCRejectSessionResult, [this](const connector::WCResultArgs& r) {
    guardHandler("error processing SIGNAL_WC_REJECT_SESSION_RESULT", [&] {
      const ordered_json result = resultOf(r);
      emit wcRejectSessionDone(textAt(result, "proposalId"), textAt(result, "error"));
    });
  });
  // One event serves both answers, and the accept flag tells an approval from a rejection. The id
  // passed on is the session request's own, not the one made by nextRequestId.
  s.on(connector::kWCSessionRequestAnswerResult, [this](const connector::WCResultArgs& r) {
    guardHandler("error processing SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT", [&] {
      const ordered_json result = resultOf(r);
      emit wcSessionRequestAnswerDone(textAt(result, "topic"), textAt(result, "sessionRequestId"),
                                      flagAt(result, "accept"), textAt(result, "error"));
    });
  });
  s.on(connector::kWCEmitEventResult, [this](const connector::WCResultArgs& r) {
    guardHandler("error processing SIGNAL_WC_EMIT_EVENT_RESULT", [&] {
      const ordered_json result = resultOf(r);
      emit wcEmitSessionEventDone(textAt(result, "topic"), textAt(result, "name"), textAt(result, "error"));
    });
  });
  // The payload is parsed before the id is compared, so broken text raises even for an outdated
  // listing. With get-sessions-4 pending, a late result for get-sessions-3 ends at the return and
  // emits nothing.
  s.on(connector::kWCGetActiveSessionsResult, [this](const connector::WCResultArgs& r) {
    guardHandler("error processing SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT", [&] {
      const ordered_json result = resultOf(r);
      // Only the latest listing is answered; an older one is dropped silently.
      if (r.requestId != m_pendingSessionsRequestId) return;
      // A listing without session text is passed on as "[]", so QML still receives a JSON array to
      // parse.
      emit wcGetActiveSessionsDone(textAt(result, "sessionsJson", "[]"), textAt(result, "error"));
    });
  });
  s.on(connector::kWCDisconnectSessionResult, [this](const connector::WCResultArgs& r) {
    // The id is needed again after the signal has run its receivers, so the handler keeps its own
    // copy.
    const std::string requestId = r.requestId;
    guardHandler("error processing SIGNAL_WC_DISCONNECT_SESSION_RESULT", [&] {
      const ordered_json result = resultOf(r);
      // The dapp's url comes from the map filled by disconnectWCSession, not from the payload. An
      // id that is not in the map gives an empty url, and the signal is still emitted.
      const auto url = m_pendingDisconnectUrls.find(requestId);
      const QString dappUrl = url != m_pendingDisconnectUrls.end() ? qtext(url->second) : QString();
      // Forgotten before the signal: a receiver may well start the next disconnect.
      m_pendingDisconnectUrls.erase(requestId);
      emit wcDisconnectSessionDone(textAt(result, "topic"), dappUrl, textAt(result, "error"));
    });
    // Covers a payload that is not JSON: resultOf raises before the inner erase is reached, and
    // the entry would otherwise stay in the map. After a normal run the key is already gone and
    // this does nothing.
    m_pendingDisconnectUrls.erase(requestId);
  });
}

// Every kind of request draws on the same counter, so numbers do not restart per kind: a first
// pairing is pair-1 and a session approval after it approve-session-2.
void Controller::pairWalletConnect(const QString& uri) {
  BRIDGE_SLOT {
    const std::string requestId = nextRequestId("pair");
    if (m_service) m_service->pairWalletConnectAsync(requestId, text(uri));
  };
}

// The id made here is not stored. The result handler tells QML which approval finished through the
// proposalId in the payload.
void Controller::approveWCSession(const QString& proposalId, const QString& accountAddr, const QString& dappUrl,
                                  const QString& dappName, const QString& dappIcon,
                                  const QString& supportedChainsJson) {
  BRIDGE_SLOT {
    const std::string requestId = nextRequestId("approve-session");
    if (m_service)
      m_service->approveWCSessionAsync(requestId, text(proposalId), text(accountAddr), text(dappUrl), text(dappName),
                                       text(dappIcon), text(supportedChainsJson));
  };
}

void Controller::rejectWCSession(const QString& proposalId) {
  BRIDGE_SLOT {
    const std::string requestId = nextRequestId("reject-session");
    if (m_service) m_service->rejectWCSessionAsync(requestId, text(proposalId));
  };
}

// Two ids are in play: requestId names the dapp's session request, while id names this one call to
// the service. Swapping them would answer the wrong request.
void Controller::approveWCSessionRequest(const QString& topic, const QString& requestId, const QString& signature) {
  BRIDGE_SLOT {
    const std::string id = nextRequestId("approve-request");
    if (m_service) m_service->approveWCSessionRequestAsync(id, text(topic), text(requestId), text(signature));
  };
}

void Controller::rejectWCSessionRequest(const QString& topic, const QString& requestId) {
  BRIDGE_SLOT {
    const std::string id = nextRequestId("reject-request");
    if (m_service) m_service->rejectWCSessionRequestAsync(id, text(topic), text(requestId));
  };
}

void Controller::disconnectWCSession(const QString& topic, const QString& dappUrl) {
  BRIDGE_SLOT {
    const std::string requestId = nextRequestId("disconnect");
    // Kept before the start: a start that fails answers at once and looks it up.
    m_pendingDisconnectUrls[requestId] = text(dappUrl);
    if (m_service) m_service->disconnectWCSessionAsync(requestId, text(topic));
  };
}

// The pending id is set before the service is called, so a result that comes back at once already
// matches. Each new call replaces it, which makes any earlier listing still under way outdated.
void Controller::getWCActiveSessions(qlonglong validAtTimestamp) {
  BRIDGE_SLOT {
    const std::string requestId = nextRequestId("get-sessions");
    m_pendingSessionsRequestId = requestId;
    if (m_service) m_service->getWCActiveSessionsAsync(requestId, validAtTimestamp);
  };
}

void Controller::emitWCSessionEvent(const QString& topic, const QString& name, const QString& dataJson,
                                    const QString& chainId) {
  BRIDGE_SLOT {
    const std::string requestId = nextRequestId("emit-event");
    if (m_service) m_service->emitWCSessionEventAsync(requestId, text(topic), text(name), text(dataJson), text(chainId));
  };
}

// Uses the caller's own number instead of nextRequestId, and connectorCallRPCResult hands a number
// back with the answer so that QML can pair the two.
void Controller::connectorCallRPC(qlonglong requestId, const QString& message) {
  BRIDGE_SLOT {
    if (m_service) m_service->connectorCallRPC(requestId, text(message));
  };
}

}  // namespace dapps_connector
