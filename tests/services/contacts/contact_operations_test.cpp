// The contacts service's operations on one person through the fake backend: the exact
// request of each, the order of the events they announce, how each one fails (logged
// and answered false, or raised to the caller with nothing changed), and what a read
// answered after them keeps of them and of the signals that came meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "records/contacts/contact_event_args.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/services/contacts/contacts_fixture.h"
#include "tests/support/gate.h"
#include "tests/support/held_reply.h"

namespace {

using namespace records::contacts;
using contacts_test::ContactsServiceTest;
using contacts_test::contactJson;
using contacts_test::Json;
using contacts_test::kEcho;
using contacts_test::kNova;

// Nova's chat key as people share it; the fake turns it into her full key.
const std::string kNovaCompressed = "zQ3sh" + std::string(44, 'N');

Json paramsOf(const std::string& method, std::size_t index = 0) {
  return Json::parse(fake_backend::requests(method).at(index))["params"];
}

class ContactOperations : public ContactsServiceTest {
 protected:
  void SetUp() override {
    ContactsServiceTest::SetUp();
    fake_backend::scriptExport("MultiformatDeserializePublicKey", "fe701" + kNova.substr(2));
  }
  // The backend's "messages.new" with one contact record (a JSON text; none when empty)
  // and these statuses.
  void signalContact(const std::string& record, const std::vector<signal_records::StatusUpdateDto>& statuses = {}) {
    signal_records::MessageSignal signal;
    if (!record.empty()) signal.contacts.push_back(toContactsDto(Json::parse(record)));
    signal.statusUpdates = statuses;
    events->emitEvent(signal_records::kMessagesNewSignal, signal);
  }
  // Every event name the service emits from now on, in order.
  void record(std::initializer_list<const char*> names) {
    for (const char* name : names) events->on(name, [this, name](const Args&) { m_seen.emplace_back(name); });
  }
  std::vector<std::string> m_seen;
};

TEST_F(ContactOperations, EachOperationSendsItsExactRequest) {
  for (const char* method : {"zephelext_sendContactRequest", "zephelext_retractContactRequest",
                             "zephelext_setContactLocalNickname", "zephelext_markAsTrusted",
                             "zephelext_markAsUntrustworthy", "zephelext_removeTrustStatus"})
    fake_backend::script(method, "null");
  for (const char* method : {"sharedurls_shareUserURLWithData", "sharedurls_shareUserURLWithChatKey",
                             "sharedurls_shareUserURLWithENS"})
    fake_backend::script(method, R"("https://veltrix.invalid/u/x#zQ3")");
  const struct {
    const char* method;
    std::function<void()> run;
    std::string params;
  } cases[] = {
      {"zephelext_sendContactRequest", [&] { EXPECT_TRUE(service->sendContactRequest(kNova, "Hi <b>there</b>")); },
       R"([{"id":")" + kNova + R"(","message":"Hi <b>there</b>"}])"},
      {"zephelext_retractContactRequest", [&] { service->retractContactRequest(kNova); },
       R"([{"id":")" + kNova + R"("}])"},
      {"zephelext_setContactLocalNickname", [&] { service->setContactLocalNickname(kNova, "N"); },
       R"([{"id":")" + kNova + R"(","nickname":"N"}])"},
      {"zephelext_markAsTrusted", [&] { service->markAsTrusted(kNova); }, "[\"" + kNova + "\"]"},
      {"zephelext_markAsUntrustworthy", [&] { service->markAsUntrustworthy(kNova); }, "[\"" + kNova + "\"]"},
      {"zephelext_removeTrustStatus", [&] { EXPECT_TRUE(service->removeTrustStatus(kNova)); }, "[\"" + kNova + "\"]"},
      {"sharedurls_shareUserURLWithData",
       [&] { EXPECT_EQ(service->shareUserUrlWithData(kNova), "https://veltrix.invalid/u/x#zQ3"); },
       "[\"" + kNova + "\"]"},
      {"sharedurls_shareUserURLWithChatKey", [&] { service->shareUserUrlWithChatKey(kNova); }, "[\"" + kNova + "\"]"},
      {"sharedurls_shareUserURLWithENS", [&] { service->shareUserUrlWithENS(kNova); }, "[\"" + kNova + "\"]"},
  };
  for (const auto& c : cases) {
    c.run();
    ASSERT_EQ(fake_backend::requests(c.method).size(), 1u) << c.method;
    EXPECT_EQ(paramsOf(c.method).dump(), c.params) << c.method;
  }
}

// Sending applies the reply's contacts before it hands the chat its messages; taking a
// request back hands over the messages first. A reply without messages still appends,
// with none.
TEST_F(ContactOperations, SendingAndRetractingAnnounceInTheirOwnOrder) {
  fake_backend::script("zephelext_sendContactRequest",
                       R"({"contacts":[)" + contactJson(kNova, R"("added":true,"contactRequestState":2)") +
                           R"(],"messages":[{"id":"0xm","contentType":11}],"activityCenterNotifications":[]})");
  fake_backend::script("zephelext_retractContactRequest", R"({"contacts":[)" + contactJson(kNova, "") + "]}");
  record({"contactAdded", "contactUpdated", "appendChatMessages"});
  std::vector<Json> appended;
  events->on(kAppendChatMessages, [&](const Args& args) { appended.push_back(argsAs<AppendChatMessagesArgs>(args).messages); });

  EXPECT_TRUE(service->sendContactRequest(kNova, "hello"));
  EXPECT_EQ(m_seen, (std::vector<std::string>{"contactAdded", "appendChatMessages"}));
  EXPECT_EQ(service->getContactDetails(kNova).dto.contactRequestState, 2);
  m_seen.clear();
  service->retractContactRequest(kNova);
  EXPECT_EQ(m_seen, (std::vector<std::string>{"appendChatMessages", "contactAdded"}));
  ASSERT_EQ(appended.size(), 2u);
  EXPECT_EQ(appended[0].dump(), R"([{"id":"0xm","contentType":11}])");
  EXPECT_TRUE(appended[1].is_null());
  EXPECT_FALSE(service->getContactDetails(kNova).dto.added);
}

// A compressed chat key: the nickname acts on the contact's full key, while a request
// and the trust marks send the key as given, and the marks find no cached contact by it.
TEST_F(ContactOperations, OnlyTheNicknameTurnsACompressedKeyIntoTheFullKey) {
  load("[" + contactJson(kNova, R"("displayName":"Nova","added":true,"hasAddedUs":true)") + "]");
  for (const char* method : {"zephelext_sendContactRequest", "zephelext_setContactLocalNickname",
                             "zephelext_markAsTrusted", "zephelext_markAsUntrustworthy", "zephelext_removeTrustStatus"})
    fake_backend::script(method, "null");
  std::vector<std::pair<std::string, TrustStatus>> marks;
  for (const auto event : {kContactTrusted, kContactUntrustworthy, kRemovedTrustStatus})
    events->on(event, [&](const Args& args) {
      const auto& trust = argsAs<TrustEventArgs>(args);
      marks.emplace_back(trust.publicKey, trust.trustStatus);
    });
  std::vector<std::string> renamed;
  events->on(kContactNicknameChanged, [&](const Args& args) { renamed.push_back(argsAs<ContactArgs>(args).contactId); });

  EXPECT_TRUE(service->sendContactRequest(kNovaCompressed, ""));
  EXPECT_EQ(paramsOf("zephelext_sendContactRequest")[0]["id"], kNovaCompressed);
  service->setContactLocalNickname(kNovaCompressed, "N");
  EXPECT_EQ(paramsOf("zephelext_setContactLocalNickname")[0]["id"], kNova);
  EXPECT_EQ(renamed, std::vector<std::string>{kNova});
  EXPECT_EQ(service->getContactDetails(kNova).defaultDisplayName, "N");

  service->markAsUntrustworthy(kNovaCompressed);
  EXPECT_EQ(paramsOf("zephelext_markAsUntrustworthy"), Json::array({kNovaCompressed}));
  service->markAsTrusted(kNovaCompressed);
  EXPECT_EQ(paramsOf("zephelext_markAsTrusted"), Json::array({kNovaCompressed}));
  EXPECT_TRUE(service->removeTrustStatus(kNovaCompressed));
  EXPECT_EQ(paramsOf("zephelext_removeTrustStatus"), Json::array({kNovaCompressed}));
  EXPECT_EQ(service->getContactDetails(kNova).dto.trustStatus, TrustStatus::Unknown);
  EXPECT_TRUE(marks.empty());
  // Under the full key the marks land, each announced with its status.
  service->markAsUntrustworthy(kNova);
  EXPECT_EQ(service->getContactDetails(kNova).dto.trustStatus, TrustStatus::Untrustworthy);
  service->markAsTrusted(kNova);
  EXPECT_TRUE(service->removeTrustStatus(kNova));
  EXPECT_EQ(marks, (std::vector<std::pair<std::string, TrustStatus>>{{kNova, TrustStatus::Untrustworthy},
                                                                     {kNova, TrustStatus::Trusted},
                                                                     {kNova, TrustStatus::Unknown}}));
  // The nickname stays through the marks, and an empty one clears it.
  EXPECT_EQ(service->getContactDetails(kNova).dto.localNickname, "N");
  service->setContactLocalNickname(kNova, "");
  EXPECT_EQ(service->getContactDetails(kNova).defaultDisplayName, "Nova");
}

// A contact info answer that was under way while the user set a nickname brings the
// contact's other news, but the nickname the user set meanwhile stays.
TEST_F(ContactOperations, AContactInfoAnswerKeepsTheNicknameSetMeanwhile) {
  load("[" + contactJson(kNova, R"("displayName":"Nova","added":true,"hasAddedUs":true)") + "]");
  fake_backend::script("zephelext_setContactLocalNickname", "null");
  service->setContactLocalNickname(kNova, "Pal");
  service->asyncContactInfoLoaded(QString::fromStdString(
      Json{{"publicKey", kNova},
           {"response", {{"jsonrpc", "2.0"}, {"result", Json::parse(contactJson(kNova, R"("displayName":"Nova Two","added":true)"))}, {"id", 1}}},
           {"error", ""}}
          .dump()));
  const auto details = service->getContactDetails(kNova);
  EXPECT_EQ(details.dto.localNickname, "Pal");
  EXPECT_EQ(details.defaultDisplayName, "Pal");
  EXPECT_EQ(details.optionalName, "Nova Two");
}

// The contact's relation to the user as one line: what the user's own operations change.
std::string relationOf(const ContactsDto& c) {
  return "added=" + std::to_string(c.added) + " blocked=" + std::to_string(c.blocked) +
         " removed=" + std::to_string(c.removed) + " hasAddedUs=" + std::to_string(c.hasAddedUs) +
         " trust=" + std::to_string(static_cast<int>(c.trustStatus)) +
         " request=" + std::to_string(c.contactRequestState) + " nickname=" + c.localNickname;
}

std::string contactInfoAnswer(const Json& request, const Json& record) {
  return Json{{"jsonrpc", "2.0"}, {"id", request.at("id")}, {"result", record}}.dump();
}

// A record of one person: the display name and the relation's members.
std::string personJson(const std::string& id, const std::string& displayName, const std::string& relation) {
  return contactJson(id, R"("displayName":")" + displayName + '"' + (relation.empty() ? "" : "," + relation));
}

// Opens the gates it holds when the test ends, also after a failed assertion, so that no
// worker stays held at the backend.
struct Gates {
  std::vector<std::shared_ptr<Gate>> held;
  std::shared_ptr<Gate> add() { return held.emplace_back(std::make_shared<Gate>()); }
  ~Gates() {
    for (const auto& gate : held) gate->release();
  }
};

// The user opens a person's profile, which asks the network for their record, and while
// that answer is under way blocks them, answers their request, removes them or marks them,
// or the backend's signal tells that the person accepted or removed the user. The answer,
// which the backend wrote before that, brings the person's news (here the display name)
// but leaves the change standing: in the cache and in what a handler of the answer's
// event reads. An answer to a request started after the change, or with no change
// meanwhile, is taken whole.
TEST_F(ContactOperations, AContactInfoAnswerUnderWayKeepsTheUsersChangesMeanwhile) {
  const auto keyOf = [](char digit) { return "0x04" + std::string(128, digit); };
  const struct {
    const char* label;
    char digit;
    std::string before;  // the relation loaded, and the one the backend's answer carries
    std::string answer;
    const char* method;
    std::string reply;  // the relation of the operation's reply; none: a reply without contacts
    std::function<void(const std::string&)> act;
    bool actFirst;
    std::string expected;
  } cases[] = {
      {"blocking", '1', "", "", "zephelext_blockContact", R"("blocked":true)",
       [&](const std::string& k) { service->blockContact(k); }, false,
       "added=0 blocked=1 removed=0 hasAddedUs=0 trust=0 request=0 nickname="},
      {"unblocking", '2', R"("blocked":true)", R"("blocked":true)", "zephelext_unblockContact", R"("blocked":false)",
       [&](const std::string& k) { service->unblockContact(k); }, false,
       "added=0 blocked=0 removed=0 hasAddedUs=0 trust=0 request=0 nickname="},
      {"sending a request", '3', "", "", "zephelext_sendContactRequest", R"("added":true,"contactRequestState":2)",
       [&](const std::string& k) { EXPECT_TRUE(service->sendContactRequest(k, "hi")); }, false,
       "added=1 blocked=0 removed=0 hasAddedUs=0 trust=0 request=2 nickname="},
      {"accepting a request", '4', R"("hasAddedUs":true,"contactRequestState":3)",
       R"("hasAddedUs":true,"contactRequestState":3)", "zephelext_acceptLatestContactRequestForContact",
       R"("added":true,"hasAddedUs":true,"contactRequestState":1)",
       [&](const std::string& k) { EXPECT_TRUE(service->acceptContactRequest(k, "")); }, false,
       "added=1 blocked=0 removed=0 hasAddedUs=1 trust=0 request=1 nickname="},
      {"dismissing a request", '5', R"("hasAddedUs":true,"contactRequestState":3)",
       R"("hasAddedUs":true,"contactRequestState":3)", "zephelext_dismissLatestContactRequestForContact",
       R"("hasAddedUs":true,"contactRequestState":4)",
       [&](const std::string& k) { EXPECT_TRUE(service->dismissContactRequest(k, "")); }, false,
       "added=0 blocked=0 removed=0 hasAddedUs=1 trust=0 request=4 nickname="},
      {"removing a contact", '6', R"("added":true,"hasAddedUs":true,"contactRequestState":1)",
       R"("added":true,"hasAddedUs":true,"contactRequestState":1)", "zephelext_retractContactRequest",
       R"("Removed":true)", [&](const std::string& k) { service->retractContactRequest(k); }, false,
       "added=0 blocked=0 removed=1 hasAddedUs=0 trust=0 request=0 nickname="},
      {"marking trusted", '7', "", "", "zephelext_markAsTrusted", "",
       [&](const std::string& k) { service->markAsTrusted(k); }, false,
       "added=0 blocked=0 removed=0 hasAddedUs=0 trust=1 request=0 nickname="},
      {"marking untrustworthy", '8', R"("trustStatus":1)", R"("trustStatus":1)", "zephelext_markAsUntrustworthy", "",
       [&](const std::string& k) { service->markAsUntrustworthy(k); }, false,
       "added=0 blocked=0 removed=0 hasAddedUs=0 trust=2 request=0 nickname="},
      {"taking the mark back", '9', R"("trustStatus":2)", R"("trustStatus":2)", "zephelext_removeTrustStatus", "",
       [&](const std::string& k) { EXPECT_TRUE(service->removeTrustStatus(k)); }, false,
       "added=0 blocked=0 removed=0 hasAddedUs=0 trust=0 request=0 nickname="},
      {"setting a nickname", 'c', "", "", "zephelext_setContactLocalNickname", "",
       [&](const std::string& k) { service->setContactLocalNickname(k, "Pal"); }, false,
       "added=0 blocked=0 removed=0 hasAddedUs=0 trust=0 request=0 nickname=Pal"},
      // The request starts after the block, so its answer is the newer word: its mark stands.
      {"blocking before the request", 'd', "", R"("blocked":true,"trustStatus":2)", "zephelext_blockContact",
       R"("blocked":true)", [&](const std::string& k) { service->blockContact(k); }, true,
       "added=0 blocked=1 removed=0 hasAddedUs=0 trust=2 request=0 nickname="},
      // Nothing changed meanwhile: the request the person sent comes with the answer.
      {"no change meanwhile", 'f', "", R"("hasAddedUs":true,"contactRequestState":3)", nullptr, "", nullptr, false,
       "added=0 blocked=0 removed=0 hasAddedUs=1 trust=0 request=3 nickname="},
      // The person accepts the user's request, or removes the user, and the backend's
      // signal says so while the answer, written before, still shows the relation of before.
      {"the person accepting by signal", 'e', R"("added":true,"contactRequestState":2)",
       R"("added":true,"contactRequestState":2)", nullptr, "",
       [&](const std::string& k) {
         signalContact(personJson(k, "Before", R"("added":true,"hasAddedUs":true,"contactRequestState":1)"));
       },
       false, "added=1 blocked=0 removed=0 hasAddedUs=1 trust=0 request=1 nickname="},
      {"the person removing the user by signal", 'b', R"("added":true,"hasAddedUs":true,"contactRequestState":1)",
       R"("added":true,"hasAddedUs":true,"contactRequestState":1)", nullptr, "",
       [&](const std::string& k) { signalContact(personJson(k, "Before", R"("added":true,"contactRequestState":1)")); },
       false, "added=1 blocked=0 removed=0 hasAddedUs=0 trust=0 request=1 nickname="},
  };

  std::string loaded;
  // Read by the backend's worker; filled before the first request and not changed after.
  std::map<std::string, Json> answers;
  std::map<std::string, std::shared_ptr<Gate>> gates;
  std::map<std::string, std::shared_ptr<std::atomic<bool>>> asked;
  Gates held;
  for (const auto& c : cases) {
    const std::string key = keyOf(c.digit);
    loaded += (loaded.empty() ? "" : ",") + personJson(key, "Before", c.before);
    answers[key] = Json::parse(personJson(key, "After", c.answer));
    gates[key] = held.add();
    asked[key] = std::make_shared<std::atomic<bool>>(false);
  }
  load("[" + loaded + "]");
  fake_backend::onRpc("zephelext_requestContactInfoFromMailserver", [=](const std::string& text) -> fake_backend::Reply {
    const Json request = Json::parse(text);
    const std::string key = request.at("params").at(0);
    *asked.at(key) = true;
    gates.at(key)->wait();
    return contactInfoAnswer(request, answers.at(key));
  });
  // What a handler of the answer's event finds in the cache, by key.
  std::map<std::string, std::string> seen;
  events->on(kContactInfoRequestFinished, [&](const Args& args) {
    const auto& finished = argsAs<ContactInfoRequestArgs>(args);
    const ContactsDto dto = service->getContactDetails(finished.publicKey).dto;
    seen[finished.publicKey] = std::string(finished.ok ? "ok " : "failed ") + dto.displayName + " " + relationOf(dto);
  });

  for (const auto& c : cases) {
    const std::string key = keyOf(c.digit);
    if (c.method)
      fake_backend::script(c.method, c.reply.empty() ? "null" : R"({"contacts":[)" + personJson(key, "Before", c.reply) + "]}");
    if (c.act && c.actFirst) c.act(key);
    service->requestContactInfo(key);
    ASSERT_TRUE(runEventsUntil([&] { return asked.at(key)->load(); })) << c.label;
    if (c.act && !c.actFirst) c.act(key);
    gates.at(key)->release();
    ASSERT_TRUE(runEventsUntil([&] { return seen.contains(key); })) << c.label;
    EXPECT_EQ(seen.at(key), "ok After " + c.expected) << c.label;
    const ContactsDto cached = service->getContactDetails(key).dto;
    EXPECT_EQ(cached.displayName, "After") << c.label;
    EXPECT_EQ(relationOf(cached), c.expected) << c.label;
  }
}

// Two requests for one person, the user's block between them, the answers in the other
// order: the newer answer first, then the one written before the block. The block stands
// after both; once they are in, a later answer is taken whole again.
TEST_F(ContactOperations, TheOlderOfTwoContactInfoAnswersArrivingLastKeepsTheBlock) {
  load("[" + personJson(kNova, "Nova", "") + "]");
  fake_backend::script("zephelext_blockContact", R"({"contacts":[)" + personJson(kNova, "Nova", R"("blocked":true)") + "]}");
  Gates held;
  // Read by the backend's worker: one gate and one record per request, in the order asked.
  const std::vector<std::shared_ptr<Gate>> gates{held.add(), held.add(), held.add()};
  const std::vector<Json> records{Json::parse(personJson(kNova, "Nova", "")),
                                  Json::parse(personJson(kNova, "Nova", R"("blocked":true)")),
                                  Json::parse(personJson(kNova, "Nova", R"("blocked":true,"trustStatus":2)"))};
  auto asked = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("zephelext_requestContactInfoFromMailserver", [=](const std::string& text) -> fake_backend::Reply {
    const int index = (*asked)++;
    gates.at(index)->wait();
    return contactInfoAnswer(Json::parse(text), records.at(index));
  });
  std::vector<std::string> seen;
  events->on(kContactInfoRequestFinished, [&](const Args& args) {
    seen.push_back(relationOf(service->getContactDetails(argsAs<ContactInfoRequestArgs>(args).publicKey).dto));
  });

  service->requestContactInfo(kNova);
  ASSERT_TRUE(runEventsUntil([&] { return *asked == 1; }));
  service->blockContact(kNova);
  service->requestContactInfo(kNova);
  ASSERT_TRUE(runEventsUntil([&] { return *asked == 2; }));
  const std::string blocked = "added=0 blocked=1 removed=0 hasAddedUs=0 trust=0 request=0 nickname=";
  gates[1]->release();
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 1; }));
  gates[0]->release();
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{blocked, blocked}));
  EXPECT_EQ(relationOf(service->getContactDetails(kNova).dto), blocked);

  gates[2]->release();
  service->requestContactInfo(kNova);
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen[2], "added=0 blocked=1 removed=0 hasAddedUs=0 trust=2 request=0 nickname=");
}

// The read of every contact starts at login and may answer after the first signals and
// the user's first operations. A contact a signal brought meanwhile stays as the signal
// had it; a status that came meanwhile stays; a trust mark or a nickname the user set on
// a person shown before the read was in is made again on the read's record; a person
// only looked up meanwhile, and one nothing touched, are the read's.
TEST_F(ContactOperations, AContactsReadAnsweredLateKeepsWhatChangedMeanwhile) {
  const auto keyOf = [](char digit) { return "0x04" + std::string(128, digit); };
  const std::string mutual = R"("added":true,"hasAddedUs":true,"contactRequestState":1)";
  const std::string asRead = "Read added=1 blocked=0 removed=0 hasAddedUs=1 trust=0 request=1 nickname=";
  const struct {
    const char* label;
    char digit;
    std::function<void(const std::string&)> meanwhile;
    std::string expected;  // the display name and the relation after the read
    std::string status;    // the status type and text after the read
  } cases[] = {
      {"brought by a signal", '1',
       [&](const std::string& k) {
         signalContact(personJson(k, "Signalled", R"("added":true,"contactRequestState":2)"), {{k, 1, 9, "here"}});
       },
       "Signalled added=1 blocked=0 removed=0 hasAddedUs=0 trust=0 request=2 nickname=", "1 here"},
      {"whose status came", '6', [&](const std::string& k) { signalContact("", {{k, 2, 9, "away"}}); }, asRead,
       "2 away"},
      {"marked untrustworthy", '2',
       [&](const std::string& k) {
         service->getContactDetails(k);
         service->markAsUntrustworthy(k);
       },
       "Read added=1 blocked=0 removed=0 hasAddedUs=1 trust=2 request=1 nickname=", "0 "},
      {"given a nickname", '3', [&](const std::string& k) { service->setContactLocalNickname(k, "Pal"); },
       "Read added=1 blocked=0 removed=0 hasAddedUs=1 trust=0 request=1 nickname=Pal", "0 "},
      {"answered by a contact info request", '7',
       [&](const std::string& k) {
         fake_backend::script("zephelext_requestContactInfoFromMailserver", personJson(k, "Answered", mutual));
         bool answered = false;
         events->once(kContactInfoRequestFinished, [&](const Args&) { answered = true; });
         service->requestContactInfo(k);
         ASSERT_TRUE(runEventsUntil([&] { return answered; }));
       },
       "Answered added=1 blocked=0 removed=0 hasAddedUs=1 trust=0 request=1 nickname=", "0 "},
      {"only looked up", '4', [&](const std::string& k) { service->getContactDetails(k); }, asRead, "0 "},
      {"untouched", '5', nullptr, asRead, "0 "},
  };
  Json read = Json::array();
  for (const auto& c : cases) read.push_back(Json::parse(personJson(keyOf(c.digit), "Read", mutual)));
  HeldReply held("zephelext_contacts", read.dump());
  fake_backend::script("zephelext_markAsUntrustworthy", "null");
  fake_backend::script("zephelext_setContactLocalNickname", "null");
  bool loaded = false;
  events->on(kContactsLoaded, [&](const Args&) { loaded = true; });

  service->init();
  ASSERT_TRUE(runEventsUntil([&] { return held.asked->load(); }));
  for (const auto& c : cases)
    if (c.meanwhile) c.meanwhile(keyOf(c.digit));
  held.release();
  ASSERT_TRUE(runEventsUntil([&] { return loaded; }));

  for (const auto& c : cases) {
    const ContactsDto cached = service->getContactDetails(keyOf(c.digit)).dto;
    EXPECT_EQ(cached.displayName + " " + relationOf(cached), c.expected) << c.label;
    const auto status = service->getContactStatus(keyOf(c.digit));
    EXPECT_EQ(std::to_string(status.statusType) + " " + status.text, c.status) << c.label;
  }
}

// The operations whose errors go on to the caller change nothing when their call fails;
// the others log their own line and answer false (the links: the empty text).
TEST_F(ContactOperations, AFailedCallChangesNothingAndIsEitherRaisedOrLogged) {
  load("[" + contactJson(kNova, R"("displayName":"Nova","localNickname":"Old","added":true,"hasAddedUs":true)") + "]");
  fake_backend::onAnyRpc([](const std::string&) -> fake_backend::Reply {
    return std::string(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"refused"}})");
  });
  record({"contactAdded", "contactUpdated", "contactNicknameChanged", "contactTrusted", "contactUntrustworthy",
          "removedTrustStatus", "appendChatMessages", "contactBlocked", "contactUnblocked"});
  EXPECT_THROW(service->setContactLocalNickname(kNova, "N"), VeltrixError);
  EXPECT_THROW(service->retractContactRequest(kNova), VeltrixError);
  EXPECT_THROW(service->markAsTrusted(kNova), VeltrixError);
  EXPECT_THROW(service->markAsUntrustworthy(kNova), VeltrixError);
  EXPECT_THROW(service->blockContact(kNova), VeltrixError);
  const struct {
    std::function<bool()> run;
    const char* logged;
  } logged[] = {
      {[&] { return service->sendContactRequest(kNova, "x"); }, "an error occurred while sending the contact request"},
      {[&] { return service->removeTrustStatus(kNova); }, "error in removeTrustStatus request"},
      {[&] { return !service->shareUserUrlWithData(kNova).empty(); }, "Error getting user url with data"},
      {[&] { return !service->shareUserUrlWithChatKey(kNova).empty(); }, "Error getting user url with chat key"},
      {[&] { return !service->shareUserUrlWithENS(kNova).empty(); }, "Error getting user url with ens name"},
  };
  for (const auto& c : logged) {
    ConsoleCapture console;
    EXPECT_FALSE(c.run()) << c.logged;
    const auto lines = console.linesWith(c.logged);
    ASSERT_EQ(lines.size(), 1u) << console.text();
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(m_seen.empty()) << m_seen.front();
  const ContactsDto nova = service->getContactDetails(kNova).dto;
  EXPECT_EQ(nova.localNickname, "Old");
  EXPECT_EQ(nova.trustStatus, TrustStatus::Unknown);
  EXPECT_TRUE(nova.added);
}

TEST_F(ContactOperations, ALinkThatIsNoTextIsEmptyWithoutALogAndNoKeyIsNoCall) {
  fake_backend::script("sharedurls_shareUserURLWithData", R"({"url":"https://veltrix.invalid"})");
  ConsoleCapture console;
  EXPECT_EQ(service->shareUserUrlWithData(kEcho), "");
  EXPECT_TRUE(console.linesWith("Error getting user url").empty()) << console.text();
  // A text that is no key gives no contact to rename: no nickname reaches the backend.
  const std::size_t before = fake_backend::requests().size();
  EXPECT_THROW(service->setContactLocalNickname("nobody", "N"), ValueError);
  EXPECT_EQ(fake_backend::requests().size(), before);
}

}  // namespace
