#include "records/signals/message_signals.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};
constexpr std::string_view kMessagesNew = "messages.new";

// The order in which the event's keys are handled; it decides which failing
// element reader ends the decoding.
constexpr std::array<std::string_view, 24> kKeyOrder = {
    "contacts",       "messages",
    "chats",          "clearedHistories",
    "statusUpdates",  "currentStatus",
    "bookmarks",      "installations",
    "emojiReactions", "communities",
    "communitiesSettings",         "requestsToJoinCommunity",
    "removedMessages",             "deletedMessages",
    "removedChats",                "activityCenterNotifications",
    "pinMessages",                 "settings",
    "identityImages",              "savedAddresses",
    "keypairs",                    "watchOnlyAccounts",
    "accountsPositions",           "updatedProfileShowcaseContactIDs"};

// One line per message, at debug level: a busy chat brings thousands at a time.
void logReceived(const records::messages::MessageDto& message) {
  kLog.debug("received", {{"signal", kMessagesNew}, {"messageID", message.id}});
}

std::shared_ptr<MessageSignal> newRecord(SignalType type) {
  auto record = std::make_shared<MessageSignal>();
  record->signalType = type;
  return record;
}

// The slow road, taken only after a failure: the event's members are handled one
// by one in the fixed key order, each message logged as soon as it is read, so the
// failure raised is the first one in that order.
std::shared_ptr<Signal> decodeInKeyOrder(SignalType type, std::string_view signalText) {
  auto record = newRecord(type);
  std::map<std::string, std::string_view, std::less<>> members;
  readEventOf(signalText, [&](JsonReader& in) {
    forEachMember(in, [&](std::string_view name) {
      std::string key(name);
      members.insert_or_assign(std::move(key), in.readRawText());
    });
  });
  for (std::string_view key : kKeyOrder) {
    auto member = members.find(key);
    if (member == members.end()) continue;
    if (key == "messages") {
      JsonReader in(member->second, Mode::Lenient);
      forEachElement(in, [&] {
        auto& message = record->messages.emplace_back();
        Lenient<records::messages::MessageDto>::read(in, message);
        logReceived(message);
      });
      continue;
    }
    std::string single = "{";
    records::JsonWriter::appendQuoted(single, key);
    single.append(":").append(member->second).append("}");
    JsonReader in(single, Mode::Lenient);
    records::detail::RecordCodec<MessageSignal>::readFresh(in, *record);
  }
  return record;
}

}  // namespace

void CurrentStatusCodec::read(JsonReader& in, std::vector<StatusUpdateDto>& value) {
  value.clear();
  value.push_back(readStatusUpdateDto(in));
}

void CurrentStatusCodec::write(JsonWriter& out, const std::vector<StatusUpdateDto>& value) {
  ListWith<StatusUpdateElement>::write(out, value);
}

void writeSettingsFieldDto(JsonWriter& out, const records::settings::SettingsFieldDto& value) {
  out.beginObject();
  out.key("name");
  out.string(value.name);
  if (value.value) {
    out.key("value");
    out.raw(nlohmann::ordered_json::parse(*value.value));
  }
  out.endObject();
}

void DeletedMessagesCodec::write(JsonWriter& out, const std::map<std::string, std::vector<std::string>>& value) {
  Lenient<std::map<std::string, std::vector<std::string>>>::write(out, value);
}

void DeletedMessagesCodec::read(JsonReader& in, std::map<std::string, std::vector<std::string>>& value) {
  value.clear();
  forEachMember(in, [&](std::string_view chatId) {
    // A chat listed with no message ids still gets its entry; a repeated chat adds to it.
    std::vector<std::string>& ids = value[std::string(chatId)];
    forEachElement(in, [&] { ids.push_back(readText(in)); });
  });
}

std::shared_ptr<Signal> decodeMessageSignal(SignalType type, std::string_view signalText) {
  // The quick road reads the event in text order and logs the messages once the
  // whole signal decoded; a failure retakes the slow road to raise the failure of
  // the fixed key order.
  auto record = newRecord(type);
  try {
    readEventOf(signalText, [&](JsonReader& in) { LenientRecordCodec<MessageSignal>::readFresh(in, *record); });
  } catch (const VeltrixError&) {
    return decodeInKeyOrder(type, signalText);
  }
  if (kLog.enabled(vlog::Level::Debug))
    for (const auto& message : record->messages) logReceived(message);
  return record;
}

}  // namespace signal_records
