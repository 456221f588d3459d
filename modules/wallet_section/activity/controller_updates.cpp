// The live updates of a running session: new values for shown entries (status,
// collectible name and image) and entries that appeared in or left the session's list.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "modules/wallet_section/activity/model.h"
#include "records/activity/activity_entry.h"

namespace wallet_activity {

using Json = nlohmann::ordered_json;

namespace {

// Applies two kinds of backend messages to the activity model while a session runs.
// onEntriesUpdated changes values inside entries that are already shown and finds them by key;
// onSessionUpdated removes and inserts rows by identity and position. Both read their JSON into
// plain records first and touch the model or status afterwards, so a message that throws while it
// is read changes nothing.
constexpr vlog::Logger kLog("");


// The member as an array; absent is empty, another kind is logged and empty.
const Json* arrayMember(const Json& payload, const char* key) {
  // The returned pointer points into the payload and holds only as long as the payload lives. An
  // empty array still gives a pointer, so null means absent or of another kind.
  const auto found = payload.find(key);
  if (found == payload.end()) return nullptr;
  if (!found->is_array()) {
    kLog.error("Expected array, got: ", {{"kind", std::string(activity::jsonKindName(*found))}});
    return nullptr;
  }
  return &*found;
}

}  // namespace

void Controller::onEntriesUpdated(const Json& payload) {
  if (!payload.is_array()) {
    kLog.error("expected an array");
    return;
  }
  std::vector<activity::ActivityEntryDto> updates;
  for (const Json& element : payload) updates.push_back(activity::toActivityEntryDto(element));
  // Rows can be null, because newActivityEntries yields null for a record it does not support,
  // hence the test before the key is read.
  for (auto row = m_model->entries().rbegin(); row != m_model->entries().rend(); ++row) {
    const ActivityEntryRef& entry = *row;
    if (!entry) continue;
    // Searched from the back and ended at the first match, so the last update for a key wins
    // whole. With status 1 and then status 2 for one key the entry gets 2, and fields set only in
    // the earlier update are not applied.
    for (auto update = updates.rbegin(); update != updates.rend(); ++update) {
      if (update->key != entry->metadata().key) continue;
      // An absent field means no change; the entry keeps the value it has.
      if (update->nftName) entry->setNftName(QString::fromStdString(*update->nftName));
      if (update->nftUrl) entry->setNftImageUrl(QString::fromStdString(*update->nftUrl));
      if (update->activityStatus) entry->setStatus(*update->activityStatus);
      break;
    }
  }
}

void Controller::onSessionUpdated(const Json& payload) {
  if (!payload.is_object()) {
    kLog.error("expected an object");
    return;
  }
  const auto hasNewOnTop = payload.find("hasNewOnTop");
  const bool newOnTop = hasNewOnTop != payload.end() && hasNewOnTop->is_boolean() && hasNewOnTop->get<bool>();
  std::vector<activity::ActivityEntryData> records;
  // Runs parallel to records: positions[i] belongs to records[i], so each element must add to
  // both.
  std::vector<std::int64_t> positions;
  if (const Json* added = arrayMember(payload, "new")) {
    for (const Json& element : *added) {
      if (!element.is_object()) throw ValueError("a new activity entry is not an object");
      const auto pos = element.find("pos");
      // A missing position becomes -1, and one that is not an integer becomes 0.
      positions.push_back(pos == element.end() ? -1 : pos->is_number_integer() ? pos->get<std::int64_t>() : 0);
      const auto entry = element.find("entry");
      // A missing entry still adds a default record, which keeps the two lists equally long.
      records.push_back(entry == element.end() ? activity::ActivityEntryData()
                                               : activity::toActivityEntryData(activity::toActivityEntryDto(*entry)));
    }
  }
  std::vector<activity::TransactionIdentityDto> removed;
  if (const Json* gone = arrayMember(payload, "removed")) {
    for (const Json& element : *gone) {
      // A removal that is not an object is skipped, while such an element among the new entries
      // throws and drops the whole message.
      if (!element.is_object()) continue;
      activity::TransactionIdentityDto identity;
      const auto chainId = element.find("chainId");
      identity.chainId = chainId != element.end() && chainId->is_number_integer() ? chainId->get<std::int64_t>() : 0;
      const auto hash = element.find("hash");
      identity.hash = hash != element.end() && hash->is_string() ? hash->get<std::string>() : std::string();
      const auto address = element.find("address");
      identity.address = address != element.end() && address->is_string() ? address->get<std::string>() : std::string();
      removed.push_back(std::move(identity));
    }
  }
  // Set on each message, so one without hasNewOnTop, or with a value that is not a boolean, turns
  // the flag off.
  m_status->setNewDataAvailable(newOnTop);
  // Removals first: the backend's positions of the new entries count the list without
  // the removed ones, and the row count stays in step with its offsets.
  if (!removed.empty()) m_model->removeEntries(removed);
  // newActivityEntries returns one element per record, null ones included, so the positions still
  // match by index.
  if (!records.empty()) m_model->insertEntries(newActivityEntries(m_currencyService.get(), records), positions);
}

}  // namespace wallet_activity
