// The member list of one chat, or of a whole community (isSectionMemberList): a
// MemberModel shown through the view, filled at load from the chat, the channel or the
// community, and kept current from contact and chat-member events. A group chat's
// member edit from the interface becomes add and remove requests to the chat service;
// the rows follow when the chat service announces the change.
//
// A community channel that is not token gated keeps no list of its own
// (memberListDisabled): every refresh then leaves the model alone.
#pragma once

#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "modules/chat_section/users/module_interface.h"

class EventEmitter;

namespace bridge {
class MemberItem;
class MemberModel;
}

namespace users {

class Controller;
class UsersServices;
class View;

class Module : public AccessInterface {
 public:
  Module(std::shared_ptr<EventEmitter> events, const std::string& sectionId, const std::string& chatId,
         bool belongsToCommunity, bool isUsersListAvailable, std::shared_ptr<UsersServices> services,
         bool isSectionMemberList);
  ~Module() override;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  void destroy() override;
  void load() override;
  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void contactNicknameChanged(const std::string& publicKey) override;
  void contactsStatusUpdated(const std::vector<StatusUpdateDto>& statusUpdates) override;
  void contactUpdated(const std::string& publicKey) override;
  void userProfileUpdated() override;
  void loggedInUserImageChanged() override;
  void onMembersChanged(const std::vector<ChatMember>& members) override;
  void onChatMembersAdded(const std::vector<std::string>& ids) override;
  void onChatMemberRemoved(const std::string& id) override;
  void onChatMemberUpdated(const std::string& id, MemberRole role, bool joined) override;
  void viewDidLoad() override;
  void addGroupMembers(const std::vector<std::string>& pubKeys) override;
  void removeGroupMembers(const std::vector<std::string>& pubKeys) override;
  void updateMembersList(const std::vector<ChatMember>& membersToReset) override;

  // For tests and the view's owner; null once deleted.
  View* view() const { return m_view; }
  bool memberListDisabled() const { return m_memberListDisabled; }
  bool isSectionMemberList() const { return m_isSectionMemberList; }

 private:
  bridge::MemberModel& model() const;
  std::shared_ptr<bridge::MemberItem> buildMemberItem(const ChatMember& member, bool replace);
  std::vector<std::shared_ptr<bridge::MemberItem>> buildMemberItems(const std::vector<ChatMember>& members,
                                                                    bool replace);
  // The members to list when none were given, or nothing when the list must stay as it
  // is (a channel without a list of its own, or one whose key is missing).
  bool chooseMembers(std::vector<ChatMember>& members);

  View* m_view = nullptr;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  bool m_memberListDisabled = false;
  bool m_isSectionMemberList = false;
};

// A new users module, as the chat content module and a community's chat section build
// them.
std::unique_ptr<Module> newUsersModule(std::shared_ptr<EventEmitter> events, const std::string& sectionId,
                                       const std::string& chatId, bool belongsToCommunity,
                                       bool isUsersListAvailable, std::shared_ptr<UsersServices> services,
                                       bool isSectionMemberList);

}  // namespace users
