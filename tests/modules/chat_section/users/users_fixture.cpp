/*
 * Sets up members list tests in which real contacts and chat services run over a scripted backend,
 * while the test supplies the community and the event facts. The backend is reset before it is
 * scripted, and the services are then built in order of need: contacts, chat, then the pair
 * wrapped for the module. Keys made of one repeated digit tie the parts together, as the same
 * digit shows in aliases, stored member lists and the row-order string. Teardown runs pending
 * events while the services still exist, then stops the services and the pool.
 */
#include "users_fixture.h"

#include <nlohmann/json.hpp>

#include "platform/backend/fake/fake_backend.h"
#include "records/messages/chat_dto.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"

namespace users_test {

using Json = nlohmann::ordered_json;

// The digit first stands at index 4, right after "0x04", and the whole key has 132 characters. The
// alias script and digitsOf both read index 4, so a change of prefix must be made there too.
std::string key(char digit) { return "0x04" + std::string(128, digit); }
QString qkey(char digit) { return QString::fromStdString(key(digit)); }

users::ContactDetails TestServices::getContactDetails(const std::string& publicKey) {
  // Counted before the live reader answers, so a test can tell how many look-ups an event caused.
  ++contactLookups;
  return LiveUsersServices::getContactDetails(publicKey);
}

users::CommunityMembersFacts TestServices::getCommunityById(const std::string& communityId) const {
  return communityId == community.id ? community : users::CommunityMembersFacts{};
}

std::optional<std::string> TestServices::trustEventKey(const Args& args) const {
  if (const auto* trust = dynamic_cast<const TrustArgs*>(&args)) return trust->publicKey;
  return std::nullopt;
}

std::optional<users::ChatMemberUpdatedFacts> TestServices::chatMemberUpdated(const Args& args) const {
  if (const auto* update = dynamic_cast<const MemberUpdatedArgs*>(&args)) return update->facts;
  return std::nullopt;
}

void UsersModuleTest::SetUp() {
  fake_backend::reset();
  global::getUserProfile()->setFixedData("Self", "0xuid", qkey('a'), false, false);
  global::getUserProfile()->setCurrentUserStatus(1);
  scriptBackend();
  contactsService = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  services = std::make_shared<TestServices>(contactsService, chatService, nullptr);
}

void UsersModuleTest::scriptBackend() {
  // Each key's generated identity names its digit.
  fake_backend::onExport("GenerateAlias", [](const std::vector<std::string>& args) -> fake_backend::Reply {
    // For key('b') this answers "Alias b".
    return "Alias " + args.at(0).substr(4, 1);
  });
  fake_backend::scriptExport("EmojiHash", std::string(R"({"jsonrpc":"2.0","result":["x"]})"));
  fake_backend::scriptExport("ColorID", std::string(R"({"jsonrpc":"2.0","result":3})"));
  fake_backend::scriptExport("MultiformatSerializePublicKey", std::string("zQ3shKey"));
  fake_backend::script("chat_addMembers", "{}");
  fake_backend::script("chat_removeMember", "{}");
}

void UsersModuleTest::TearDown() {
  runEventsFor(1);  // views deleted later go now
  chatService->destroy();
  contactsService->destroy();
  pool->shutdown();
  fake_backend::reset();
}

void UsersModuleTest::storeGroupChat(const std::string& chatId, const std::string& members) {
  Json list = Json::object();
  for (std::size_t i = 0; i < members.size(); ++i) {
    // A digit is joined unless a '-' follows it. With "ab-c", a and c are joined, b is not, and
    // the '-' itself is skipped as an entry.
    const bool joined = i + 1 >= members.size() || members[i + 1] != '-';
    if (members[i] == '-') continue;
    // Role 1 goes to digit 'a', the key SetUp gives the logged-in user; other digits get 0.
    list[key(members[i])] = Json{{"joined", joined}, {"role", members[i] == 'a' ? 1 : 0}};
  }
  chatService->updateOrAddChat(
      records::messages::toChatDto(Json{{"id", chatId}, {"chatType", 3}, {"active", true}, {"members", list}}));
}

std::unique_ptr<users::Module> UsersModuleTest::makeModule(const std::string& sectionId, const std::string& chatId,
                                                           bool belongsToCommunity, bool isUsersListAvailable,
                                                           bool isSectionMemberList) {
  return users::newUsersModule(events, sectionId, chatId, belongsToCommunity, isUsersListAvailable, services,
                               isSectionMemberList);
}

QString UsersModuleTest::digitsOf(const bridge::MemberModel& model) {
  QString digits;
  // A key too short to have index 4 shows as '?', so each row still yields one character.
  for (const QString& k : model.getItemPubKeys()) digits += k.size() > 4 ? k[4] : QChar('?');
  return digits;
}

std::size_t UsersModuleTest::handlersFollowed() const {
  std::size_t count = 0;
  for (const char* name :
       {"contactNicknameChanged", "contactUpdated", "loggedInUserNameChanged", "loggedInUserImageChanged",
        "contactUntrustworthy", "contactTrusted", "removedTrustStatus", "contactsStatusUpdated", "contactAdded",
        "contactRemoved", "contactBlocked", "chatMemberAdded", "chatMembersChanged", "chatMemberRemoved",
        "chatMemberUpdated"})
    count += events->handlerCount(name);
  return count;
}

}  // namespace users_test
