// The WalletConnect methods and the simulated WalletConnect dapp. Pairing with a "wc:"
// URI makes the dapp behind it propose a session (as the `wcProposal` action does);
// approving a proposal stores the session (table wc_sessions) and answers it as JSON
// text; the active sessions are listed, and a session the wallet disconnects is
// dropped. The dapp then asks for signatures within a session (`wcRequest`, kept in
// wc_requests until the wallet answers once) and may end the session itself
// (`wcDelete`, connector.wcSessionDelete). What the wallet answers is written to the
// test dapp page's list of answers, so that the dapp's side can be seen:
// "<proposal id>: approved <account> on <chains>", "wc-request-<id>: signed <signature>".
#include <atomic>
#include <chrono>
#include <exception>
#include <string>

#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// textOr falls back to these three texts when an action names no value of its own, and pair, which
// passes no arguments at all, relies on them entirely.
constexpr const char* kDappName = "Test dapp";
// The ".invalid" top-level domain is reserved and never resolves, so the address can be shown as
// the dapp's origin without leading to a real site.
constexpr const char* kDappUrl = "https://test-dapp.veltrix.invalid";
// A 16x16 picture in two colours, so that the dapp has an icon without any network.
constexpr const char* kDappIcon =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAOUlEQVR42mPQqpwNR9/W28ARLnEGklQDuQwkqYZq"
    "IF41SANJqlE0EOl7BpJUQzWQFLIMo/EwKOIBAAdsj5D347beAAAAAElFTkSuQmCC";
// In seconds, 300 in all; it is added to the current time to fill the proposal's "expiry".
constexpr std::int64_t kProposalLifetime = 5 * 60;
// In seconds, 604800 in all. approveSession writes the resulting time twice, in the session's JSON
// and in the expiry column that activeSessions filters on.
constexpr std::int64_t kSessionLifetime = 7 * 24 * 60 * 60;

// One counter numbers three things: proposals without a "requestId", the "made" rank of sessions,
// and signature requests. The first number handed out is 1, and each kind sees gaps where another
// kind took a number. It is atomic, so concurrent calls do not draw the same number.
std::atomic<std::uint64_t> g_counter{0};

// Wall-clock time rather than a steady clock, because expiries are stored and compared with a time
// the caller passes in.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// An empty text counts as absent, so an action cannot set a value to empty; it gets the fallback
// instead.
std::string textOr(const ordered_json& args, const char* name, const std::string& fallback) {
  const std::string text = peers::textOf(args, name);
  return text.empty() ? fallback : text;
}

// An empty text passes; callers that need content check for it themselves.
std::string textParam(const ordered_json& params, std::size_t at) {
  // The order of the tests matters: indexing a constant JSON array past its end is undefined, so
  // type and size are settled before the element is touched.
  if (!params.is_array() || params.size() <= at || !params[at].is_string())
    throw RpcFailure(kInvalidParams, "parameter " + std::to_string(at) + " must be a text");
  return params[at].get<std::string>();
}

// Every access to the three tables goes through here, so they exist before the first statement
// whichever call comes first; IF NOT EXISTS makes the repeats harmless.
SqliteDb& wcDb(MethodContext& c) {
  auto& db = c.profile().db();
  // An empty outcome marks a proposal as open, and any other text marks it as answered.
  // wc_requests uses the same convention.
  db.exec("CREATE TABLE IF NOT EXISTS wc_proposals (id TEXT PRIMARY KEY, proposal TEXT NOT NULL, "
          "outcome TEXT NOT NULL DEFAULT '')");
  db.exec("CREATE TABLE IF NOT EXISTS wc_sessions (topic TEXT PRIMARY KEY, session TEXT NOT NULL, "
          "expiry INTEGER NOT NULL, made INTEGER NOT NULL)");
  // A request is keyed by topic and id together, so an answer has to name the right session as
  // well as the right number.
  db.exec("CREATE TABLE IF NOT EXISTS wc_requests (topic TEXT NOT NULL, id INTEGER NOT NULL, "
          "request TEXT NOT NULL, outcome TEXT NOT NULL DEFAULT '', PRIMARY KEY (topic, id))");
  return db;
}

// The pairing topic a URI names: what stands between "wc:" and "@".
std::string pairingTopicOf(const std::string& uri) {
  // For "wc:test-dapp@2" the "@" is at 12, so 12 - 3 = 9 characters are taken from index 3, giving
  // "test-dapp". Without an "@" the whole rest is the topic. The text must have at least three
  // characters, or substr throws.
  const auto at = uri.find('@');
  return uri.substr(3, at == std::string::npos ? std::string::npos : at - 3);
}

// Builds the proposal, stores it as open and announces it. The public key is a hash of the id, so
// the same id gives the same key each time.
void propose(MethodContext& c, const std::string& uri, const ordered_json& args) {
  const std::string id = textOr(args, "requestId", "wc-" + std::to_string(++g_counter));
  const std::string icon = textOr(args, "icon", kDappIcon);
  const ordered_json methods = ordered_json::array({"personal_sign", "eth_signTypedData_v4", "eth_sendTransaction"});
  const ordered_json events = ordered_json::array({"accountsChanged", "chainChanged"});
  const ordered_json proposal{
      {"id", id},
      {"params",
       {{"id", id},
        {"pairingTopic", pairingTopicOf(uri)},
        {"expiry", nowSeconds() + kProposalLifetime},
        {"requiredNamespaces", {{"eip155", {{"chains", {"eip155:1"}}, {"methods", methods}, {"events", events}}}}},
        {"optionalNamespaces", {{"eip155", {{"chains", {"eip155:10"}}, {"methods", methods}, {"events", events}}}}},
        {"proposer",
         {{"publicKey", keykit::toHex(keykit::keccak256("vx/wc-dapp/" + id))},
          {"metadata",
           {{"name", textOr(args, "name", kDappName)},
            {"description", "A dapp of the local backend"},
            {"url", textOr(args, "url", kDappUrl)},
            {"icons", ordered_json::array({icon})}}}}}}}};
  // Proposing again under a known id replaces the proposal and empties its outcome, which opens it
  // for a new answer.
  wcDb(c).run("INSERT INTO wc_proposals (id, proposal, outcome) VALUES (?, ?, '') "
              "ON CONFLICT (id) DO UPDATE SET proposal = excluded.proposal, outcome = ''",
              {id, proposal.dump()});
  // The signal goes out after the row is stored, since an answer to it is looked up by this id.
  // The proposal travels as JSON text inside the JSON event.
  c.signal("connector.wcSessionProposal", ordered_json{{"requestId", id}, {"uri", uri}, {"proposal", proposal.dump()}});
}

// Closes the open proposal `id` with `outcome`; an unknown or answered one is an error.
ordered_json closeProposal(MethodContext& c, const std::string& id, const std::string& outcome) {
  SqliteDb& db = wcDb(c);
  // Kept apart from the outcome, because an empty outcome belongs to an open proposal and would
  // not tell it from a missing one.
  bool found = false;
  std::string proposal, previous;
  db.run("SELECT proposal, outcome FROM wc_proposals WHERE id = ?", {id}, [&](const SqliteDb::Row& row) {
    found = true;
    proposal = row.text(0);
    previous = row.text(1);
  });
  if (!found) throw RpcFailure(kDomainError, "no session proposal " + id);
  if (!previous.empty()) throw RpcFailure(kDomainError, "session proposal " + id + " was answered already");
  // The outcome has to be non-empty, or the proposal would still count as open; both callers pass
  // a text that starts with a fixed word.
  db.run("UPDATE wc_proposals SET outcome = ? WHERE id = ?", {outcome, id});
  connector_store::noteRead(id, outcome);
  // approveSession builds the session from this stored proposal; rejectSession ignores it.
  return ordered_json::parse(proposal);
}

// The session of `topic`, or of the latest session when `topic` is empty; null when none.
ordered_json sessionOf(MethodContext& c, const std::string& topic) {
  // Starts as null and is overwritten only when a row is read, which is how callers recognise that
  // there is no session.
  ordered_json session;
  const auto read = [&](const SqliteDb::Row& row) { session = ordered_json::parse(row.text(0)); };
  if (topic.empty())
    wcDb(c).run("SELECT session FROM wc_sessions ORDER BY made DESC LIMIT 1", {}, read);
  else
    wcDb(c).run("SELECT session FROM wc_sessions WHERE topic = ?", {topic}, read);
  return session;
}

// The session must be one that was found: callers return on null first, as a constant JSON value
// may not be indexed by a key it lacks.
std::string dappUrlOf(const ordered_json& session) {
  return session["peer"]["metadata"].value("url", std::string());
}

ordered_json pair(MethodContext& c, const ordered_json& params) {
  const std::string uri = textParam(params, 0);
  // The prefix test is what lets pairingTopicOf skip three characters. "wc:a@2", with six
  // characters, is accepted and names the topic "a"; "wc:a@" is refused as too short.
  if (!uri.starts_with("wc:") || uri.find('@') == std::string::npos || uri.size() < 6)
    throw RpcFailure(kDomainError, "not a WalletConnect URI");
  propose(c, uri, ordered_json::object());
  return ordered_json();
}

// Takes [proposal id, account, dapp url, dapp name, dapp icon, chain ids]. The dapp's shown
// details come from these parameters, while its key, pairing topic, methods and events come from
// the stored proposal.
ordered_json approveSession(MethodContext& c, const ordered_json& params) {
  const std::string id = textParam(params, 0);
  const std::string account = textParam(params, 1);
  if (account.empty()) throw RpcFailure(kInvalidParams, "no account to share");
  if (params.size() < 6 || !params[5].is_array() || params[5].empty())
    throw RpcFailure(kInvalidParams, "no chain to approve");
  ordered_json chains = ordered_json::array(), accounts = ordered_json::array();
  std::string chainList;
  // For chains 1 and 10 this yields "eip155:1" and "eip155:10", the same two with ":<account>"
  // appended, and the list "1,10" for the outcome. It runs before closeProposal, so a bad chain id
  // leaves the proposal open.
  for (const ordered_json& chain : params[5]) {
    if (!chain.is_number_unsigned()) throw RpcFailure(kInvalidParams, "a chain id is a number");
    const std::string chainId = std::to_string(chain.get<std::uint64_t>());
    chains.push_back("eip155:" + chainId);
    accounts.push_back("eip155:" + chainId + ":" + account);
    chainList += (chainList.empty() ? "" : ",") + chainId;
  }
  const ordered_json proposal = closeProposal(c, id, "approved " + account + " on " + chainList);
  const std::int64_t now = nowSeconds();
  // The time is part of the hash, so an id that is proposed and approved again at a later second
  // gets a new topic.
  const std::string topic = keykit::toHex(keykit::keccak256("vx/wc-session/" + id + "/" + std::to_string(now)));
  const ordered_json& required = proposal["params"]["requiredNamespaces"]["eip155"];
  const ordered_json session{
      {"topic", topic},
      {"pairingTopic", proposal["params"].value("pairingTopic", std::string())},
      {"expiry", now + kSessionLifetime},
      {"acknowledged", true},
      {"controller", keykit::toHex(keykit::keccak256("vx/wc-wallet/" + account))},
      {"namespaces",
       {{"eip155", {{"chains", chains}, {"accounts", accounts}, {"methods", required["methods"]},
                    {"events", required["events"]}}}}},
      {"peer",
       {{"publicKey", proposal["params"]["proposer"].value("publicKey", std::string())},
        {"metadata",
         {{"name", textParam(params, 3)},
          {"url", textParam(params, 2)},
          {"icons", textParam(params, 4).empty() ? ordered_json::array() : ordered_json::array({textParam(params, 4)})}}}}}};
  // The "made" number gives sessions their order, which the expiry could not do for two sessions
  // approved within the same second.
  wcDb(c).run("INSERT INTO wc_sessions (topic, session, expiry, made) VALUES (?, ?, ?, ?)",
              {topic, session.dump(), static_cast<long long>(now + kSessionLifetime), static_cast<long long>(++g_counter)});
  // Wrapping the dumped text gives a JSON string, not an object; activeSessions, by contrast,
  // returns parsed objects.
  return ordered_json(session.dump());
}

ordered_json rejectSession(MethodContext& c, const ordered_json& params) {
  closeProposal(c, textParam(params, 0), "rejected");
  return ordered_json();
}

ordered_json activeSessions(MethodContext& c, const ordered_json& params) {
  // Without an integer parameter the limit stays 0, which lets every session with a positive
  // expiry through.
  std::int64_t validAt = 0;
  if (params.is_array() && !params.empty() && params[0].is_number_integer()) validAt = params[0].get<std::int64_t>();
  ordered_json sessions = ordered_json::array();
  // The comparison is strict: a session made at 1000 expires at 605800, is listed for 605799 and
  // no longer for 605800. Expired rows are skipped, not deleted.
  wcDb(c).run("SELECT session FROM wc_sessions WHERE expiry > ? ORDER BY made", {static_cast<long long>(validAt)},
              [&](const SqliteDb::Row& row) { sessions.push_back(ordered_json::parse(row.text(0))); });
  return sessions;
}

// The wallet's side of ending a session: it leaves a note for the dapp and sends no signal,
// whereas wcDelete signals the wallet and leaves no note.
ordered_json disconnectSession(MethodContext& c, const ordered_json& params) {
  const std::string topic = textParam(params, 0);
  if (sessionOf(c, topic).is_null()) throw RpcFailure(kDomainError, "no session " + topic);
  wcDb(c).run("DELETE FROM wc_sessions WHERE topic = ?", {topic});
  connector_store::noteRead("wc-session-" + topic.substr(0, 10), "disconnected by the wallet");
  return ordered_json();
}

// Closes the open request `id` of `topic` with `outcome`.
ordered_json answerRequest(MethodContext& c, const ordered_json& params, const std::string& outcome) {
  const std::string topic = textParam(params, 0);
  const std::string id = textParam(params, 1);
  SqliteDb& db = wcDb(c);
  bool found = false;
  std::string previous;
  long long number = 0;
  // The id arrives as text but is stored as an integer. stoll throws one exception for text
  // without a number and another for a number out of range; both become the same parameter error.
  try {
    number = std::stoll(id);
  } catch (const std::exception&) {
    throw RpcFailure(kInvalidParams, "a session request id is a number");
  }
  db.run("SELECT outcome FROM wc_requests WHERE topic = ? AND id = ?", {topic, number}, [&](const SqliteDb::Row& row) {
    found = true;
    previous = row.text(0);
  });
  if (!found) throw RpcFailure(kDomainError, "no session request " + id);
  // An answer is final: a second approval or rejection fails here and the first outcome stays.
  if (!previous.empty()) throw RpcFailure(kDomainError, "session request " + id + " was answered already");
  db.run("UPDATE wc_requests SET outcome = ? WHERE topic = ? AND id = ?", {outcome, topic, number});
  connector_store::noteRead("wc-request-" + id, outcome);
  return ordered_json();
}

ordered_json approveRequest(MethodContext& c, const ordered_json& params) {
  const std::string signature = textParam(params, 2);
  // Checked before answerRequest, so a call without a signature leaves the request open for
  // another try.
  if (signature.empty()) throw RpcFailure(kInvalidParams, "no signature");
  return answerRequest(c, params, "signed " + signature);
}

ordered_json rejectRequest(MethodContext& c, const ordered_json& params) {
  // dump() accepts a code of any JSON type: the number 5000 with the reason "declined" gives
  // "rejected 5000 declined". A missing code shows as "?", and a missing or non-text reason as
  // nothing.
  const std::string code = params.size() > 2 ? params[2].dump() : std::string("?");
  const std::string reason = params.size() > 3 && params[3].is_string() ? params[3].get<std::string>() : std::string();
  return answerRequest(c, params, "rejected " + code + " " + reason);
}

// The session event call is accepted and answered with null; it reads no parameters and changes
// nothing.
const MethodRegistration kWalletConnectMethods{
    {"connector_pairWalletConnect", pair},
    {"connector_approveWCSession", approveSession},
    {"connector_rejectWCSession", rejectSession},
    {"connector_approveWCSessionRequest", approveRequest},
    {"connector_rejectWCSessionRequest", rejectRequest},
    {"connector_disconnectWCSession", disconnectSession},
    {"connector_getWCActiveSessions", activeSessions},
    {"connector_emitWCSessionEvent", [](MethodContext&, const ordered_json&) { return ordered_json(); }},
};

// The dapp proposes a session for the URI a person would paste.
void wcProposal(MethodContext& c, const ordered_json& args) {
  // The arguments are passed on, so an action may also set the id, name, url and icon, which pair
  // leaves at their defaults.
  propose(c, textOr(args, "uri", "wc:test-dapp@2?relay-protocol=irn&symKey=00"), args);
}

// The dapp of a session (the latest one unless "topic" names one) asks the wallet to
// sign: "personal_sign" of "message" by default, as its hex bytes, with the session's
// first account; "eth_signTypedData_v4" sends "message" as the typed data.
void wcRequest(MethodContext& c, const ordered_json& args) {
  const ordered_json session = sessionOf(c, peers::textOf(args, "topic"));
  // Without a matching session the action does nothing: no row is stored and no signal is sent.
  if (session.is_null()) return;
  const std::string topic = session["topic"].get<std::string>();
  // approveSession refuses an empty chain list, so a stored session has at least one account.
  const std::string first = session["namespaces"]["eip155"]["accounts"][0].get<std::string>();  // eip155:<chain>:<address>
  // Splitting at the last colon turns "eip155:1:0xabc" into the chain "eip155:1" and the address
  // "0xabc"; the first colon would cut the chain id off its prefix.
  const std::string chain = first.substr(0, first.rfind(':'));
  const std::string address = textOr(args, "address", first.substr(first.rfind(':') + 1));
  const std::string method = textOr(args, "method", "personal_sign");
  const std::string message = textOr(args, "message", "Sign in to " + session["peer"]["metadata"].value("name", std::string(kDappName)));
  ordered_json requestParams;
  // personal_sign takes the message first and the address second, eth_sign the other way round.
  // The message "Hi" is sent as "0x4869".
  if (method == "personal_sign")
    requestParams = ordered_json::array({"0x" + keykit::toHex({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}), address});
  else if (method == "eth_sign")
    requestParams = ordered_json::array({address, "0x" + keykit::toHex({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()})});
  else if (method == "eth_sendTransaction" || method == "eth_signTransaction")
    requestParams = ordered_json::array({{{"from", address}, {"to", address}, {"value", "0x0"}, {"data", "0x"}}});
  else
    requestParams = ordered_json::array({address, message});
  const std::int64_t id = static_cast<std::int64_t>(++g_counter);
  const ordered_json request{{"id", id},
                             {"topic", topic},
                             {"params", {{"request", {{"method", method}, {"params", requestParams}}}, {"chainId", chain}}},
                             {"verifyContext", {{"verified", {{"origin", dappUrlOf(session)}}}}}};
  // Stored before the signal, because answerRequest finds the request by this row and its empty
  // outcome.
  wcDb(c).run("INSERT INTO wc_requests (topic, id, request, outcome) VALUES (?, ?, ?, '')",
              {topic, static_cast<long long>(id), request.dump()});
  c.signal("connector.wcSessionRequest", ordered_json{{"topic", topic}, {"requestId", id}, {"requestJson", request.dump()}});
}

// The dapp ends a session (the latest one unless "topic" names one).
void wcDelete(MethodContext& c, const ordered_json& args) {
  // The whole session is read before its row is deleted, since the signal still needs the dapp's
  // url from it.
  const ordered_json session = sessionOf(c, peers::textOf(args, "topic"));
  if (session.is_null()) return;
  const std::string topic = session["topic"].get<std::string>();
  wcDb(c).run("DELETE FROM wc_sessions WHERE topic = ?", {topic});
  c.signal("connector.wcSessionDelete", ordered_json{{"topic", topic}, {"dappUrl", dappUrlOf(session)}});
}

const ActionRegistration kWalletConnectActions{
    {"wcProposal", wcProposal},
    {"wcRequest", wcRequest},
    {"wcDelete", wcDelete},
};

}  // namespace
}  // namespace local_backend
