/*
 * Drives the single entry of a details page. A request puts up a provisional entry, remembers its
 * id in m_requested and starts two backend calls, whose answers come back later as wallet events
 * through m_eventsHandler. A details reply is compared with m_requested before it may replace the
 * entry, while data updates and socials go to whichever entry is shown at that moment. The code
 * dereferences m_detailedEntry without a check, relying on the constructor and replaceEntry to
 * keep an entry in place.
 */
#include "modules/wallet_section/collectibles/details_controller.h"

#include <utility>

#include <QPointer>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "modules/wallet_section/collectibles/events_handler.h"
#include "qml_bridge/boundary_guard.h"
#include "records/collectibles/collectible_dto.h"
#include "records/collectibles/collectible_reading.h"
#include "records/collectibles/collectibles_error_code.h"
#include "services/backend_calls/collectible_calls.h"
#include "services/network/service.h"

namespace wallet_collectibles {

namespace {

constexpr vlog::Logger kLog("");
using Json = nlohmann::ordered_json;

}  // namespace

// The entry is declared before the events handler, so it exists before any routine can run, and
// the handler is destroyed first. The entry's raw pointer is released to its QObject parent, this
// controller. The final false leaves out the ownership-update events.
DetailsController::DetailsController(std::shared_ptr<network::Service> networkService,
                                     std::shared_ptr<EventEmitter> events, QObject* parent)
    : BridgeObject(parent),
      m_networkService(std::move(networkService)),
      m_detailedEntry(CollectiblesEntry::empty(this).release()),
      m_eventsHandler(std::make_unique<EventsHandler>(std::move(events), kRequestId, false)) {
  m_eventsHandler->onWalletEvent("wallet-get-collectibles-details-done", [this](const Json& m) { onDetailsDone(m); });
  m_eventsHandler->onWalletEvent("wallet-collectibles-data-updated", [this](const Json& m) { onDataUpdated(m); });
  m_eventsHandler->onWalletEvent("wallet-get-collection-socials-done", [this](const Json& m) { onSocialsDone(m); });
}

DetailsController::~DetailsController() = default;

void DetailsController::disconnect() { m_eventsHandler->disconnect(); }

QVariant DetailsController::getDetailedEntry() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_detailedEntry)); };
}

bool DetailsController::getIsDetailedEntryLoading() const {
  BRIDGE_SLOT { return m_isDetailedEntryLoading; };
}

void DetailsController::setLoading(bool loading) {
  // An unchanged value emits nothing, so QML bindings are not run again for it.
  if (m_isDetailedEntryLoading == loading) return;
  m_isDetailedEntryLoading = loading;
  emit isDetailedEntryLoadingChanged();
}

// QML may still hold the old entry while this runs (a handler of its own signal), so
// it goes with the event loop rather than at once.
void DetailsController::replaceEntry(CollectiblesEntry* entry) {
  m_detailedEntry->deleteLater();
  // The pointer changes before the signal, so a handler that reads detailedEntry at once gets the
  // new entry.
  m_detailedEntry = entry;
  emit detailedEntryChanged();
}

CollectibleExtraData DetailsController::extraDataFor(std::int64_t chainId) const {
  if (!m_networkService) return {};
  // The raw pointer is only used within this expression, while the pointer returned by the lookup
  // is still alive.
  return extraDataFromNetwork(m_networkService->getNetworkByChainId(chainId).get());
}

void DetailsController::getDetailedCollectible(qlonglong chainId, const QString& contractAddress,
                                               const QString& tokenId) {
  // The id is parsed before any member changes. Then loading, m_requested and the provisional
  // entry are set before the backend is called, so a reply finds its request recorded. Asking for
  // A and then B leaves only B in m_requested.
  BRIDGE_SLOT {
    collectibles::CollectibleUniqueID id;
    id.contractID = {chainId, contractAddress.toStdString()};
    try {
      id.tokenID = collectibles::decimalOf(tokenId.toStdString());
    } catch (const std::exception& error) {
      // Nothing can be asked for a token id that is no number: the view stays as it was.
      kLog.error("error fetching collectible details: ", {{"error", std::string(error.what())}});
      return;
    }
    setLoading(true);
    m_requested = id;
    replaceEntry(new CollectiblesEntry(std::make_shared<collectibles::CollectibleUniqueID>(id), extraDataFor(chainId), this));
    try {
      // Uses the same request id that the events handler was built with, since the handler drops
      // signals that carry a different one.
      backend_calls::getCollectiblesByUniqueIDAsync(kRequestId, {id}, std::uint8_t(kDataType));
    } catch (const std::exception& error) {
      // No reply will come for a call that threw, so loading has to end here. The provisional
      // entry stays on show.
      m_requested.reset();
      setLoading(false);
      kLog.error("error fetching collectible details: ", {{"error", std::string(error.what())}});
    }
    try {
      // In a try of its own, so the socials are asked for even when the details call failed, and a
      // failure here leaves loading and m_requested alone.
      backend_calls::fetchCollectionSocialsAsync(id.contractID);
    } catch (const std::exception& error) {
      kLog.error("error fetching collection socials: ", {{"error", std::string(error.what())}});
    }
  };
}

void DetailsController::resetDetailedCollectible() {
  BRIDGE_SLOT {
    // Nothing is cancelled: the details asked for still replace the empty entry and end
    // the loading when they come.
    replaceEntry(CollectiblesEntry::empty(this).release());
  };
}

void DetailsController::onDetailsDone(const Json& message) {
  // Loading ends with any reply, also one that cannot be read, except the details of
  // another collectible while those of the one shown are still to come.
  bool endsLoading = true;
  try {
    endsLoading = applyDetails(message);
  } catch (...) {
    setLoading(false);
    // Passed on to EventsHandler::dispatchWalletSignal, which logs it with the event type.
    throw;
  }
  if (endsLoading) setLoading(false);
}

bool DetailsController::applyDetails(const Json& message) {
  const auto* list = collectibles::presentNode(message, "collectibles");
  // A missing list counts as no records, so a reply with just an error code still reaches the code
  // check below.
  const auto records =
      list ? collectibles::toCollectibleDtos(*list) : std::vector<std::shared_ptr<collectibles::CollectibleDto>>{};
  const auto code = collectibles::toCollectiblesErrorCode(collectibles::requiredNode(message, "errorCode"));
  if (code != collectibles::CollectiblesErrorCode::ErrorCodeSuccess) {
    kLog.error("error fetching collectible details: ", {{"code", collectibles::logValueText(code)}});
    return true;
  }
  // One id was asked for, so exactly one record is expected, and front() below needs at least one.
  // Any other count ends loading and leaves the entry as it is.
  if (records.size() != 1) {
    kLog.error("unexpected number of items fetching collectible details: ", {{"len", std::int64_t(records.size())}});
    return true;
  }
  const auto& record = records.front();
  if (!m_requested || !(*record->id == *m_requested)) {
    // The details of a collectible asked for earlier than the one shown last.
    kLog.debug("dropping details of another collectible",
               {{"uid", collectibles::collectibleUniqueIdToString(*record->id)}});
    // With B outstanding, a late reply for A returns false and the loading state stays on for B.
    // With nothing outstanding it returns true, as there is nothing left to wait for.
    return !m_requested;
  }
  // From here on a second reply for the same collectible is dropped by the check above.
  m_requested.reset();
  replaceEntry(new CollectiblesEntry(record, extraDataFor(record->id->contractID.chainID), this));
  return true;
}

void DetailsController::onDataUpdated(const Json& message) {
  if (!message.is_array()) {
    kLog.error("onCollectiblesDataUpdate expected an array");
    return;
  }
  // Stops at the first element the shown entry accepts; later elements are not even converted.
  for (const auto& element : message)
    if (m_detailedEntry->updateCollectible(collectibles::toCollectibleDto(element))) break;
}

void DetailsController::onSocialsDone(const Json& message) {
  // Both parts are converted before the entry is touched, so a message that fails in either
  // changes nothing. The reply is not matched against m_requested; the contract id is handed to
  // the entry along with the socials.
  const auto socials = collectibles::toCollectionSocials(collectibles::requiredNode(message, "socials"));
  const auto contract = collectibles::toContractId(collectibles::requiredNode(message, "id"));
  m_detailedEntry->updateCollectionSocials(*contract, *socials);
}

}  // namespace wallet_collectibles
