// A members list on the real event bus, with the real chat and contacts services over
// the fake backend; the community look-up and the event records no service of this
// build keeps yet come from the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/users/module.h"
#include "modules/chat_section/users/users_services.h"
#include "qml_bridge/member_model.h"
#include "records/chat/chat_event_args.h"

namespace chat {
class Service;
}
namespace contacts {
class Service;
}

namespace users_test {

// A chat key made of one repeated hexadecimal digit.
std::string key(char digit);
QString qkey(char digit);

// contactUntrustworthy, contactTrusted, removedTrustStatus as the test emits them.
struct TrustArgs : Args {
  std::string publicKey;
};
// chatMemberUpdated as the test emits it: the event's record, with the facts the
// test's services read from it.
struct MemberUpdatedArgs : records::chat::ChatMemberUpdatedArgs {
  users::ChatMemberUpdatedFacts facts;
};

class TestServices : public users::LiveUsersServices {
 public:
  using LiveUsersServices::LiveUsersServices;
  users::ContactDetails getContactDetails(const std::string& publicKey) override;
  users::CommunityMembersFacts getCommunityById(const std::string& communityId) const override;
  std::optional<std::string> trustEventKey(const Args& args) const override;
  std::optional<users::ChatMemberUpdatedFacts> chatMemberUpdated(const Args& args) const override;

  users::CommunityMembersFacts community;
  int contactLookups = 0;
};

class UsersModuleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The identity exports and the group member calls answer.
  void scriptBackend();
  // Stores a group chat (type 3) whose members are given as "<digit>" (joined) or
  // "<digit>-" (not joined).
  void storeGroupChat(const std::string& chatId, const std::string& members);
  std::unique_ptr<users::Module> makeModule(const std::string& sectionId, const std::string& chatId,
                                            bool belongsToCommunity, bool isUsersListAvailable,
                                            bool isSectionMemberList = false);
  // The model's keys in row order, each as the digit it is made of.
  static QString digitsOf(const bridge::MemberModel& model);
  // The number of handlers of the fifteen followed events.
  std::size_t handlersFollowed() const;

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> contactsService;
  std::shared_ptr<chat::Service> chatService;
  std::shared_ptr<TestServices> services;
};

}  // namespace users_test
