// The main module's controller: subscribes the window's handlers of the services'
// and the backend's events on the event bus (each hands its payload to one method
// of the main module) and runs the service operations the main module asks for.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "modules/main_module/services.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/contacts/contacts_dto.h"

class EventEmitter;
class EventSubscriptions;

namespace main_module {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events, Services services);
  ~Controller();

  // Subscribes the handlers once; without an event bus there is nothing to follow.
  void init();
  // Drops the subscriptions (the module's teardown).
  void release();

  // Starts the background load of the revealed accounts of a community's members; they
  // arrive as "communityMembersRevealedAccountsLoaded".
  void requestRevealedAccountsForAllMembers(const QString& communityId);
  // Starts the background load of a community's token details, which arrive as
  // "communityTokens-communityTokenDetailsLoaded" (or their failure); false when none
  // was started.
  bool requestCommunityTokensDetails(const QString& communityId);
  // Looks into a community without joining it; the outcome arrives as events.
  void spectateCommunity(const QString& communityId);
  // Emits makeSectionChatActive with the three ids.
  void switchTo(const QString& sectionId, const QString& chatId, const QString& messageId);
  // The contact record the contacts service gives for a key; an empty one without
  // the service.
  records::contacts::ContactsDto getContact(const QString& publicKey) const;
  // The user's status, sent to the backend and to the contacts; a status outside
  // 0..4 is 0. After a failure "send-status-updates?" is saved back to what it was.
  void setCurrentUserStatus(qlonglong status);
  // The backend's import of community history archives, slowed down while the window
  // has the focus and sped up while it has not; failures are logged.
  void slowdownArchivesImport();
  void speedupArchivesImport();

 private:
  void subscribe();
  void subscribeCommunityTokens();
  // The token's supply, remaining supply and destroyed amount as the service has them.
  void refreshTokenSupply(const community_tokens::CommunityTokenDto& token);

  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  Services m_services;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace main_module
