// The contacts service: the cache of every user the program knows (contacts,
// senders, members, the user), loaded after login and kept current from backend
// replies and signals; online statuses; contact requests and blocking. Every
// change is announced on the event bus. Its QObject face takes the results of its
// background tasks and the user profile's name and image changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "core/utils/hashed_key.h"
#include "qml_bridge/bridge_object.h"
#include "records/contacts/contact_details.h"
#include "records/messages/chat_dto.h"
#include "records/messages/message_dto.h"
#include "records/signals/payload_dtos.h"

class EventEmitter;
class ThreadPool;
namespace network { class Service; }
namespace settings { class Service; }
namespace records::contacts { struct ContactArgs; struct TrustEventArgs; }
namespace records::rpc { struct RpcResponse; }
namespace signal_records { struct MessageSignal; }

namespace contacts {

using records::contacts::ContactDetails;
using records::contacts::ContactsDto;
using records::contacts::TrustStatus;
using signal_records::StatusUpdateDto;

enum class ContactsGroup : int { AllContacts = 0, MutualContacts = 1, IncomingPendingRequests = 2 };

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // Starts loading the contacts and follows the signals and the user profile.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- cache and queries ---
  ContactDetails getContactDetails(const std::string& id);
  // The cached entry of exactly this key, without a copy; none when the cache has no such
  // key. Valid until the cache changes. A key hashed once serves other tables too.
  const ContactDetails* findCachedContact(const HashedKey& id) const;
  ContactsDto getContactById(const std::string& id);
  // (name, image, largeImage).
  std::tuple<std::string, std::string, std::string> getContactNameAndImage(const std::string& id);
  std::vector<ContactsDto> getContactsByGroup(ContactsGroup group) const;
  // Hands each cached contact of the group, other than the user, to `visit` in place, in
  // the order getContactsByGroup gives them.
  void forEachContact(ContactsGroup group, const std::function<void(const ContactDetails&)>& visit) const;
  void addMembersToContactsCache(const std::vector<records::messages::MemberContactInfo>& members);
  // Folds the contacts of the reply to one of the user's own operations into the cache;
  // a contact info answer under way for one of them then keeps the user's change.
  void parseContactsResponse(const records::rpc::RpcResponse& response);
  void updateContact(const ContactsDto& dto);

  // --- statuses ---
  void contactsStatusUpdated(const std::vector<StatusUpdateDto>& statusUpdates);
  StatusUpdateDto getContactStatus(const std::string& publicKey) const;
  // The text of the latest contact request the person sent: the one "messages.new"
  // brought this session, else the one the backend kept (asked once per person, so a
  // request still waiting after a restart shows its text too); empty when none came.
  std::string getContactRequestText(const std::string& publicKey);
  // The latest contact request the person sent, as the backend keeps it; an empty
  // message when there is none or the call fails (both logged).
  records::messages::MessageDto getLatestContactRequestForContact(const std::string& publicKey);

  // --- lookup and contact information ---
  // Resolves an ENS name, an uncompressed or a compressed key in the background;
  // "ensResolved" answers with the key and address found (empty when none) and the
  // caller's uuid and reason.
  void resolveENS(const std::string& value, const std::string& uuid, const std::string& reason);
  // Asks for a contact's profile; "contactInfoRequestFinished" says whether it came.
  void requestContactInfo(const std::string& publicKey);

  // --- profile showcases (results come as events) ---
  void requestProfileShowcaseForContact(const std::string& contactId, bool validate);
  void fetchProfileShowcaseAccountsByAddress(const std::string& address);

  // --- requests and blocking ---
  // Errors are logged; false after one (effects of the steps before it stay). The key
  // goes to the backend as given.
  bool sendContactRequest(const std::string& publicKey, const std::string& message);
  bool acceptContactRequest(const std::string& publicKey, const std::string& contactRequestId);
  bool dismissContactRequest(const std::string& publicKey, const std::string& contactRequestId);
  // Errors reach the caller; a text that is not a public key raises ValueError
  // before any backend call.
  void blockContact(const std::string& publicKey);
  void unblockContact(const std::string& publicKey);
  // Takes back the user's request, or removes the contact. Errors reach the caller.
  void retractContactRequest(const std::string& publicKey);
  // Stores the nickname and announces it under the contact's full key (a compressed key
  // is turned into it). Errors reach the caller; a failed call changes no cache entry.
  void setContactLocalNickname(const std::string& publicKey, const std::string& nickname);

  // --- trust marks ---
  // The key goes to the backend as given, and the cached contact is found by it exactly:
  // a compressed key marks none and announces nothing. Errors reach the caller of the
  // two marks.
  void markAsTrusted(const std::string& publicKey);
  void markAsUntrustworthy(const std::string& publicKey);
  // Errors are logged; false after one.
  bool removeTrustStatus(const std::string& publicKey);

  // --- links to a user's profile ---
  // The link, or the empty text when the backend gives none (a failure is logged).
  std::string shareUserUrlWithData(const std::string& pubkey);
  std::string shareUserUrlWithChatKey(const std::string& pubkey);
  std::string shareUserUrlWithENS(const std::string& pubkey);

 public slots:
  void fetchContactsDone(const QString& response);
  void onLoggedInUserNameChange();
  void onLoggedInUserImageChange();
  void ensResolved(const QString& jsonObj);
  void asyncContactInfoLoaded(const QString& pubkeyAndRpcResponse);
  void asyncProfileShowcaseForContactLoaded(const QString& rpcResponse);
  void onProfileShowcaseAccountsByAddressFetched(const QString& rpcResponse);

 private:
  void saveContact(const ContactDetails& details);
  std::string aliasForPublicKey(const std::string& publicKey) const;
  ContactDetails buildContactDetails(const ContactsDto& dto, bool isCurrentUser) const;
  ContactsDto mergeCachedIdentity(const ContactsDto& dto) const;
  ContactDetails ownDetails(const std::string& key) const;
  void onMessagesNew(const signal_records::MessageSignal& signal);
  void onMediaServerStarted(std::int64_t port);
  void requestAnswered(const records::rpc::RpcResponse& reply, const std::string& publicKey, bool append);
  // Accepts or dismisses the request of that id, or the person's latest one for none.
  bool answerContactRequest(const std::string& publicKey, const std::string& contactRequestId,
                            const char* latestMethod, const char* byIdMethod, bool append, const char* failure);
  void appendChatMessages(const records::rpc::RpcResponse& reply, const std::string& publicKey);
  void relayNotifications(const records::rpc::RpcResponse& reply);
  void blockOrUnblock(const std::string& publicKey, const char* method, Event<records::contacts::ContactArgs> event);
  // The full key of a contact, a compressed key turned into it; ValueError for a text
  // that is no key.
  std::string contactIdOf(const std::string& publicKey);
  void mark(const std::string& publicKey, const char* method, TrustStatus status,
            Event<records::contacts::TrustEventArgs> event);
  // Sets the cached contact's mark; false when the cache has no such contact.
  bool setTrustStatus(const std::string& id, TrustStatus status);
  std::string shareUserUrl(const char* method, const std::string& pubkey, const char* failure);
  // What of a contact changed in the cache, as bits: a whole record (a signal's, the reply
  // to one of the user's operations, a contact info answer), the user's trust mark, the
  // user's nickname.
  using ContactChange = std::uint8_t;
  static constexpr ContactChange kWholeRecord = 1, kTrustMark = 2, kNickname = 4;
  // The cached contact of that key changed (a signal's record, a block, a request, a
  // removal, a trust mark, the nickname): a contact info answer under way for it was
  // written before, and so was a read of every contact under way.
  void noteChangedContact(const std::string& id, ContactChange change);
  // The change counts only against the reads of every contact under way.
  void noteChangedDuringContactsReads(const std::string& id, ContactChange change);
  // Closes one contact info request for the key; whether the contact changed (by the user
  // or a signal) while it was under way.
  bool finishContactInfoRequest(const std::string& publicKey);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<settings::Service> m_settingsService;
  // Hashed as std::hash hashes the key (the same buckets and order), and found by a key
  // hashed beforehand.
  std::unordered_map<std::string, ContactDetails, KeyHash, KeyEqual> m_contacts;
  std::unordered_map<std::string, StatusUpdateDto> m_contactsStatus;
  // By sender: the text and clock of their latest contact request.
  struct ContactRequestText {
    std::string text;
    std::int64_t clock = 0;
  };
  std::unordered_map<std::string, ContactRequestText> m_contactRequestTexts;
  // By the contact's full key: the contact info requests under way, and whether the user
  // or a signal changed the contact since the oldest of them started. An answer carries
  // only the key and answers come in any order, so after such a change each answer still
  // under way counts as written before it; the entry goes when the last answer is in.
  struct ContactInfoRequests {
    int underWay = 0;
    bool changedMeanwhile = false;
  };
  std::unordered_map<std::string, ContactInfoRequests> m_contactInfoRequests;
  // While reads of every contact are unanswered, what changed in the cache since, by the
  // contact's key. A read's answer keeps those changes, until every read asked before
  // them has answered.
  int m_contactsReadsUnanswered = 0;
  std::unordered_map<std::string, ContactChange> m_changedDuringContactsReads;
  EventSubscriptions m_subscriptions;
};

}  // namespace contacts
