#include "records/signals/message_signals.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/json/value_spans.h"
#include "core/log/log.h"

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};
constexpr std::string_view kMessagesNew = "messages.new";
using records::kTooDeep;
using records::ValueSpans;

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

// One information line per message received.
void logReceived(const records::messages::MessageDto& message) {
  kLog.info("received", {{"signal", kMessagesNew}, {"messageID", message.id}});
}

std::shared_ptr<MessageSignal> newRecord(SignalType type) {
  auto record = std::make_shared<MessageSignal>();
  record->signalType = type;
  return record;
}

using Members = std::map<std::string, std::string_view, std::less<>>;

// Decodes the event's members one by one in the fixed key order, each message logged
// as soon as it is read, so the failure raised is the first one in that order. Each
// element of "messages" is read by readMessage, which may leave one out.
template <class ReadMessages>
std::shared_ptr<Signal> decodeMembersInKeyOrder(SignalType type, const Members& members, ReadMessages&& readMessages) {
  auto record = newRecord(type);
  for (std::string_view key : kKeyOrder) {
    auto member = members.find(key);
    if (member == members.end()) continue;
    if (key == "messages") {
      readMessages(member->second, *record);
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

// The slow road, taken only after a failure: the event's members are handled in the
// fixed key order, so the failure raised is the first one in that order.
std::shared_ptr<Signal> decodeInKeyOrder(SignalType type, std::string_view signalText) {
  Members members;
  readEventOf(signalText, [&](JsonReader& in) {
    forEachMember(in, [&](std::string_view name) {
      std::string key(name);
      members.insert_or_assign(std::move(key), in.readRawText());
    });
  });
  return decodeMembersInKeyOrder(type, members, [](std::string_view messages, MessageSignal& record) {
    JsonReader in(messages, Mode::Lenient);
    forEachElement(in, [&] {
      auto& message = record.messages.emplace_back();
      Lenient<records::messages::MessageDto>::read(in, message);
      logReceived(message);
    });
  });
}

// The last road, taken when the slow one failed: a message nested deeper than the
// reader goes fails the reading of everything around it, so the event is cut into
// its members and its messages by ValueSpans and each message is read on its own. One
// too deep to read is left out with a warning; any other failure ends this road too
// (none, or an error: the caller raises the slow road's failure).
std::shared_ptr<Signal> decodeLeavingOutTooDeepMessages(SignalType type, std::string_view signalText) {
  const ValueSpans spans(signalText);
  std::optional<std::string_view> event;
  const std::size_t end = spans.members(0, [&](std::string_view name, std::string_view value) {
    if (!event && name == "\"event\"") event = value;
  });
  if (end == ValueSpans::kNone || spans.blanksFrom(end) != signalText.size() || !event) return nullptr;
  Members members;
  const ValueSpans eventSpans(*event);
  if (eventSpans.members(0, [&](std::string_view quoted, std::string_view value) {
        JsonReader name(quoted, Mode::Lenient);
        members.insert_or_assign(readText(name), value);
      }) == ValueSpans::kNone)
    return nullptr;
  return decodeMembersInKeyOrder(type, members, [&](std::string_view messages, MessageSignal& signal) {
    const ValueSpans list(messages);
    if (list.elements(0, [&](std::string_view element) {
          records::messages::MessageDto message;
          try {
            JsonReader in(element, Mode::Lenient);
            Lenient<records::messages::MessageDto>::read(in, message);
            in.expectEnd();
          } catch (const records::ReaderError& error) {
            if (error.message() != kTooDeep) throw;
            kLog.warn("a message nested too deep to read is left out",
                      {{"signal", kMessagesNew}, {"bytes", element.size()}});
            return;
          }
          logReceived(message);
          signal.messages.push_back(std::move(message));
        }) == ValueSpans::kNone)
      throw ValueError("the messages of the signal are not a list");
  });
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
    out.raw(records::treeFromText(*value.value));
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

namespace {

std::shared_ptr<Signal> decodeMessageSignalRecord(SignalType type, std::string_view signalText) {
  // The quick road reads the event in text order and logs the messages once the
  // whole signal decoded; a failure retakes the slow road to raise the failure of
  // the fixed key order.
  auto record = newRecord(type);
  try {
    readEventOf(signalText, [&](JsonReader& in) { LenientRecordCodec<MessageSignal>::readFresh(in, *record); });
  } catch (const VeltrixError&) {
    try {
      return decodeInKeyOrder(type, signalText);
    } catch (const records::ReaderError& error) {
      // A value nested too deep: the failure stands unless it came only from
      // messages, which are then left out one by one.
      if (error.message() != kTooDeep) throw;
      std::shared_ptr<Signal> apart;
      try {
        apart = decodeLeavingOutTooDeepMessages(type, signalText);
      } catch (const VeltrixError&) {
      }
      if (!apart) throw;
      return apart;
    }
  }
  if (kLog.enabled(vlog::Level::Debug))
    for (const auto& message : record->messages) logReceived(message);
  return record;
}

}  // namespace

// A one-to-one chat whose id is no chat key is left out here, where every signal's
// chats come in, so that no handler lists it.
std::shared_ptr<Signal> decodeMessageSignal(SignalType type, std::string_view signalText) {
  auto record = decodeMessageSignalRecord(type, signalText);
  auto& chats = static_cast<MessageSignal&>(*record).chats;
  std::erase_if(chats, [](const records::messages::ChatDto& chat) { return !records::messages::takesChat(chat, kMessagesNew); });
  return record;
}

}  // namespace signal_records
