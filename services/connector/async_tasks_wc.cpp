/*
 * Runs the WalletConnect requests, each through runConnectorTask with one lambda for the work and
 * one for the failure answer. Tasks that only need the backend's consent go through plainTask,
 * which drops the reply; approving a session and listing the active ones use the reply, so they
 * call runConnectorTask themselves. In both forms a single members function builds the success and
 * the failure answer, so the two keep the same keys in the same order, and setOutcome is called
 * last.
 */
#include "services/connector/async_tasks_wc.h"

#include <string>

#include "core/errors.h"
#include "records/connector/connector_task_args.h"
#include "services/connector/chain_ids.h"
#include "services/connector/task_pattern.h"

namespace connector {

namespace {

using nlohmann::ordered_json;
using namespace records::connector;

// The other members are added to this object afterwards; ordered_json keeps insertion order, which
// is what puts "requestId" first.
ordered_json withRequestId(const std::string& requestId) {
  ordered_json answer = ordered_json::object();
  answer["requestId"] = requestId;
  return answer;
}

// The answer of a task whose members are the argument's own: the same on success and
// failure but for "ok" and "error".
template <class Arg, class Members>
void plainTask(std::string_view argText, const char* failureLine, const char* method, Members&& members,
               ordered_json (*params)(const Arg&)) {
  // Both lambdas capture this call's parameters by reference, so they must not outlive it. The
  // reply is ignored: callPrivateRPC returning without an exception counts as success. The params
  // builder is a plain function pointer, so the lambdas passed for it cannot capture anything and
  // must take all they need from the argument.
  runConnectorTask<Arg>(
      argText, failureLine,
      [&](const Arg& arg) {
        callPrivateRPC(method, params(arg));
        ordered_json answer = members(arg);
        setOutcome(answer, true, "");
        return answer;
      },
      [&](const Arg& arg, const std::string& message) {
        ordered_json answer = members(arg);
        setOutcome(answer, false, message);
        return answer;
      });
}

// Shared by approving and rejecting a session request, so that both answers have the same shape
// and differ in "accept", which tells the receiver which of the two was asked for, even when the
// call failed.
ordered_json sessionRequestMembers(const std::string& requestId, const std::string& topic,
                                   const std::string& sessionRequestId, bool accept) {
  ordered_json answer = withRequestId(requestId);
  answer["topic"] = topic;
  answer["sessionRequestId"] = sessionRequestId;
  answer["accept"] = accept;
  return answer;
}

}  // namespace

void pairWalletConnectTask(std::string_view argText) {
  plainTask<PairWalletConnectTaskArg>(
      argText, "pairWalletConnectTask failed", "connector_pairWalletConnect",
      [](const PairWalletConnectTaskArg& arg) { return withRequestId(arg.requestId); },
      [](const PairWalletConnectTaskArg& arg) { return ordered_json::array({arg.uri}); });
}

void approveWCSessionTask(std::string_view argText) {
  // The session text is a parameter because the argument does not hold it: it comes from the reply
  // on success and is empty on failure.
  const auto members = [](const ApproveWCSessionTaskArg& arg, const std::string& sessionJson) {
    ordered_json answer = withRequestId(arg.requestId);
    answer["proposalId"] = arg.proposalId;
    answer["sessionJson"] = sessionJson;
    return answer;
  };
  runConnectorTask<ApproveWCSessionTaskArg>(
      argText, "approveWCSessionTask failed",
      [&](const ApproveWCSessionTaskArg& arg) {
        ordered_json chains = ordered_json::array();
        // The ids are read before the backend is called, so a malformed list throws here and no
        // approval is sent. They go out as a JSON array of numbers: the text "[1,10,]" becomes
        // [1,10].
        for (std::uint64_t id : readChainIds(arg.supportedChainsJson)) chains.push_back(id);
        const auto reply = callPrivateRPC("connector_approveWCSession",
                                          ordered_json::array({arg.proposalId, arg.account, arg.dappUrl, arg.dappName,
                                                               arg.dappIcon, chains}));
        // The approved session comes as its JSON text; anything else is no session,
        // and a caller must not take it for an approval.
        if (!reply.result.is_string()) throw RpcException("unexpected connector_approveWCSession result");
        ordered_json answer = members(arg, reply.result.get<std::string>());
        setOutcome(answer, true, "");
        return answer;
      },
      [&](const ApproveWCSessionTaskArg& arg, const std::string& message) {
        // "sessionJson" stays in the failure answer as an empty text, so a reader finds the same
        // keys either way and must go by "ok".
        ordered_json answer = members(arg, "");
        setOutcome(answer, false, message);
        return answer;
      });
}

void rejectWCSessionTask(std::string_view argText) {
  plainTask<RejectWCSessionTaskArg>(
      argText, "rejectWCSessionTask failed", "connector_rejectWCSession",
      [](const RejectWCSessionTaskArg& arg) {
        ordered_json answer = withRequestId(arg.requestId);
        answer["proposalId"] = arg.proposalId;
        return answer;
      },
      [](const RejectWCSessionTaskArg& arg) { return ordered_json::array({arg.proposalId}); });
}

void approveWCSessionRequestTask(std::string_view argText) {
  plainTask<ApproveWCSessionRequestTaskArg>(
      argText, "approveWCSessionRequestTask failed", "connector_approveWCSessionRequest",
      [](const ApproveWCSessionRequestTaskArg& arg) {
        // The signature is sent to the backend but not repeated in the answer.
        return sessionRequestMembers(arg.requestId, arg.topic, arg.sessionRequestId, true);
      },
      [](const ApproveWCSessionRequestTaskArg& arg) {
        return ordered_json::array({arg.topic, arg.sessionRequestId, arg.signature});
      });
}

void rejectWCSessionRequestTask(std::string_view argText) {
  plainTask<RejectWCSessionRequestTaskArg>(
      argText, "rejectWCSessionRequestTask failed", "connector_rejectWCSessionRequest",
      [](const RejectWCSessionRequestTaskArg& arg) {
        return sessionRequestMembers(arg.requestId, arg.topic, arg.sessionRequestId, false);
      },
      [](const RejectWCSessionRequestTaskArg& arg) {
        // The fixed code and text stand where an approval sends its signature; both calls begin
        // with the topic and the session request's id.
        return ordered_json::array({arg.topic, arg.sessionRequestId, 5000, "User rejected"});
      });
}

void disconnectWCSessionTask(std::string_view argText) {
  plainTask<DisconnectWCSessionTaskArg>(
      argText, "disconnectWCSessionTask failed", "connector_disconnectWCSession",
      [](const DisconnectWCSessionTaskArg& arg) {
        ordered_json answer = withRequestId(arg.requestId);
        answer["topic"] = arg.topic;
        return answer;
      },
      [](const DisconnectWCSessionTaskArg& arg) { return ordered_json::array({arg.topic}); });
}

void getWCActiveSessionsTask(std::string_view argText) {
  const auto members = [](const GetWCActiveSessionsTaskArg& arg, const std::string& sessionsJson) {
    ordered_json answer = withRequestId(arg.requestId);
    // The timestamp is returned with the list, so the receiver can tell which moment the sessions
    // were asked for.
    answer["validAtTimestamp"] = arg.validAtTimestamp;
    answer["sessionsJson"] = sessionsJson;
    return answer;
  };
  runConnectorTask<GetWCActiveSessionsTaskArg>(
      argText, "getWCActiveSessionsTask failed",
      [&](const GetWCActiveSessionsTaskArg& arg) {
        const auto reply =
            callPrivateRPC("connector_getWCActiveSessions", ordered_json::array({arg.validAtTimestamp}));
        // The list is delivered as text inside the answer, not as nested JSON. A null result dumps
        // as the four letters null and becomes "[]", so the receiver can parse an array; a string
        // result would keep its quotes and cannot be mistaken for it.
        std::string sessions = reply.result.dump();
        if (sessions == "null") sessions = "[]";
        ordered_json answer = members(arg, sessions);
        setOutcome(answer, true, "");
        return answer;
      },
      [&](const GetWCActiveSessionsTaskArg& arg, const std::string& message) {
        ordered_json answer = members(arg, "[]");
        setOutcome(answer, false, message);
        return answer;
      });
}

void emitWCSessionEventTask(std::string_view argText) {
  plainTask<EmitWCSessionEventTaskArg>(
      argText, "emitWCSessionEventTask failed", "connector_emitWCSessionEvent",
      [](const EmitWCSessionEventTaskArg& arg) {
        ordered_json answer = withRequestId(arg.requestId);
        answer["topic"] = arg.topic;
        answer["name"] = arg.name;
        return answer;
      },
      [](const EmitWCSessionEventTaskArg& arg) {
        // The event's data and chain go only to the backend; the answer identifies the event by
        // topic and name.
        return ordered_json::array({arg.topic, arg.name, arg.dataJson, arg.chainId});
      });
}

}  // namespace connector
