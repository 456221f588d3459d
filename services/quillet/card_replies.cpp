/*
 * Turns one card reply into the event to announce and the payload that goes with it. A constant
 * per card operation ties its action to an event, its failure texts and an optional reader of
 * "result". readCardReply finds that constant by action and lets readReply either fill a payload
 * or throw. Whatever readReply throws is logged and becomes the error text of an empty payload, so
 * a failed operation is reported on the same event as a successful one. Only an action without a
 * constant raises to the caller.
 */
#include "services/quillet/card_replies.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"

namespace quillet {

namespace {

using Json = nlohmann::ordered_json;
namespace rq = records::quillet;
const vlog::Logger kLog{"quilletV2-service"};

// The event an operation reports on and an empty payload of that event's record:
// both come from the event's declaration, so the record always fits the name.
struct Report {
  // T is deduced from the event's declaration and lives on only inside `make`, which builds a T
  // but hands it out as the base type. The readers below rely on this when they cast the payload
  // back down, so changing an operation's event means checking the cast in its reader too.
  template <class T>
  Report(Event<T> declared)  // NOLINT(google-explicit-constructor): the table names declarations
      : event(declared.name()), make([] { return std::make_unique<T>(); }) {
    static_assert(std::is_base_of_v<rq::QuilletArgs, T>, "a card operation reports a QuilletArgs");
  }
  // A view and not a copy: the storage behind the declaration's name has to outlive the operations
  // below.
  std::string_view event;
  std::function<std::unique_ptr<rq::QuilletArgs>()> make;
};

// The texts an operation reports its failures with.
struct Operation {
  // The lookup key: operationOf compares it with the requested action.
  QuilletAction action;
  Report report;
  // Put before the channel's own error text: for kLoad, a channel error "timeout" gives "load key
  // pair parsing response error: timeout".
  const char* channelPrefix;
  // Put before the "message" of the error object inside a reply.
  const char* replyPrefix;
  // Used whole, when the reply's "error" is not null but has no "message".
  const char* unknownError;
  // The log line's fixed text; the failure itself goes beside it as "err".
  const char* logMessage;
  // Login, load and recover: the text when "result" holds no "keys".
  const char* missingKeys = nullptr;
  // Reads the reply's "result" into the payload; none for operations that read nothing.
  std::function<void(const Json& result, rq::QuilletArgs& into)> read;
};

// A value of another type counts as absent instead of raising: the number 5 gives an empty text.
std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Indexing a const JSON object with a key it lacks is undefined, so this reader depends on
// readReply having checked for "keys". An operation that uses it must therefore set `missingKeys`,
// and its event must carry a QuilletKeysArgs.
void readKeys(const Json& result, rq::QuilletArgs& into) {
  static_cast<rq::QuilletKeysArgs&>(into).keys = rq::toQuilletExportedKeysDto(result["keys"]);
}

const Operation kGetMetadata{QuilletAction::GetQuilletMetadata,
                             rq::kQuilletGetQuilletMetadataFinishedEvent,
                             "get quillet metadata parsing response error: ",
                             "get quillet metadata response error: ",
                             "get quillet metadata response unknown error",
                             "get quillet metadata error",
                             nullptr,
                             [](const Json& result, rq::QuilletArgs& into) {
                               // The whole "result" goes to the conversion, whatever its JSON
                               // type; this reader checks nothing first.
                               static_cast<rq::QuilletMetadataArgs&>(into).metadata = rq::toQuilletMetadataDto(result);
                             }};
// With neither a reader nor a text for missing keys, success is simply a reply without an error:
// the payload stays as `make` built it, and "result" is not required.
const Operation kFactoryReset{QuilletAction::FactoryResetQuillet,
                              rq::kQuilletFactoryResetQuilletFinishedEvent,
                              "factory reset parsing response error: ",
                              "factory reset response error: ",
                              "factory reset response unknown error",
                              "factory reset error",
                              nullptr,
                              nullptr};
const Operation kLoad{QuilletAction::Load,
                      rq::kQuilletLoadFinishedEvent,
                      "load key pair parsing response error: ",
                      "load key pair response error: ",
                      "load key pair response unknown error",
                      "load key pair error",
                      "load key pair response missing keys",
                      readKeys};
const Operation kLogin{QuilletAction::Login,
                       rq::kQuilletLoginFinishedEvent,
                       "login action parsing response error: ",
                       "login action quillet response error: ",
                       "login action quillet response unknown error",
                       "login action error",
                       "login action quillet response missing keys",
                       readKeys};
const Operation kChangePin{QuilletAction::ChangeQuilletPIN,
                           rq::kQuilletChangePinFinishedEvent,
                           "change quillet PIN parsing response error: ",
                           "change quillet PIN response error: ",
                           "change quillet PIN response unknown error",
                           "change quillet PIN error",
                           nullptr,
                           nullptr};
const Operation kChangePuk{QuilletAction::ChangeQuilletPUK,
                           rq::kQuilletChangePukFinishedEvent,
                           "change quillet PUK parsing response error: ",
                           "change quillet PUK response error: ",
                           "change quillet PUK response unknown error",
                           "change quillet PUK error",
                           nullptr,
                           nullptr};
const Operation kStoreMetadata{QuilletAction::StoreQuilletMetadata,
                               rq::kQuilletStoreQuilletMetadataFinishedEvent,
                               "store quillet metadata parsing response error: ",
                               "store quillet metadata response error: ",
                               "store quillet metadata response unknown error",
                               "store quillet metadata error",
                               nullptr,
                               nullptr};
const Operation kUnblock{QuilletAction::UnblockUsingPUK,
                         rq::kQuilletUnblockFinishedEvent,
                         "unblock using PUK parsing response error: ",
                         "unblock using PUK response error: ",
                         "unblock using PUK response unknown error",
                         "unblock using PUK error",
                         nullptr,
                         nullptr};
const Operation kRecover{QuilletAction::Recover,
                         rq::kQuilletRecoverFinishedEvent,
                         "recover action parsing response error: ",
                         "recover action quillet response error: ",
                         "recover action quillet response unknown error",
                         "recover action error",
                         "recover action quillet response missing keys",
                         readKeys};
// Its reader treats both fields as optional. One that is missing keeps the payload's initial value
// and is not reported as a failure.
const Operation kExportExtended{QuilletAction::ExportExtendedPublicKey,
                                rq::kQuilletExportExtendedPublicKeysFinishedEvent,
                                "exporting extended public keys parsing response error: ",
                                "exporting extended public keys quillet response error: ",
                                "exporting extended public keys quillet response unknown error",
                                "exporting extended public keys error",
                                nullptr,
                                [](const Json& result, rq::QuilletArgs& into) {
                                  auto& args = static_cast<rq::QuilletExtendedPublicKeyArgs&>(into);
                                  // The contains tests below are false for anything but an object,
                                  // so this return states the rule early: a null "result", for
                                  // instance, yields an untouched payload with no error set.
                                  if (!result.is_object()) return;
                                  if (result.contains("extendedPublicKey"))
                                    args.extendedPublicKey = rq::toQuilletExtendedKeyDto(result["extendedPublicKey"]);
                                  if (result.contains("masterKeyAddress"))
                                    args.masterKeyAddress = textOf(result["masterKeyAddress"]);
                                }};
const Operation kExportPublicKeys{QuilletAction::ExportPublicKey,
                                  rq::kQuilletExportPublicKeysFinishedEvent,
                                  "exporting public keys parsing response error: ",
                                  "exporting public keys quillet response error: ",
                                  "exporting public keys quillet response unknown error",
                                  "exporting public keys error",
                                  nullptr,
                                  [](const Json& result, rq::QuilletArgs& into) {
                                    auto& args = static_cast<rq::QuilletPublicKeysArgs&>(into);
                                    if (!result.is_object()) return;
                                    if (result.contains("masterKeyAddress"))
                                      args.masterKeyAddress = textOf(result["masterKeyAddress"]);
                                    // Checked to be an array because iterating a JSON object would
                                    // walk its values, and a single number or text would be taken
                                    // as one element. Keys are appended in the reply's order.
                                    if (result.contains("exportedKeys") && result["exportedKeys"].is_array())
                                      for (const Json& key : result["exportedKeys"])
                                        args.exportedKeys.push_back(rq::toQuilletKeyDto(key));
                                  }};
const Operation kSign{QuilletAction::Sign,
                      rq::kQuilletSignFinishedEvent,
                      "sign action parsing response error: ",
                      "sign action quillet response error: ",
                      "sign action quillet response unknown error",
                      "sign action error",
                      nullptr,
                      [](const Json& result, rq::QuilletArgs& into) {
                        auto& args = static_cast<rq::QuilletSignatureArgs&>(into);
                        if (!result.is_object()) return;
                        if (result.contains("r")) args.r = textOf(result["r"]);
                        if (result.contains("s")) args.s = textOf(result["s"]);
                        // Only a JSON integer is taken: 1 is stored, while "1" or 1.0 leaves the
                        // payload's initial value in place.
                        if (result.contains("v") && result["v"].is_number_integer())
                          args.v = result["v"].get<std::int64_t>();
                      }};

// The reply's failure, or what it carries read into a fresh payload.
std::unique_ptr<rq::QuilletArgs> readReply(const Operation& op, const Json& reply, const std::string& channelError) {
  // The channel's error wins: when there is one, the reply is not looked at, so the caller may
  // pass any JSON value along with it.
  if (!channelError.empty()) throw ValueError(op.channelPrefix + channelError);
  // An "error" that is present but null means success, just like a missing one.
  if (reply.is_object() && reply.contains("error") && !reply["error"].is_null()) {
    const Json& error = reply["error"];
    // A "message" that is not a text becomes empty, so the failure then consists of the prefix
    // alone.
    if (error.is_object() && error.contains("message")) throw ValueError(op.replyPrefix + textOf(error["message"]));
    throw ValueError(op.unknownError);
  }
  auto payload = op.report.make();
  // This return has to precede the check for "result", or operations without a reader would fail
  // on replies that carry none.
  if (!op.read) return payload;
  if (!reply.is_object() || !reply.contains("result")) throw ValueError("key 'result' not found");
  const Json& result = reply["result"];
  // Tested before the reader runs, and only for operations that set the text. A "result" that is
  // no object counts as missing its keys.
  if (op.missingKeys && !(result.is_object() && result.contains("keys"))) throw ValueError(op.missingKeys);
  // If the reader throws halfway, the partly filled payload is destroyed on the way out and the
  // caller never sees it.
  op.read(result, *payload);
  return payload;
}

const Operation* operationOf(QuilletAction action) {
  // A new operation must be added to this list as well as defined above; otherwise readCardReply
  // throws for its action. The first match is returned, so each action should appear once.
  for (const Operation* op : {&kGetMetadata, &kFactoryReset, &kLoad, &kLogin, &kChangePin, &kChangePuk,
                              &kStoreMetadata, &kUnblock, &kRecover, &kExportExtended, &kExportPublicKeys, &kSign})
    if (op->action == action) return op;
  return nullptr;
}

}  // namespace

CardReply readCardReply(QuilletAction action, const nlohmann::ordered_json& reply, const std::string& channelError) {
  const Operation* op = operationOf(action);
  // Thrown outside the try below, so it reaches the caller: without an operation there is no event
  // on which a failure could be reported.
  if (!op) throw std::logic_error("no result reading for this card action");
  // The event is set before the reply is read, so it is the same whether reading succeeds or
  // fails.
  CardReply out{op->report.event, nullptr};
  try {
    out.payload = readReply(*op, reply, channelError);
  } catch (const std::exception& failure) {
    // Only the failure's text is handed to the log, not the reply, which for login, load and
    // recover carries keys.
    kLog.error(op->logMessage, {{"err", failure.what()}});
    // The assignment above did not happen when readReply threw, so the payload is still null here.
    // A fresh one of the event's own type lets receivers handle success and failure alike and tell
    // them apart by `error`.
    out.payload = op->report.make();
    out.payload->error = failure.what();
  }
  return out;
}

}  // namespace quillet
