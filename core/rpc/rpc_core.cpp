/*
 * Sends JSON-RPC requests to the backend and turns failures into RpcException. A PrivateRpcCall
 * takes an id and checks the migration flag when constructed, then send writes the request and
 * makes the call. callPrivateRPCWith passes the reply to the caller's reader, while
 * callPrivateRPCNoDecode returns the text untouched. The id counter and the migration flag are
 * process-wide atomics, so calls on several threads share them without a lock.
 */
#include "core/rpc/rpc_core.h"

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

using records::rpc::RpcError;
using records::rpc::RpcResponse;

const vlog::Logger kLog{"rpc"};

std::atomic<std::int64_t> rpcRequestCounter{0};
// The release store and the acquire loads pair up: a thread that sees true also sees what the
// blocking thread wrote before it.
std::atomic<bool> dbBlocked{false};

// Steps shared by both entries up to the reply text: the request id, the blocked
// check, the request text and the call.
class PrivateRpcCall {
 public:
  // The id is taken before the blocked check, so a refused call uses one up too. The name and the
  // payload are not copied; both must outlive this object.
  PrivateRpcCall(std::string_view methodName, const nlohmann::ordered_json& payload)
      : m_methodName(methodName), m_payload(payload), m_id(rpcRequestCounter.fetch_add(1)) {
    if (dbBlocked.load(std::memory_order_acquire)) {
      kLog.debug("DB blocked due to profile migration, unable to proceed with the rpc call",
                 {{"rpc_method", m_methodName}});
      throw RpcException("db closed due to profile migration");
    }
  }

  BackendText send(std::string_view logMessage) const {
    kLog.debug(logMessage, {{"rpc_method", m_methodName}});
    // Not const, so that data() gives a writable pointer; the text stays alive until the backend
    // call returns.
    std::string request = requestText();
    return BackendText(CallPrivateRPC(request.data()));
  }

 private:
  // The request written compactly, members in protocol order. The parameters are
  // written by the JSON library's own compact writer, as dump() writes them, straight
  // into the request rather than into a text of their own that is then copied.
  std::string requestText() const {
    std::string text;
    // Only a starting size: a name of 20 characters reserves 212 bytes, and larger parameters make
    // the string grow.
    text.reserve(kRequestRoom + m_methodName.size());
    text += R"({"jsonrpc":"2.0","id":)";
    text += std::to_string(m_id);
    text += R"(,"method":)";
    appendJsonString(text, m_methodName);
    text += R"(,"params":)";
    nlohmann::detail::serializer<nlohmann::ordered_json> writer(
        nlohmann::detail::output_adapter<char, std::string>(text), ' ');
    // The flags mean no pretty printing, no escaping of non-ASCII text and no indent. With id 7,
    // method "m" and an empty array the request is
    // {"jsonrpc":"2.0","id":7,"method":"m","params":[]}. Text that is not valid UTF-8 makes the
    // writer throw.
    writer.dump(m_payload, false, false, 0);
    text += '}';
    return text;
  }
  // The envelope's members and the parameters of most calls.
  static constexpr std::size_t kRequestRoom = 192;

  // Method names are plain ASCII words; anything else is escaped by the JSON library.
  static void appendJsonString(std::string& out, std::string_view text) {
    // Bytes of multi-byte UTF-8 fail this test whether char is signed (below 0x20) or unsigned
    // (above 0x7e). An empty name passes and is written as "".
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
      out += nlohmann::ordered_json(std::string(text)).dump();
      return;
    }
    out += '"';
    out += text;
    out += '"';
  }

  std::string_view m_methodName;
  const nlohmann::ordered_json& m_payload;
  std::int64_t m_id;
};

std::string backendErrorText(std::string_view methodName, const RpcError& error) {
  std::string text = "\nveltrixd error [methodName:";
  text += methodName;
  text += ", code:";
  text += std::to_string(error.code);
  text += ", message:";
  text += error.message;
  text += " ]\n";
  return text;
}

void decodeReply(std::string_view methodName, std::string_view reply,
                 const std::function<std::shared_ptr<RpcError>(std::string_view)>& read) {
  // A null error from the reader means success; whatever else the reader decoded stays with its
  // caller.
  if (const std::shared_ptr<RpcError> error = read(reply)) {
    const std::string text = backendErrorText(methodName, *error);
    kLog.error("rpc response error", {{"err", text}});
    throw RpcException(text);
  }
}

[[noreturn]] void failRequest(std::string_view methodName, const char* message) {
  kLog.error("error doing rpc request", {{"methodName", methodName}, {"exception", message}});
  throw RpcException(message);
}

}  // namespace

records::rpc::RpcResponse callPrivateRPC(std::string_view methodName, const nlohmann::ordered_json& payload) {
  return callPrivateRPCAs<RpcResponse>(methodName, payload);
}

void callPrivateRPCWith(std::string_view methodName, const nlohmann::ordered_json& payload,
                        const std::function<std::shared_ptr<RpcError>(std::string_view reply)>& read) {
  // Constructed outside the try block, so the exception for a blocked database reaches the caller
  // directly and is not logged again by failRequest.
  const PrivateRpcCall call(methodName, payload);
  try {
    // The temporary returned by send lives to the end of this statement, so the view stays valid
    // while the reader runs. A reader that keeps any of the text must copy it.
    decodeReply(methodName, call.send("NewBE_callPrivateRPC").view(), read);
  } catch (const VeltrixError& error) {
    failRequest(methodName, error.what());
  } catch (const nlohmann::ordered_json::exception& error) {
    failRequest(methodName, error.what());
  }
}

std::string callPrivateRPCNoDecode(std::string_view methodName, const nlohmann::ordered_json& payload) {
  // The copy is made before the temporary reply is destroyed. Nothing is caught here, so an
  // exception from writing the request keeps its own type.
  return std::string(PrivateRpcCall(methodName, payload).send("NewBE_callPrivateRPCNoDecode").view());
}

std::string rpcErrorToString(const records::rpc::RpcError& error) {
  std::string text = "RpcError(\n      code: ";
  text += std::to_string(error.code);
  text += ",\n      message: ";
  text += error.message;
  text += ",\n      )";
  return text;
}

void blockDbForMigration() { dbBlocked.store(true, std::memory_order_release); }

bool dbBlockedByMigration() { return dbBlocked.load(std::memory_order_acquire); }
