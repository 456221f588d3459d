// Token details (description and website) and historical market values.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/field_table.h"
#include "core/log/log.h"
#include "core/tasks/task_arg_records.h"
#include "records/wallet/token_slot_responses.h"
#include "records/wallet/token_task_args.h"
#include "services/token/async_tasks.h"
#include "services/token/service_start.h"
#include "services/token/token_events.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

using Json = nlohmann::ordered_json;

}  // namespace

// Gives a copy, so a later answer cannot change what the caller holds; an unknown key gives a
// default record, which looks the same as details not loaded yet.
TokenDetailsDto Service::getTokenDetails(const std::string& key) const {
  const auto found = m_tokenDetails.find(key);
  return found == m_tokenDetails.end() ? TokenDetailsDto{} : found->second;
}

void Service::startDetailsTask() {
  // Set before the task starts and lowered first thing in tokensDetailsRetrieved(), whether the
  // answer holds details or an error.
  m_tokensDetailsLoading = true;
  FetchTokensDetailsTaskArg arg;
  startTask(arg, fetchTokensDetailsTask, "tokensDetailsRetrieved");
}

// The event is emitted after a caught VeltrixError too, so listeners learn that loading has ended
// even when the table did not change.
void Service::tokensDetailsRetrieved(const QString& response) {
  BRIDGE_SLOT {
    m_tokensDetailsLoading = false;
    try {
      const auto answer = records::fromJson<records::wallet::TokensDetailsSlotResponse>(response.toStdString());
      if (!isBlank(answer.error)) throw VeltrixError("Error getting tokens details: " + answer.error);
      const Json& reply = answer.tokensDetails;
      // A reply that is no object, or whose result is missing or null, counts as no details and is
      // not logged; a result of another type, such as a list, is an error.
      if (reply.is_object()) {
        const auto result = reply.find("result");
        if (result != reply.end() && !result->is_null()) {
          if (!result->is_object()) throw ValueError("the result is not an object");
          // Merges into the table: a key in the answer replaces its entry, and a key not in it
          // keeps the details it had.
          for (const auto& [key, value] : result->items())
            m_tokenDetails.insert_or_assign(key, records::fromTree<TokenDetailsDto>(value));
        }
      }
    } catch (const VeltrixError& error) {
      kLog.error("error: ", {{"errDesription", error.what()}});
    }
    m_events->emitEvent(kTokensDetailsUpdated, Args());
  };
}

void Service::getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency,
                                        std::int64_t range) {
  // No request id or loading flag is kept for these, so two calls for the same token run two tasks
  // and each answer is handled by itself.
  records::wallet::GetTokenHistoricalDataTaskArg arg;
  arg.tokenKey = tokenKey;
  arg.currency = currency;
  arg.range = range;
  startTask(arg, getTokenHistoricalDataTask, "tokenHistoricalDataResolved");
}

void Service::tokenHistoricalDataResolved(const QString& response) {
  // Parsing with exceptions off turns malformed text into a discarded value, which is no object
  // either; so broken text and a valid "[1,2]" both end in the log line without an event. The
  // parsed tree serves only this check, and listeners get the text as it came.
  BRIDGE_SLOT {
    const std::string text = response.toStdString();
    if (!Json::parse(text, nullptr, false).is_object()) {
      kLog.info("prepared tokens are not a json object");
      return;
    }
    TokenHistoricalDataArgs args;
    args.result = text;
    m_events->emitEvent(kTokenHistoricalDataLoaded, args);
  };
}

}  // namespace token
