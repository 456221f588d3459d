// The record of "messages.new", which carries every kind of new or changed
// messenger data in one event.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/signal.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/activity_center/activity_center_notification_dto.h"
#include "records/browser/bookmark_dto.h"
#include "records/communities/community_dto.h"
#include "records/contacts/contacts_dto.h"
#include "records/messages/chat_dto.h"
#include "records/messages/images.h"
#include "records/messages/message_dto.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/signals/payload_dtos.h"
#include "records/signals/signal_reading.h"

namespace signal_records {

// "messages.new". Lists keep every element in array order; a list key whose value
// is not an array gives an empty list. Decoding is all or nothing.
struct MessageSignal : Signal {
  std::vector<records::browser::BookmarkDto> bookmarks;
  // The new and changed messages. Their one reader is the messages service, which
  // takes them into its "newMessageReceived" and "messageEdited" events instead of
  // copying a signal's worth of messages: handlers that run after it find the list
  // empty. Emit a record once; build a new one to emit again.
  mutable std::vector<records::messages::MessageDto> messages;
  std::vector<records::messages::PinnedMessageDto> pinMessages;
  std::vector<records::messages::ChatDto> chats;
  std::vector<records::contacts::ContactsDto> contacts;
  std::vector<std::shared_ptr<InstallationDto>> installations;
  std::vector<records::messages::ReactionDto> emojiReactions;
  std::vector<records::communities::CommunityDto> communities;
  std::vector<records::communities::CommunitySettingsDto> communitiesSettings;
  std::vector<records::communities::CommunityMembershipRequestDto> requestsToJoinCommunity;
  std::vector<std::shared_ptr<activity_center::ActivityCenterNotificationDto>> activityCenterNotifications;
  std::vector<StatusUpdateDto> statusUpdates;
  std::vector<records::messages::RemovedMessageDto> removedMessages;
  // Chat id to the ids of its deleted messages.
  std::map<std::string, std::vector<std::string>> deletedMessages;
  std::vector<std::string> removedChats;
  // At most one entry: the user's own status.
  std::vector<StatusUpdateDto> currentStatus;
  std::vector<records::settings::SettingsFieldDto> settings;
  records::messages::Images identityImages;
  std::vector<records::messages::ClearedHistoryDto> clearedHistories;
  std::vector<std::shared_ptr<records::saved_addresses::SavedAddressDto>> savedAddresses;
  std::vector<std::shared_ptr<records::accounts::KeypairDto>> keypairs;
  std::vector<std::shared_ptr<records::accounts::WalletAccountDto>> watchOnlyAccounts;
  std::vector<std::shared_ptr<records::accounts::WalletAccountDto>> accountsPositions;
  std::vector<std::string> updatedProfileShowcaseContactIDs;

  // Hands the messages over, leaving the list empty.
  std::vector<records::messages::MessageDto> takeMessages() const { return std::move(messages); }
};

// Field codecs of the messages record.
// An element read and written by a pair of functions.
template <auto Read, auto Write>
struct ReadWith {
  template <class T>
  static void read(JsonReader& in, T& value) {
    value = Read(in);
  }
  template <class T>
  static void write(JsonWriter& out, const T& value) {
    Write(out, value);
  }
};
template <class T>
void writeRecord(JsonWriter& out, const T& value) {
  Codec<T>::write(out, value);
}
void writeSettingsFieldDto(JsonWriter& out, const records::settings::SettingsFieldDto& value);

using InstallationElement = ReadWith<readInstallationDto, writeRecord<std::shared_ptr<InstallationDto>>>;
using StatusUpdateElement = ReadWith<readStatusUpdateDto, writeRecord<StatusUpdateDto>>;
using SettingsFieldElement = ReadWith<readSettingsFieldDto, writeSettingsFieldDto>;

// One status object, as the only entry of a list.
struct CurrentStatusCodec {
  static void read(JsonReader& in, std::vector<StatusUpdateDto>& value);
  static void write(JsonWriter& out, const std::vector<StatusUpdateDto>& value);
};
// Chat ids to lists of message ids.
struct DeletedMessagesCodec {
  static void read(JsonReader& in, std::map<std::string, std::vector<std::string>>& value);
  static void write(JsonWriter& out, const std::map<std::string, std::vector<std::string>>& value);
};

constexpr auto recordFields(Of<MessageSignal>) {
  using S = MessageSignal;
  return table<S>(
      "MessageSignal", lenient("bookmarks", &S::bookmarks), lenient("messages", &S::messages),
      lenient("pinMessages", &S::pinMessages), lenient("chats", &S::chats), lenient("contacts", &S::contacts),
      field("installations", &S::installations, ListWith<InstallationElement>{}),
      lenient("emojiReactions", &S::emojiReactions), lenient("communities", &S::communities),
      lenient("communitiesSettings", &S::communitiesSettings),
      lenient("requestsToJoinCommunity", &S::requestsToJoinCommunity),
      lenient("activityCenterNotifications", &S::activityCenterNotifications),
      field("statusUpdates", &S::statusUpdates, ListWith<StatusUpdateElement>{}),
      lenient("removedMessages", &S::removedMessages),
      field("deletedMessages", &S::deletedMessages, DeletedMessagesCodec{}), lenient("removedChats", &S::removedChats),
      field("currentStatus", &S::currentStatus, CurrentStatusCodec{}),
      field("settings", &S::settings, ListWith<SettingsFieldElement>{}),
      lenient("identityImages", &S::identityImages), lenient("clearedHistories", &S::clearedHistories),
      lenient("savedAddresses", &S::savedAddresses), lenient("keypairs", &S::keypairs),
      lenient("watchOnlyAccounts", &S::watchOnlyAccounts), lenient("accountsPositions", &S::accountsPositions),
      lenient("updatedProfileShowcaseContactIDs", &S::updatedProfileShowcaseContactIDs));
}
// Logs "received" at debug level with the id of each message read.
std::shared_ptr<Signal> decodeMessageSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
