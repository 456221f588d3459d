// Control of the scriptable test backend. Test executables link this static library
// in place of libveltrix: it has the same C exports (veltrix_backend.h), records every
// call byte for byte, answers from what a test scripted, and delivers signals from a
// thread of its own through the installed callback. Every function here is thread-safe
// and may be called from inside a handler.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fake_backend {

// A reply text; no value makes the export return a null pointer.
using Reply = std::optional<std::string>;

// One call of an export other than Free, as it arrived.
struct Call {
  std::string name;               // the export's name, e.g. "CallPrivateRPC", "LoginAccount"
  std::vector<std::string> args;  // its text arguments byte for byte; a null argument is ""
                                  // SetSignalEventCallback records "set" or "null"
};

// Answers a CallPrivateRPC request (the whole request text) with a whole reply text.
using RpcHandler = std::function<Reply(const std::string& request)>;
// Answers a direct export from its arguments.
using ExportHandler = std::function<Reply(const std::vector<std::string>& args)>;

// Forgets every script, handler and record, drops signals not yet delivered (waiting
// for one being delivered right now) and uninstalls the signal callback.
void reset();

// --- CallPrivateRPC -------------------------------------------------------------
// Request texts are read for "id" (an integer, else 0) and "method". Unless scripted,
// a method answers {"jsonrpc":"2.0","id":N,"error":{"code":-32601,"message":"method <m> not found"}};
// an unreadable request answers code -32700 with id 0.
//
// Persistent answers (replacing an earlier script or handler of the method):
// {"jsonrpc":"2.0","id":<echoed>,"result":<resultJson inserted verbatim>}
void script(const std::string& method, const std::string& resultJson);
// {"jsonrpc":"2.0","id":<echoed>,"error":{"code":code,"message":message}}
void scriptError(const std::string& method, std::int64_t code, const std::string& message);
// The reply text exactly as given, or a null pointer.
void scriptReply(const std::string& method, Reply replyText);
// A handler that builds the whole reply from the request text.
void onRpc(const std::string& method, RpcHandler handler);
// One-shot answers of the script() form: queued per method and used, oldest first,
// before the method's persistent answer.
void scriptOnce(const std::string& method, const std::string& resultJson);
// The answer of every method without a script (instead of the -32601 error).
void onAnyRpc(RpcHandler handler);

// --- the other exports ------------------------------------------------------------
// By default: GetActiveAccount "{}", InitializeApplication {"accounts":[],"error":""},
// GetNodeConfig "{}", ImageServerTLSCert "", every other export {"error":""}.
void scriptExport(const std::string& exportName, Reply replyText);
void onExport(const std::string& exportName, ExportHandler handler);
// One-shot replies, queued per export and used, oldest first, before its handler or
// default (a creation refused once and accepted the next time, say).
void scriptExportOnce(const std::string& exportName, Reply replyText);

// --- records -----------------------------------------------------------------------
std::vector<std::string> requests();                           // every CallPrivateRPC text, in order
std::vector<std::string> requests(const std::string& method);  // those whose "method" is method
std::vector<Call> calls();                                     // every export call except Free, in order
std::vector<Call> calls(const std::string& exportName);
std::size_t freeCount();         // calls of Free, null included
std::size_t nullFreeCount();     // calls of Free with a null pointer
std::size_t outstandingTexts();  // texts the fake returned that were not yet freed

// --- signals -----------------------------------------------------------------------
bool callbackInstalled();
// Queues the text for the fake's signal thread, which hands it to the callback
// installed at delivery time (none installed: the signal is dropped). Signals are
// delivered one at a time, in the order emitted.
void emitSignal(std::string text);
// Emits {"type":type,"event":eventJson}, the event inserted verbatim, e.g.
// emitEvent("node.login", R"({"error":"","account":{…},"settings":{…}})"), or
// "messages.new" and "backedup.settings" with their events.
void emitEvent(const std::string& type, const std::string& eventJson);
// Blocks until every signal emitted so far was delivered or dropped; false on timeout.
bool waitForSignals(std::chrono::milliseconds timeout = std::chrono::seconds(10));
std::size_t deliveredSignals();     // handed to a callback since reset
std::thread::id signalThreadId();   // the thread that runs the callback

}  // namespace fake_backend
