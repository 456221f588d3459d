/*
 * Keeps the user's contacts, their online statuses and the texts of contact requests in memory,
 * and announces changes as events. The cache is filled by a read on a worker started in init(), by
 * signals, by replies to the user's operations, by contact info answers and by lookups of keys not
 * seen before. Slow work runs in the free task functions, which touch no member and deliver their
 * answer to a slot named in the task argument. Since an answer can be older than the cache,
 * noteChangedContact records what changed while reads or info requests were under way, and the
 * slots consult those notes before they store.
 */
#include "services/contacts/service.h"
#include "services/contacts/service_helpers.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/chat_key_checks.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "records/contacts/contact_task_args.h"
#include "records/contacts/contacts_reply.h"
#include "records/messages/link_preview.h"
#include "core/utils/content_type.h"
#include "records/signals/message_signals.h"
#include "records/signals/network_signals.h"
#include "records/signals/node_signals.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/global/global_events.h"
#include "services/global/key_conversions.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/visual_identity.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_common/ens_lookups.h"
#include "records/signals/signal_events.h"

namespace contacts {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::contacts;

using namespace service_detail;

// "[]" is the text of an empty JSON array, so it counts as no hash, just like empty text. Callers
// use this to avoid replacing a real hash with either form.
bool emptyEmojiHash(const std::string& hash) { return hash.empty() || hash == "[]"; }

// The full key of a compressed chat key; any other key as it is.
std::string fullKeyOf(const std::string& key) { return isCompressedChatKey(key) ? global::toDecompressedPk(key) : key; }

// The contact's relation to the user, which the user's own operations set and a signal
// changes too (the person accepting or removing the user): the relation, the trust mark
// and the nickname, with the clock of the user's changes.
void keepUsersPart(ContactsDto& dto, const ContactsDto& cached) {
  // Members not listed here keep what the answer brought. A new member that the user's operations
  // can set belongs in this list, or an answer asked for before the change would undo it.
  dto.added = cached.added;
  dto.blocked = cached.blocked;
  dto.removed = cached.removed;
  dto.hasAddedUs = cached.hasAddedUs;
  dto.trustStatus = cached.trustStatus;
  dto.contactRequestState = cached.contactRequestState;
  dto.localNickname = cached.localNickname;
  dto.lastUpdatedLocally = cached.lastUpdatedLocally;
}

// Characters that a hexadecimal parse takes from the start of the key: "0x", then
// hex digits and underscores.
std::size_t hexLength(const std::string& key) {
  // Starts behind the first two characters without looking at them, so callers check for "0x"
  // first. For "0x12g4" the count is 4: the prefix and "12", ending at the "g".
  std::size_t n = 2;
  while (n < key.size() && (std::isxdigit(static_cast<unsigned char>(key[n])) || key[n] == '_')) ++n;
  return n;
}

// The contacts read on the worker, up to the first that fails to read, and the failure's
// text; the main thread takes them over without reading the reply again.
struct ContactsResult : TaskResultObject {
  // May be filled although error is set: the contacts read before the failing one are kept and are
  // stored by fetchContactsDone.
  std::vector<ContactsDto> contacts;
  std::string error;
};

// Runs on a pool thread and works only with its own result object; the cache is touched later, in
// fetchContactsDone. The argument is decoded outside the try block, so a malformed one leaves the
// task without an answer.
void fetchContactsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncFetchContactsTaskArg>(argText);
  auto result = std::make_shared<ContactsResult>();
  try {
    auto reply = callPrivateRPCAs<records::contacts::ContactsReply>(messengerMethodName("contacts"), Json::array());
    result->contacts = std::move(reply.result.contacts);
    result->error = std::move(reply.result.error);
  } catch (const std::exception& error) {
    result->error = error.what();
    // Empty text means success to the receiver, so an exception without a message needs some text
    // to be seen as a failure.
    if (result->error.empty()) result->error = "unknown error";
  }
  // The object itself is handed over instead of being written as JSON; fetchContactsDone collects
  // it with takeTaskResult.
  deliverTaskResultByRef(arg, std::move(result));
}

void lookupContactTask(std::string_view argText) {
  const auto arg = decodeTaskArg<LookupContactTaskArg>(argText);
  // All four members exist from the start because ensResolved reads them with at(). If nothing is
  // found, id and address simply stay empty, while uuid and reason go back unchanged so that the
  // asker recognises the answer.
  Json output{{"id", ""}, {"address", ""}, {"uuid", arg.uuid}, {"reason", arg.reason}};
  try {
    if (arg.value.starts_with("0x")) {
      // A full key has "0x" and 130 further characters, 132 in all. With another count the id
      // stays empty, which reads as not found.
      if (hexLength(arg.value) == 132) output["id"] = arg.value;
    } else if (isCompressedChatKey(arg.value)) {
      // Returned in its compressed form; getContactDetails expands such a key when it is looked
      // up.
      output["id"] = arg.value;
    } else {
      // The key is stored before the address is asked for, so if the second lookup throws, the
      // answer still carries the key.
      output["id"] = wallet_common::ensPublicKeyOf(arg.chainId, arg.value);
      output["address"] = wallet_common::ensAddressOf(arg.chainId, arg.value);
    }
  } catch (const std::exception& error) {
    kLog.error("error lookupContactTask: ", {{"message", error.what()}});
  }
  deliverTaskResult(arg, output);
}

// Both outcomes name the public key, because asyncContactInfoLoaded needs it to close the request
// it counted. An empty "error" marks success, and "response" exists only then.
void requestContactInfoTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncRequestContactInfoTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response =
        callPrivateRPC(messengerMethodName("requestContactInfoFromMailserver"), Json::array({arg.pubkey}));
    result = Json{{"publicKey", arg.pubkey}, {"response", records::rpc::responseTree(response)}, {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"publicKey", arg.pubkey}, {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

// "validated" repeats the flag the request was made with; it is not the result of a check made
// here.
void getProfileShowcaseForContactTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetProfileShowcaseForContactTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response =
        callPrivateRPC(messengerMethodName("getProfileShowcaseForContact"), Json::array({arg.pubkey, arg.validate}));
    result = Json{{"publicKey", arg.pubkey}, {"validated", arg.validate}, {"response", records::rpc::responseTree(response)},
                  {"error", ""}};
  } catch (const VeltrixError& error) {
    result = Json{{"publicKey", arg.pubkey}, {"validated", arg.validate}, {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

void fetchProfileShowcaseAccountsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<FetchProfileShowcaseAccountsTaskArg>(argText);
  Json result{{"response", ""}, {"error", ""}};
  try {
    // Only the call's result is stored, not the whole response tree as in the tasks above, so the
    // receiving slot reads "response" itself as the array of accounts.
    result["response"] =
        callPrivateRPC(messengerMethodName("getProfileShowcaseAccountsByAddress"), Json::array({arg.address})).result;
  } catch (const VeltrixError& error) {
    result["error"] = error.what();
  }
  deliverTaskResult(arg, result);
}

}  // namespace

// events is copied into m_events and then moved into m_subscriptions. Members are initialised in
// the order the class declares them, so m_events has to stay declared first or it would copy a
// pointer that is already empty.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)),
      m_subscriptions(std::move(events)) {
  // Room to begin with, not a limit; both maps grow beyond it.
  m_contacts.reserve(64);
  m_contactsStatus.reserve(64);
}

Service::~Service() = default;

void Service::init() {
  auto arg = taskArgFor<AsyncFetchContactsTaskArg>(this, fetchContactsTask, "fetchContactsDone");
  m_threadpool->start(arg);
  // Counted after start() has returned, so a start that throws leaves no read waiting. This relies
  // on the answer not being delivered from within start(). While the count is above zero, changes
  // to contacts are noted for fetchContactsDone.
  ++m_contactsReadsUnanswered;
  // A failing handler would stop the emission before the chat and messages services
  // see the signal, so each handler keeps its own errors.
  m_subscriptions.on(signal_records::kMessagesNewSignal,
                                                     [this](const signal_records::MessageSignal& signal) {
                                                       try {
                                                         onMessagesNew(signal);
                                                       } catch (const std::exception& error) {
                                                         kLog.error("error handling new messages",
                                                                    {{"msg", error.what()}});
                                                       }
                                                     });
  m_subscriptions.on(
      signal_records::kStatusUpdatesTimedOutSignal, [this](const signal_records::StatusUpdatesTimedOutSignal& signal) {
        try {
          if (!signal.updates.empty()) contactsStatusUpdated(signal.updates);
        } catch (const std::exception& error) {
          kLog.error("error handling timed out statuses", {{"msg", error.what()}});
        }
      });
  m_subscriptions.on(
      signal_records::kMediaServerStartedSignal, [this](const signal_records::MediaServerStartedSignal& signal) {
        try {
          onMediaServerStarted(signal.port);
        } catch (const std::exception& error) {
          kLog.error("error moving images to the media server's port", {{"msg", error.what()}});
        }
      });
  // Queued, so the slot runs from the event loop after the profile's setter has returned and not
  // in the middle of the change.
  connect(&profile(), &global::UserProfile::nameChanged, this, &Service::onLoggedInUserNameChange,
          Qt::QueuedConnection);
  connect(&profile(), &global::UserProfile::imageChanged, this, &Service::onLoggedInUserImageChange,
          Qt::QueuedConnection);
}

void Service::destroy() {
  m_subscriptions.disconnectAll();
  // The null signal and null slot act as wildcards: whatever connects the profile to this object
  // is cut, including connections added later to init().
  disconnect(&profile(), nullptr, this, nullptr);
}

// --- loading ---

// The read runs beside the signals and the user's operations, and its answer may come
// after a contact changed: a contact stored whole meanwhile (a signal's record, the reply
// to one of the user's operations, a contact info answer) stays as the cache has it, and
// one whose trust mark or nickname the user set meanwhile takes the rest from the read
// with that mark or nickname made again, until every read asked before the changes has
// answered.
void Service::fetchContactsDone(const QString& response) {
  // Outside the try block, so a failed read counts as answered too. Otherwise the notes about
  // changed contacts would be kept and would grow for good.
  if (m_contactsReadsUnanswered > 0) --m_contactsReadsUnanswered;
  BRIDGE_SLOT {
    try {
      const std::shared_ptr<ContactsResult> result = takeTaskResult<ContactsResult>(response);
      if (!result) throw VeltrixError("no result");
      const std::string self = userPubKey();
      for (ContactsDto& dto : result->contacts) {
        const auto changed = m_changedDuringContactsReads.find(dto.id);
        const auto cached = m_contacts.find(dto.id);
        // A note matters only when there is a cached record to prefer; without one the contact is
        // stored as read.
        if (changed != m_changedDuringContactsReads.end() && cached != m_contacts.end()) {
          // The notes are bit flags. kWholeRecord outweighs the other two, while a trust mark and
          // a nickname that were both set meanwhile are both restored below.
          if (changed->second & kWholeRecord) continue;
          if (changed->second & kTrustMark) dto.trustStatus = cached->second.dto.trustStatus;
          if (changed->second & kNickname) dto.localNickname = cached->second.dto.localNickname;
        }
        saveContact(buildContactDetails(dto, dto.id == self));
      }
      // Checked after the loop, so the contacts that were read before the failure are already
      // stored. The throw only skips kContactsLoaded and leads to the log line.
      if (!result->error.empty()) throw VeltrixError(result->error);
      m_events->emitEvent(kContactsLoaded, *std::make_shared<Args>());
    } catch (const std::exception& error) {
      kLog.error("error fetching contacts", {{"msg", error.what()}});
    }
    if (m_contactsReadsUnanswered == 0) m_changedDuringContactsReads.clear();
  };
}

// --- cache ---

// A status known for the key stays: no contact record carries one, and the read of every
// contact may answer after a status came by signal.
void Service::saveContact(const ContactDetails& details) {
  m_contacts.insert_or_assign(details.dto.id, details);
  // A placeholder that carries just the key. With it a cached contact also has a status entry,
  // which contactsStatusUpdated uses to tell whether the person is known.
  StatusUpdateDto zero;
  zero.publicKey = details.dto.id;
  m_contactsStatus.try_emplace(details.dto.id, zero);
}

// Never throws: an empty key or a failing generator gives an empty alias, so that one bad key does
// not stop a record from being built.
std::string Service::aliasForPublicKey(const std::string& publicKey) const {
  if (publicKey.empty()) {
    kLog.error("cannot generate an alias from the empty public key");
    return {};
  }
  try {
    return global::aliasOf(publicKey);
  } catch (const std::exception& error) {
    // Logged where it was raised; the contact goes on without an alias.
    return {};
  }
}

ContactDetails Service::buildContactDetails(const ContactsDto& dto, bool isCurrentUser) const {
  ContactDetails details;
  details.dto = dto;
  // The alias is filled into the copy before any name is chosen, because the names below can fall
  // back on it.
  if (details.dto.alias.empty() && !details.dto.id.empty()) details.dto.alias = aliasForPublicKey(details.dto.id);
  // Refers to the copy and not to the parameter; through the parameter a newly generated alias
  // would be missed.
  const ContactsDto& c = details.dto;
  details.defaultDisplayName = preferredDisplayName(c);
  // Only a contact with a nickname gets a second name: the verified ENS name, else the display
  // name, else the alias. With a nickname, an unverified name and the display name "Robert",
  // optionalName is "Robert".
  if (!c.localNickname.empty())
    details.optionalName = !c.name.empty() && c.ensVerified ? c.name : !c.displayName.empty() ? c.displayName : c.alias;
  details.icon = c.image.thumbnail;
  details.isCurrentUser = isCurrentUser;
  details.colorId = c.colorId;
  return details;
}

// Fills gaps only: a value that the incoming record brings is kept. With 5 cached, an incoming
// colorId of 0 becomes 5 and an incoming 3 stays 3. Records may arrive without these members, and
// storing them as they are would lose values already known.
ContactsDto Service::mergeCachedIdentity(const ContactsDto& dto) const {
  ContactsDto merged = dto;
  auto it = m_contacts.find(dto.id);
  if (it == m_contacts.end()) return merged;
  const ContactsDto& cached = it->second.dto;
  if (merged.alias.empty()) merged.alias = cached.alias;
  if (merged.colorId == 0) merged.colorId = cached.colorId;
  if (merged.compressedKey.empty()) merged.compressedKey = cached.compressedKey;
  if (emptyEmojiHash(merged.emojiHash) && !emptyEmojiHash(cached.emojiHash)) merged.emojiHash = cached.emojiHash;
  return merged;
}

// Replaces the cached record but emits nothing and records no note; callers do both as their case
// needs. Statuses are left alone.
void Service::updateContact(const ContactsDto& dto) {
  const ContactsDto merged = mergeCachedIdentity(dto);
  m_contacts.insert_or_assign(merged.id, buildContactDetails(merged, merged.id == userPubKey()));
}

// Takes over the contacts in the reply to one of the user's operations. A result that is no object
// or has no "contacts" array changes nothing and raises nothing.
void Service::parseContactsResponse(const RpcResponse& response) {
  const Json& result = response.result;
  if (!result.is_object()) return;
  auto contacts = result.find("contacts");
  if (contacts == result.end() || !contacts->is_array()) return;
  const std::string self = userPubKey();
  for (const auto& element : *contacts) {
    const ContactsDto dto = toContactsDto(element);
    // Noted so that a read of all contacts or an info request already under way does not put the
    // older record back.
    noteChangedContact(dto.id, kWholeRecord);
    // The event follows from the cached record and the new one. Newly removed gives
    // kContactRemoved; added before and still added gives kContactUpdated; the rest, a contact not
    // cached before among them, gives kContactAdded.
    Event<ContactArgs> event = kContactAdded;
    bool removed = false;
    if (auto cached = m_contacts.find(dto.id); cached != m_contacts.end()) {
      // A reference into the cache, so the comparison has to be finished before insert_or_assign
      // overwrites that record further down.
      const ContactsDto& before = cached->second.dto;
      if (dto.removed && !before.removed)
        removed = true;
      else if (before.added && !before.removed && dto.added && !dto.removed)
        event = kContactUpdated;
    }
    const ContactsDto merged = mergeCachedIdentity(dto);
    // Stored before the event goes out, so a subscriber that looks the contact up sees the new
    // state. A removed contact stays in the cache with its removed flag.
    m_contacts.insert_or_assign(dto.id, buildContactDetails(merged, merged.id == self));
    if (removed) {
      auto args = std::make_shared<ContactRemovedArgs>();
      args->contactId = dto.id;
      args->displayName = dto.displayName;
      emitShared(*m_events, kContactRemoved, args);
    } else {
      emitContact(*m_events, event, dto.id);
    }
  }
}

// Builds the user's own record from the profile and the settings on request. The result is not
// cached, so a changed name or image shows at the next call without an update here.
ContactDetails Service::ownDetails(const std::string& key) const {
  ContactsDto dto;
  dto.id = key;
  dto.displayName = profile().getDisplayName().toStdString();
  dto.name = profile().getPreferredName().toStdString();
  // A preferred name counts as verified by being set at all.
  dto.ensVerified = !dto.name.empty();
  dto.alias = profile().getUsername().toStdString();
  dto.added = true;
  dto.trustStatus = TrustStatus::Trusted;
  dto.image.thumbnail = profile().getThumbnailImage().toStdString();
  dto.image.large = profile().getLargeImage().toStdString();
  if (m_settingsService) dto.bio = m_settingsService->settings().bio;
  dto.colorId = global::colorIdOf(key);
  dto.compressedKey = global::toCompressedPk(key);
  dto.emojiHash = global::emojiHashOf(key);
  return buildContactDetails(dto, true);
}

// Looks in the cache first, then at the user's own key, and last makes a record from the key alone
// without asking the backend for the contact. Text that is no full key gives empty details and
// stores nothing.
ContactDetails Service::getContactDetails(const std::string& id) {
  const std::string key = fullKeyOf(id);
  if (key.empty()) return {};
  if (auto it = m_contacts.find(key); it != m_contacts.end()) return it->second;
  // Comes after the cache, so a cached record of the user, as the read of all contacts may bring,
  // is preferred to one made from the profile.
  if (key == userPubKey()) return ownDetails(key);
  if (!key.starts_with("0x")) {
    kLog.debug("id is not in a hex format");
    return {};
  }
  if (hexLength(key) != 132) {
    kLog.debug("id doesn't have expected length");
    return {};
  }
  ContactsDto dto;
  dto.id = key;
  dto.alias = aliasForPublicKey(key);
  dto.compressedKey = global::toCompressedPk(key);
  dto.colorId = global::colorIdOf(key);
  dto.emojiHash = global::emojiHashOf(key);
  const ContactDetails details = buildContactDetails(dto, false);
  // Stored so that the next lookup finds it, which means that asking for an unknown key inserts
  // into m_contacts. Code that is iterating over the map must not call this method.
  saveContact(details);
  return details;
}

// Looks without creating anything and does not expand a compressed key, so the full key is needed.
// The pointer leads into the cache, where a later update replaces the content behind it; read it
// at once instead of keeping it.
const ContactDetails* Service::findCachedContact(const HashedKey& id) const {
  const auto it = m_contacts.find(id);
  return it == m_contacts.end() ? nullptr : &it->second;
}

ContactsDto Service::getContactById(const std::string& id) { return getContactDetails(id).dto; }

std::tuple<std::string, std::string, std::string> Service::getContactNameAndImage(const std::string& id) {
  const ContactsDto dto = getContactDetails(id).dto;
  return {preferredDisplayName(dto), dto.image.thumbnail, dto.image.large};
}

std::vector<ContactsDto> Service::getContactsByGroup(ContactsGroup group) const {
  std::vector<ContactsDto> found;
  // An upper bound, since the group filter can only leave contacts out.
  found.reserve(m_contacts.size());
  forEachContact(group, [&](const ContactDetails& details) { found.push_back(details.dto); });
  return found;
}

// The user's own record is left out for all groups. The visitor runs while the map is being
// iterated, so it must not insert into the cache, and getContactDetails does that for an unknown
// key.
void Service::forEachContact(ContactsGroup group, const std::function<void(const ContactDetails&)>& visit) const {
  const std::string self = userPubKey();
  for (const auto& [key, details] : m_contacts) {
    const ContactsDto& c = details.dto;
    if (c.id == self) continue;
    switch (group) {
      case ContactsGroup::IncomingPendingRequests:
        if (!records::contacts::isIncomingPendingRequest(c)) continue;
        break;
      case ContactsGroup::MutualContacts:
        // Mutual means that both sides have added each other and that the user has neither removed
        // nor blocked the person.
        if (!(c.hasAddedUs && c.added && !c.removed && !c.blocked)) continue;
        break;
      // Any other group gets all remaining contacts, including records that were made from a bare
      // key by a lookup.
      default:
        break;
    }
    visit(details);
  }
}

// Uses what a member list knows about people to make missing records and to fill gaps in cached
// ones. Values already present are not overwritten, and no event is emitted.
void Service::addMembersToContactsCache(const std::vector<records::messages::MemberContactInfo>& members) {
  const std::string self = userPubKey();
  for (const auto& member : members) {
    if (member.publicKey.empty()) continue;
    auto it = m_contacts.find(member.publicKey);
    if (it == m_contacts.end()) {
      // The user is not cached from a member list: such a bare record would hide the fuller one
      // that getContactDetails builds from the profile.
      if (member.publicKey == self) continue;
      ContactsDto dto;
      dto.id = member.publicKey;
      // The member's own values come first, and only what is missing is derived from the public
      // key.
      dto.alias = !member.alias.empty() ? member.alias : aliasForPublicKey(member.publicKey);
      dto.colorId = member.colorId;
      dto.compressedKey = !member.compressedKey.empty() ? member.compressedKey : global::toCompressedPk(member.publicKey);
      dto.emojiHash = !emptyEmojiHash(member.emojiHash) ? member.emojiHash : global::emojiHashOf(member.publicKey);
      saveContact(buildContactDetails(dto, false));
      continue;
    }
    ContactsDto dto = it->second.dto;
    bool filled = false;
    // Whether a value is empty is passed in as flags, because it means something different per
    // member: empty text, colour 0, or the hash "[]". With colour 0 cached and 4 from the member
    // the field becomes 4; with 2 cached it stays 2.
    const auto fill = [&](auto& field, const auto& value, bool fieldEmpty, bool valueEmpty) {
      if (fieldEmpty && !valueEmpty) {
        field = value;
        filled = true;
      }
    };
    fill(dto.alias, member.alias, dto.alias.empty(), member.alias.empty());
    fill(dto.colorId, member.colorId, dto.colorId == 0, member.colorId == 0);
    fill(dto.compressedKey, member.compressedKey, dto.compressedKey.empty(), member.compressedKey.empty());
    fill(dto.emojiHash, member.emojiHash, emptyEmojiHash(dto.emojiHash), emptyEmojiHash(member.emojiHash));
    // The details are rebuilt and not patched, because their names and colour are derived from the
    // record. If nothing was filled, the entry is left untouched.
    if (filled) it->second = buildContactDetails(dto, it->second.isCurrentUser);
  }
}

// --- signals and statuses ---

void Service::onMessagesNew(const signal_records::MessageSignal& signal) {
  for (const auto& id : signal.updatedProfileShowcaseContactIDs) {
    auto args = std::make_shared<ProfileShowcaseContactIdArgs>();
    args->contactId = id;
    emitShared(*m_events, kContactProfileShowcaseUpdated, args);
  }
  // Handled before the contacts, so a status that comes in the same signal is already in place
  // when a contact's update is announced.
  if (!signal.statusUpdates.empty()) contactsStatusUpdated(signal.statusUpdates);
  // A request's text comes as a message beside its sender's contact. It is kept before
  // the contact is announced, so that the request's row is made with it; of several,
  // the latest by clock wins. The user's own requests are not kept.
  const std::string self = userPubKey();
  for (const auto& message : signal.messages) {
    // An empty sender is skipped because the texts are kept under the sender's key.
    if (message.contentType != ContentType::ContactRequest || message.from.empty() || message.from == self) continue;
    const auto held = m_contactRequestTexts.find(message.from);
    // With equal clocks the later message in the list wins. If the held clock is 5, a message with
    // 5 replaces it and one with 4 does not.
    if (held == m_contactRequestTexts.end() || message.clock >= held->second.clock)
      m_contactRequestTexts.insert_or_assign(message.from, ContactRequestText{message.text, message.clock});
  }
  for (const auto& c : signal.contacts) {
    // Copied before updateContact overwrites the entry, since the notices below compare the state
    // before with the state after. An unknown key gets a fresh record by this lookup.
    const ContactsDto before = getContactDetails(c.id).dto;
    updateContact(c);
    noteChangedContact(c.id, kWholeRecord);
    // The user had added the person, and the person's side now turns from not added to added: the
    // request was accepted. A signal that merely repeats the state raises no second notice,
    // because before.hasAddedUs is then already true.
    if (before.added && !before.hasAddedUs && c.hasAddedUs) {
      // A peer without a display name still gets a name in the notice.
      const std::string name = !c.displayName.empty() ? c.displayName : getContactDetails(c.id).defaultDisplayName;
      emit global::getGlobalEvents()->showAcceptedContactRequest(
          QStringLiteral("Contact request accepted"),
          QString::fromStdString(name + " accepted your contact request"), QString::fromStdString(c.id));
    } else if (before.added && before.hasAddedUs && !c.hasAddedUs) {
      // The opposite turn: the person took the user off their list. theyRemovedUs separates this
      // from a removal by the user, and the record stays cached.
      auto args = std::make_shared<ContactRemovedArgs>();
      args->contactId = c.id;
      args->displayName = c.displayName;
      args->theyRemovedUs = true;
      emitShared(*m_events, kContactRemoved, args);
    }
    // Sent in all cases, after any removal event, because names or images may have changed as
    // well.
    emitContact(*m_events, kContactUpdated, c.id);
  }
}

void Service::contactsStatusUpdated(const std::vector<StatusUpdateDto>& statusUpdates) {
  for (const auto& status : statusUpdates) {
    // A key without a status entry may have no contact either. The lookup creates one where the
    // key allows it, so that subscribers can show the person behind the status.
    if (!m_contactsStatus.contains(status.publicKey)) getContactDetails(status.publicKey);
    m_contactsStatus.insert_or_assign(status.publicKey, status);
  }
  auto args = std::make_shared<ContactsStatusUpdatedArgs>();
  // The whole batch goes out in a single event, after all its statuses are stored.
  args->statusUpdates = statusUpdates;
  emitShared(*m_events, kContactsStatusUpdated, args);
}

// Answers from the kept texts and turns to the backend only for a person without an entry. That
// call is made directly and not as a task, so the first request for a person waits for the
// backend.
std::string Service::getContactRequestText(const std::string& publicKey) {
  auto held = m_contactRequestTexts.find(publicKey);
  if (held == m_contactRequestTexts.end()) {
    // Kept even when empty, so that a person without a stored request is asked once;
    // a live request (clock 0 or later) still replaces it.
    const auto request = getLatestContactRequestForContact(publicKey);
    held = m_contactRequestTexts.emplace(publicKey, ContactRequestText{request.text, request.clock}).first;
  }
  return held->second.text;
}

// Gives an empty message both when there is no request and when the call fails. Only the log tells
// the two apart.
records::messages::MessageDto Service::getLatestContactRequestForContact(const std::string& publicKey) {
  try {
    const RpcResponse response =
        callPrivateRPC(messengerMethodName("getLatestContactRequestForContact"), Json::array({publicKey}));
    const Json& result = response.result;
    // The order of these tests matters: result is const, and operator[] on a const JSON object
    // must not be used with a key that is absent. front() likewise needs an array with elements.
    if (result.is_object() && result.contains("messages") && result["messages"].is_array() &&
        !result["messages"].empty())
      return records::messages::toMessageDto(result["messages"].front());
    kLog.error("can't find incoming contact request for", {{"publicKey", publicKey}});
  } catch (const std::exception& error) {
    kLog.error("an error occurred while getting incoming contact request", {{"msg", error.what()}});
  }
  return {};
}

// The user's own status comes from the settings and not from the cache. For an unknown person a
// default status with just the key is returned; nothing is stored and no contact is created.
StatusUpdateDto Service::getContactStatus(const std::string& publicKey) const {
  if (publicKey == userPubKey()) {
    StatusUpdateDto own;
    own.publicKey = userPubKey();
    if (m_settingsService) {
      const auto& status = m_settingsService->settings().currentUserStatus;
      own.statusType = status.statusType;
      own.clock = status.clock;
      own.text = status.text;
    }
    return own;
  }
  if (auto it = m_contactsStatus.find(publicKey); it != m_contactsStatus.end()) return it->second;
  StatusUpdateDto zero;
  zero.publicKey = publicKey;
  return zero;
}

// Rewrites the cached image addresses for the port the media server now listens on, since
// addresses with the old port would no longer load.
void Service::onMediaServerStarted(std::int64_t port) {
  using records::messages::replaceMediaServerPort;
  // The keys are collected first and announced after the loop: a subscriber may look up an unknown
  // contact, which inserts into the map that is being iterated here.
  std::vector<std::string> changed;
  for (auto& [key, details] : m_contacts) {
    bool any = false;
    for (std::string* url : {&details.icon, &details.dto.image.thumbnail, &details.dto.image.large}) {
      std::string moved = replaceMediaServerPort(*url, port);
      // Compared with the old address so that contacts without media server images, or already on
      // this port, cause no event.
      if (moved != *url) {
        *url = std::move(moved);
        any = true;
      }
    }
    if (any) changed.push_back(key);
  }
  for (const auto& key : changed) emitContact(*m_events, kContactUpdated, key);
  // The user's own images live in the profile, from which ownDetails reads them, so they are moved
  // separately from the cached contacts.
  profile().setThumbnailImage(
      QString::fromStdString(replaceMediaServerPort(profile().getThumbnailImage().toStdString(), port)));
  profile().setLargeImage(QString::fromStdString(replaceMediaServerPort(profile().getLargeImage().toStdString(), port)));
}

void Service::onLoggedInUserNameChange() {
  // The event carries no data; a subscriber reads the new name from the profile itself.
  BRIDGE_SLOT { m_events->emitEvent(kLoggedInUserNameChanged, *std::make_shared<Args>()); };
}

void Service::onLoggedInUserImageChange() {
  BRIDGE_SLOT { m_events->emitEvent(kLoggedInUserImageChanged, *std::make_shared<Args>()); };
}

// --- lookup and contact information ---

void Service::resolveENS(const std::string& value, const std::string& uuid, const std::string& reason) {
  auto arg = taskArgFor<LookupContactTaskArg>(this, lookupContactTask, "ensResolved");
  arg.value = value;
  // Comes back unchanged in the answer, like the reason, so that the one who asked can pick its
  // own answer out of the event.
  arg.uuid = uuid;
  arg.reason = reason;
  // Without an app network names are looked up on chain 0, where none resolves;
  // keys still resolve, so a network list that cannot be fetched ends there too.
  std::shared_ptr<network::NetworkItem> network;
  try {
    if (m_networkService) network = m_networkService->resolveAppNetwork();
  } catch (const VeltrixError& error) {
    kLog.error("error resolving the app network", {{"msg", error.what()}});
  }
  arg.chainId = network ? network->chainId() : 0;
  m_threadpool->start(arg);
}

// A text that is no object with the four members is logged and answers nothing.
void Service::ensResolved(const QString& jsonObj) {
  BRIDGE_SLOT {
    auto args = std::make_shared<ResolvedContactArgs>();
    try {
      const Json result = records::treeFromText(jsonObj.toStdString());
      const auto text = [&](const char* key) {
        // at() throws when the member is absent, which ends in the log line below without an
        // event. A member that is present but not text, such as 5, is read as empty.
        const Json& member = result.at(key);
        return member.is_string() ? member.get<std::string>() : std::string();
      };
      args->pubkey = text("id");
      args->address = text("address");
      args->uuid = text("uuid");
      args->reason = text("reason");
    } catch (const std::exception& error) {
      kLog.error("error resolving ENS ", {{"msg", std::string(error.what())}});
      return;
    }
    emitShared(*m_events, kEnsResolved, args);
  };
}

void Service::requestContactInfo(const std::string& publicKey) {
  auto arg = taskArgFor<AsyncRequestContactInfoTaskArg>(this, requestContactInfoTask, "asyncContactInfoLoaded");
  arg.pubkey = publicKey;
  m_threadpool->start(arg);
  // Counted under the full key, so requests made with the compressed and the full form share one
  // entry and noteChangedContact, which is given a contact's id, finds it. As in init(), the count
  // rises only after the start has succeeded.
  ++m_contactInfoRequests[fullKeyOf(publicKey)].underWay;
}

// To be called whenever the user or a signal changes a contact. It marks the info requests under
// way for that contact and, through the second call, any read of all contacts that has not
// answered yet.
void Service::noteChangedContact(const std::string& id, ContactChange change) {
  if (auto requests = m_contactInfoRequests.find(id); requests != m_contactInfoRequests.end())
    requests->second.changedMeanwhile = true;
  noteChangedDuringContactsReads(id, change);
}

// Separate from noteChangedContact so that a contact info answer can protect its record from an
// older read without counting as a change made by the user or a signal.
void Service::noteChangedDuringContactsReads(const std::string& id, ContactChange change) {
  // A new entry starts without flags and further changes are added to it: a trust mark followed by
  // a nickname leaves both bits set.
  if (m_contactsReadsUnanswered > 0) m_changedDuringContactsReads[id] |= change;
}

// Closes one request and tells whether the contact changed while it was under way. With two
// requests open, the first answer lowers the count to 1 and leaves the mark for the second, whose
// answer removes the entry.
bool Service::finishContactInfoRequest(const std::string& publicKey) {
  const auto requests = m_contactInfoRequests.find(fullKeyOf(publicKey));
  if (requests == m_contactInfoRequests.end()) return false;
  // Read before the erase, which ends the life of the entry.
  const bool changed = requests->second.changedMeanwhile;
  if (--requests->second.underWay <= 0) m_contactInfoRequests.erase(requests);
  return changed;
}

// Any failure (a text that is no JSON, a missing response, a failing handler) is logged
// and ends the answer; a contact already stored stays stored.
void Service::asyncContactInfoLoaded(const QString& pubkeyAndRpcResponse) {
  BRIDGE_SLOT {
    try {
      const Json result = records::treeFromText(pubkeyAndRpcResponse.toStdString());
      auto args = std::make_shared<ContactInfoRequestArgs>();
      if (auto key = result.find("publicKey"); key != result.end() && key->is_string()) args->publicKey = *key;
      // Done before the error is looked at, so a failed request is closed too and its entry does
      // not linger.
      const bool changedMeanwhile = finishContactInfoRequest(args->publicKey);
      const auto error = result.find("error");
      const std::string errorText = error != result.end() && error->is_string() ? error->get<std::string>() : "";
      if (!errorText.empty()) {
        kLog.error("error requesting contact info", {{"msg", errorText}, {"publicKey", args->publicKey}});
        // The finished event is sent for a failed request as well, without ok being set, so that a
        // waiting view can stop waiting. The cache stays unchanged.
        emitShared(*m_events, kContactInfoRequestFinished, args);
        return;
      }
      ContactsDto dto = toContactsDto(result.at("response").at("result"));
      // The nickname is the user's own and changes here only through setContactLocalNickname
      // and the backend's signals; an answer that was under way while the user set one carries
      // the nickname of before, so the cached one stays. The same holds for the rest of the
      // relation (blocked, added, removed, hasAddedUs, the request's state, the trust mark)
      // once the user or a signal (the person accepting or removing the user) changed it
      // while the answer was under way: the answer brings the person's news (names, images,
      // bio) but does not undo what happened meanwhile.
      if (auto cached = m_contacts.find(dto.id); cached != m_contacts.end()) {
        dto.localNickname = cached->second.dto.localNickname;
        if (changedMeanwhile) keepUsersPart(dto, cached->second.dto);
      }
      updateContact(dto);
      // Only the reads of all contacts are told. noteChangedContact would also mark another info
      // request for this person, whose answer would then needlessly keep the older relation.
      noteChangedDuringContactsReads(dto.id, kWholeRecord);
      args->ok = true;
      emitShared(*m_events, kContactInfoRequestFinished, args);
    } catch (const std::exception& error) {
      kLog.error("error in contact info loaded", {{"msg", std::string(error.what())}});
    }
  };
}

// --- profile showcases ---

void Service::requestProfileShowcaseForContact(const std::string& contactId, bool validate) {
  auto arg = taskArgFor<AsyncGetProfileShowcaseForContactTaskArg>(this, getProfileShowcaseForContactTask, "asyncProfileShowcaseForContactLoaded");
  arg.pubkey = contactId;
  // Comes back in the answer as "validated", by which a subscriber can tell a checked request from
  // an unchecked one.
  arg.validate = validate;
  m_threadpool->start(arg);
}

void Service::fetchProfileShowcaseAccountsByAddress(const std::string& address) {
  auto arg = taskArgFor<FetchProfileShowcaseAccountsTaskArg>(this, fetchProfileShowcaseAccountsTask, "onProfileShowcaseAccountsByAddressFetched");
  arg.address = address;
  m_threadpool->start(arg);
}

void Service::asyncProfileShowcaseForContactLoaded(const QString& rpcResponse) {
  BRIDGE_SLOT {
    std::string publicKey;
    std::shared_ptr<ProfileShowcaseForContactArgs> args;
    try {
      const Json result = records::treeFromText(rpcResponse.toStdString());
      // Taken before the error is examined, so that the failure event can name the contact. If the
      // text does not parse at all, the key stays empty.
      if (auto key = result.find("publicKey"); key != result.end() && key->is_string()) publicKey = *key;
      // An error reported by the task is thrown, so that it meets parse errors in one handler and
      // produces the same failure event.
      if (auto error = result.find("error"); error != result.end() && error->is_string() && !error->get<std::string>().empty())
        throw VeltrixError(error->get<std::string>());
      args = std::make_shared<ProfileShowcaseForContactArgs>();
      args->profileShowcase = toProfileShowcaseDto(result.at("response").at("result"));
      const Json& validated = result.at("validated");
      args->validated = validated.is_boolean() && validated.get<bool>();
      // A handler that fails is this answer's failure too, logged as one.
      emitShared(*m_events, kContactProfileShowcaseLoaded, args);
    } catch (const std::exception& error) {
      kLog.error("Error requesting profile showcase for a contact", {{"msg", error.what()}});
      // Whoever waits for this showcase learns that it will not come.
      auto failed = std::make_shared<ProfileShowcaseContactIdArgs>();
      failed->contactId = publicKey;
      emitShared(*m_events, kContactProfileShowcaseLoadFailed, failed);
    }
  };
}

// The event goes out whatever happens: with the accounts on success, and with an empty or shorter
// list after a failure. The showcase object is made up front, so subscribers do not meet a null
// pointer.
void Service::onProfileShowcaseAccountsByAddressFetched(const QString& rpcResponse) {
  BRIDGE_SLOT {
    auto args = std::make_shared<ProfileShowcaseForContactArgs>();
    args->profileShowcase = std::make_shared<ProfileShowcaseDto>();
    try {
      const Json result = records::treeFromText(rpcResponse.toStdString());
      // Checked before the response, which is empty text and no array when the task failed; the
      // log then shows the real cause and not "invalid response".
      if (auto error = result.find("error"); error != result.end() && error->is_string() && !error->get<std::string>().empty())
        throw VeltrixError(error->get<std::string>());
      const Json& response = result.at("response");
      if (!response.is_array()) throw VeltrixError("invalid response");
      // Appended one by one, so if an element cannot be read, the accounts before it still reach
      // the subscribers.
      for (const auto& element : response) args->profileShowcase->accounts.push_back(toProfileShowcaseAccount(element));
    } catch (const std::exception& error) {
      kLog.error("onProfileShowcaseAccountsByAddressFetched", {{"msg", error.what()}});
    }
    emitShared(*m_events, kProfileShowcaseAccountsByAddressFetched, args);
  };
}

}  // namespace contacts
