/*
 * Wraps the wallet's token calls so that a VeltrixError comes back as text in the result instead
 * of being thrown. Small replies are returned as JSON trees through one helper. Token lists go
 * through another, which finds each record in the reply's text, makes an item from it and can swap
 * that item for an equal one the caller already holds. The text lives only during the reading
 * callback, so the items must be finished inside it.
 */
#include "services/token/backend_calls.h"

#include <string_view>

#include "core/errors.h"
#include "core/json/element_texts.h"
#include "core/json/field_table.h"
#include "core/json/json_reader.h"
#include "core/json/json_writer.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "qml_bridge/token_group_item.h"

namespace token {

// Returns the known item only if it has the same key and an equal token. A matching key alone is
// not enough: a token whose data differs keeps its new item, so the differing data is not lost. A
// null table, a null item or a null entry also gives back the item as made.
TokenItem knownOr(const KnownTokens* known, TokenItem made) {
  if (!known || !made) return made;
  const auto found = known->find(made->key());
  if (found == known->end() || !found->second || !bridge::tokensEqual(*found->second, *made)) return made;
  return found->second;
}

}  // namespace token

namespace token::calls {

namespace {

// These calls log without a topic.
const vlog::Logger kLog{""};

using Json = nlohmann::ordered_json;

CallResult call(const char* method, const Json& params, const char* warning) {
  try {
    auto reply = callPrivateRPC(method, params);
    // A reply without a result is reported as an error but not logged. Exceptions other than
    // VeltrixError pass through to the caller.
    if (!reply.hasResult) return {"no result", nullptr};
    return {"", std::move(reply.result)};
  } catch (const VeltrixError& error) {
    kLog.warn(warning, {{"err", error.what()}});
    return {error.what(), nullptr};
  }
}

// The records of a token list reply as views into the reply's text, each element read
// past with the checks of a tree; a result that is no list gives none.
struct RecordTexts {
  std::vector<std::string_view> records;
};

struct RecordTextsCodec {
  static void read(records::JsonReader& in, RecordTexts& value) {
    // Cleared first so that reading into a used value does not append to old views, which may
    // point into a text that is gone.
    value.records.clear();
    records::readElementTexts(in, [&](std::string_view record) { value.records.push_back(record); });
  }
  static void write(records::JsonWriter& out, const RecordTexts& value) {
    out.beginArray();
    for (const std::string_view record : value.records) out.jsonText(record);
    out.endArray();
  }
};

struct TokenListReply {
  std::string jsonrpc;
  RecordTexts result;
  std::int64_t id = 0;
  // Null when the reply carries no error.
  std::shared_ptr<records::rpc::RpcError> error;
  bool hasResult = false;
};

constexpr auto recordFields(records::Of<TokenListReply>) {
  using R = TokenListReply;
  // The presence of "result" is noted because the records alone cannot show it: a missing result
  // and an empty list both leave them empty.
  return records::table<R>("RpcResponse", records::field("jsonrpc", &R::jsonrpc),
                           records::field("result", &R::result, RecordTextsCodec{}).notingPresence(&R::hasResult),
                           records::field("id", &R::id), records::field("error", &R::error));
}

// Reads each record while the reply's text is there, so that only the items outlive it.
TokenItemsResult tokenItemsCall(const char* method, const Json& params, const char* warning, const KnownTokens* known) {
  // Keeps two kinds of failure apart: the error for a call that failed or had no result, and
  // recordError for a reply that came but held an unreadable record.
  TokenItemsResult answer;
  try {
    bool hasResult = false;
    callPrivateRPCWith(method, params, [&](std::string_view text) {
      TokenListReply reply = records::rpc::readRpcReply<TokenListReply>(text);
      if (reply.error) return reply.error;
      hasResult = reply.hasResult;
      // Guarded inside the callback so that a bad record does not reach the outer handler and pass
      // for a failed call. The items are cleared, so a list is delivered whole or empty.
      try {
        answer.items.reserve(reply.result.records.size());
        // Records are read one at a time, and an item equal to a known one is dropped at once, so
        // duplicates do not pile up while a long list is read.
        for (const std::string_view record : reply.result.records)
          answer.items.push_back(knownOr(known, createTokenItem(records::fromJson<TokenDto>(record), TokenType::ERC20)));
      } catch (const VeltrixError& error) {
        answer.items.clear();
        answer.recordError = error.what();
      }
      return reply.error;
    });
    if (!hasResult) return {"no result", {}, {}};
  } catch (const VeltrixError& error) {
    kLog.warn(warning, {{"err", error.what()}});
    return {error.what(), {}, {}};
  }
  return answer;
}

}  // namespace

TokenItemsResult getTokenItemsOfInterestForActiveNetworksMode() {
  return tokenItemsCall("wallet_getTokensOfInterestForActiveNetworksMode", Json::array(),
                        "error getting all tokens of interest for the active networks mode", nullptr);
}

// The table is only read during the call, so it need not outlive it.
TokenItemsResult getAllTokenItems(const KnownTokens& known) {
  return tokenItemsCall("wallet_getAllTokens", Json::array(), "error getting all tokens", &known);
}

TokenItemsResult getTokenItemsForActiveNetworksMode() {
  return tokenItemsCall("wallet_getTokensForActiveNetworksMode", Json::array(), "error getting all tokens", nullptr);
}

TokenItemsResult getTokenItemsByChain(std::int64_t chainId) {
  return tokenItemsCall("wallet_getTokensByChain", Json::array({chainId}), "error getting tokens by chain id", nullptr);
}

CallResult getAllTokens() { return call("wallet_getAllTokens", Json::array(), "error getting all tokens"); }

CallResult getTokensByKeys(const std::vector<std::string>& keys) {
  // The keys travel as one parameter: a and b are sent as [["a","b"]], and no keys as [[]], which
  // still makes the call.
  Json list = Json::array();
  for (const auto& key : keys) list.push_back(key);
  return call("wallet_getTokensByKeys", Json::array({std::move(list)}), "error getting tokens by keys");
}

// The result is returned unchecked; the caller has to make sure it is a boolean.
CallResult isChainSupportedForSwapViaParaswap(std::int64_t chainId) {
  return call("wallet_isChainSupportedForSwapViaParaswap", Json::array({chainId}),
              "error checking if chain is supported for swap via Paraswap");
}

CallResult isChainSupportedForSwapViaLiFi(std::int64_t chainId) {
  return call("wallet_isChainSupportedForSwapViaLiFi", Json::array({chainId}),
              "error checking if chain is supported for swap via LI.FI");
}

// Returns the lists as a tree, which may be null or empty; the caller checks for an array before
// reading it.
CallResult getAllTokenLists() {
  return call("wallet_getAllTokenLists", Json::array(), "error getting all token lists");
}

}  // namespace token::calls
