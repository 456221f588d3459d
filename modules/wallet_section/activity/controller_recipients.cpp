// The recipients, collectibles and oldest time of the controller's accounts: each
// request is answered later by a wallet event of the controller's request id, and the
// status's loading flags span from the request to its answer or failure.
#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/wallet_section/activity/collectibles_model.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/events_handler.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "modules/wallet_section/activity/recipients_model.h"
#include "records/activity/activity_entry.h"
#include "records/activity/activity_results.h"

namespace wallet_activity {

using Json = nlohmann::ordered_json;

namespace {

// Fetches three things for the controller's accounts from the wallet backend: recipients,
// collectibles and the oldest activity time. The update methods ask for a list from offset 0 and
// the load-more methods from the model's current row count, both through one request helper per
// list. The result handlers run later and separately: they turn the event's JSON into a typed
// result, check its error code and pass the page, with its offset and hasMore, to the model, or
// the time to the status.
constexpr vlog::Logger kLog("");

}  // namespace

// The parameters go by position, so the order here is part of the call. Chains and addresses are
// each wrapped in Json to stay one nested array: chains 1 and 10 at offset 50 give [request id,
// [1, 10], [addresses], 50, limit].
Json Controller::listParams(std::int64_t offset) const {
  return Json::array({m_eventsHandler->requestId(), Json(m_chainIds), Json(m_addresses), offset, kListPageLimit});
}

// The backend answers true when it has nothing to send later, false when the result
// follows as an event. A first page's reply of another kind is a failure; a later
// page's counts as false.
void Controller::requestRecipients(std::int64_t offset, const char* failure, bool strictReply) {
  // Raised before the call because a failure or a true reply lowers it further down; raised after
  // them it would stay on with no event left to end it.
  m_status->setLoadingRecipients(true);
  Json result;
  try {
    result = callPrivateRPC("wallet_getRecipientsAsync", listParams(offset)).result;
  } catch (const std::exception& error) {
    m_status->setLoadingRecipients(false);
    if (strictReply)
      kLog.error(failure, {{"error", std::string(error.what())}, {"kind", std::string("null")}});
    else
      kLog.error(failure, {{"error", std::string(error.what())}});
    return;
  }
  if (result.is_boolean()) {
    // A false reply keeps the flag up, and onRecipientsResult lowers it when the event comes.
    if (result.get<bool>()) m_status->setLoadingRecipients(false);
  } else if (strictReply) {
    m_status->setLoadingRecipients(false);
    kLog.error(failure, {{"error", std::string("none")}, {"kind", std::string(activity::jsonKindName(result))}});
  }
}

void Controller::updateRecipientsModel() {
  BRIDGE_SLOT { requestRecipients(0, "error fetching recipients: ", true); };
}

// The row count serves as the next offset: with 50 recipients held, at offsets 0 to 49, the next
// page starts at 50.
void Controller::loadMoreRecipients() {
  BRIDGE_SLOT { requestRecipients(m_recipientsModel->getCount(), "error fetching more recipient entries: ", false); };
}

// Unlike requestRecipients this does not read the reply. Only a thrown error ends the loading
// here; otherwise the flag stays up until onCollectiblesResult runs.
void Controller::requestCollectibles(std::int64_t offset) {
  m_status->setLoadingCollectibles(true);
  try {
    callPrivateRPC("wallet_getActivityCollectiblesAsync", listParams(offset));
  } catch (const std::exception& error) {
    m_status->setLoadingCollectibles(false);
    kLog.error("error fetching collectibles: ", {{"error", std::string(error.what())}});
  }
}

void Controller::updateCollectiblesModel() {
  BRIDGE_SLOT { requestCollectibles(0); };
}

void Controller::loadMoreCollectibles() {
  BRIDGE_SLOT { requestCollectibles(m_collectiblesModel->getCount()); };
}

void Controller::updateStartTimestamp() {
  BRIDGE_SLOT {
    m_status->setLoadingStartTimestamp(true);
    try {
      // Only the request id and the addresses are sent, so a change of chains alone does not
      // change this request.
      callPrivateRPC("wallet_getOldestActivityTimestampAsync",
                     Json::array({m_eventsHandler->requestId(), Json(m_addresses)}));
    } catch (const std::exception& error) {
      m_status->setLoadingStartTimestamp(false);
      kLog.error("error requesting oldest activity timestamp: ", {{"error", std::string(error.what())}});
    }
  };
}

// Each handler ends its loading state on every way out; a result that fails to read
// then leaves through the events handler, which logs it.
void Controller::onRecipientsResult(const Json& message) {
  try {
    const activity::RecipientsResult result = activity::toRecipientsResult(message);
    // An error code is only logged, and the recipients already in the model stay.
    if (result.errorCode == activity::ActivityErrorCode::ErrorCodeSuccess)
      m_recipientsModel->addAddresses(result.addresses, result.offset, result.hasMore);
    else
      kLog.error("error fetching recipients: ", {{"code", result.errorCode}});
  } catch (...) {
    m_status->setLoadingRecipients(false);
    throw;
  }
  m_status->setLoadingRecipients(false);
}

void Controller::onOldestTimestampResult(const Json& message) {
  try {
    const activity::OldestTimestampResult result = activity::toOldestTimestampResult(message);
    if (result.errorCode == activity::ActivityErrorCode::ErrorCodeSuccess)
      m_status->setStartTimestamp(result.timestamp);
    else
      kLog.error("error fetching start timestamp: ", {{"code", result.errorCode}});
  } catch (...) {
    m_status->setLoadingStartTimestamp(false);
    throw;
  }
  // Lowered after setStartTimestamp, so whoever reacts to the end of loading finds the new time in
  // place.
  m_status->setLoadingStartTimestamp(false);
}

void Controller::onCollectiblesResult(const Json& message) {
  try {
    const activity::CollectiblesResult result = activity::toCollectiblesResult(message);
    if (result.errorCode == activity::ActivityErrorCode::ErrorCodeSuccess) {
      // The inner try keeps a failure to convert or store the items here: it is logged and control
      // goes on to the normal end. A message that cannot be read at all is thrown outside it and
      // is passed on.
      try {
        std::vector<ActivityCollectibleItem> items;
        items.reserve(result.collectibles.size());
        // A collectible without a name shows its token id in decimal instead, so id 31 becomes
        // "#31".
        for (const activity::ActivityCollectibleRecord& record : result.collectibles)
          items.push_back({record.chainId, record.contractAddress, record.tokenId,
                           record.name.empty() ? "#" + record.tokenId.toDecimal() : record.name, record.imageUrl});
        // The model is touched once the whole page has been converted, so a record that throws
        // leaves no half page behind.
        m_collectiblesModel->setItems(items, result.offset, result.hasMore);
      } catch (const std::exception& error) {
        kLog.error("Error converting activity entries: ", {{"code", std::string(error.what())}});
      }
    } else {
      kLog.error("error fetching collectibles: ", {{"code", result.errorCode}});
    }
  } catch (...) {
    m_status->setLoadingCollectibles(false);
    throw;
  }
  m_status->setLoadingCollectibles(false);
}

}  // namespace wallet_activity
