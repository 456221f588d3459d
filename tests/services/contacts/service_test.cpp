// The contacts service through the fake backend: loading, the cache's rules, the
// signal handler that never stops a signal, accepted requests and blocking.
#include "services/contacts/service.h"
#include "tests/services/contacts/contacts_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/content_type.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/contacts/contact_event_args.h"
#include "records/signals/message_signals.h"
#include "records/signals/network_signals.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "records/contacts/contact_events.h"
#include "records/signals/signal_events.h"

namespace {

using namespace records::contacts;
using contacts::ContactsGroup;
using contacts_test::ContactsServiceTest;
using contacts_test::contactJson;
using contacts_test::Json;
using contacts_test::kEcho;
using contacts_test::kNova;
using contacts_test::kSelf;

// The three records differ in who added whom. Echo has both sides set, Nova has only added the
// user, and the user's own record is marked added, so each check below would catch a selection
// that looked at one side alone.
TEST_F(ContactsServiceTest, LoadsAndSelectsGroups) {
  load("[" + contactJson(kEcho, R"("displayName":"Echo","added":true,"hasAddedUs":true,"contactRequestState":1)") + "," +
       contactJson(kNova, R"("displayName":"Nova","hasAddedUs":true,"contactRequestState":3)") + "," +
       contactJson(kSelf, R"("added":true)") + "]");
  // Only Echo has both `added` and `hasAddedUs`; Nova lacks the first and the user's own record
  // lacks the second.
  const auto mutual = service->getContactsByGroup(ContactsGroup::MutualContacts);
  ASSERT_EQ(mutual.size(), 1u);
  EXPECT_EQ(mutual[0].displayName, "Echo");
  const auto incoming = service->getContactsByGroup(ContactsGroup::IncomingPendingRequests);
  ASSERT_EQ(incoming.size(), 1u);
  EXPECT_EQ(incoming[0].id, kNova);
  // The group is passed by its number, so this check depends on the order of the enumerators.
  // Three records were loaded and two come back, Echo and Nova.
  EXPECT_EQ(service->getContactsByGroup(static_cast<ContactsGroup>(5)).size(), 2u);  // never the user
  // The user's record is left out of the groups but can still be looked up by key. It is
  // recognised because the fixture's SetUp put the same key in the user profile.
  EXPECT_TRUE(service->getContactDetails(kSelf).isCurrentUser);
  EXPECT_EQ(service->getContactDetails(kEcho).defaultDisplayName, "Echo");
}

// Nothing is loaded here, so each lookup starts from an empty cache. A key has to pass for a
// public key before the backend is asked anything about it or a contact is kept for it.
TEST_F(ContactsServiceTest, KeysThatAreNoPublicKeysGiveEmptyDetailsWithoutACall) {
  // An empty text, one without the 0x prefix, and one with the prefix but far too short. The full
  // keys used here are 0x04 and 128 more digits.
  for (const char* id : {"", "abc", "0x1234"}) {
    EXPECT_TRUE(service->getContactDetails(id).dto.id.empty()) << id;
  }
  EXPECT_TRUE(fake_backend::calls().empty());
  // A new valid key is cached once; its alias failing to come does not fail the lookup.
  fake_backend::scriptExport("GenerateAlias", std::string(R"({"error":"no alias"})"));
  const auto details = service->getContactDetails(kNova);
  EXPECT_EQ(details.dto.id, kNova);
  // The count is taken after the first lookup, however many calls that one needed. The second
  // lookup must add none, so an alias that failed to come is not asked for again on each read.
  const std::size_t calls = fake_backend::calls().size();
  service->getContactDetails(kNova);
  EXPECT_EQ(fake_backend::calls().size(), calls);
}

// A reply may carry thinner records than the cache does. What identifies a person, here the emoji
// hash and the colour, must survive such a record, and the event depends on what the cache held
// before it.
TEST_F(ContactsServiceTest, ReplyContactsKeepTheCachedIdentityAndChooseTheirEvent) {
  load("[" + contactJson(kEcho, R"("added":true,"hasAddedUs":true)") + "]");
  std::vector<std::string> seen;
  // The handlers are added after load(), so that only the reply's events are recorded. Each takes
  // its name by value because the loop variable changes, while `seen` is shared to keep one common
  // order.
  for (const char* name : {"contactAdded", "contactUpdated", "contactRemoved"})
    events->on(name, [&seen, name](const Args&) { seen.emplace_back(name); });
  records::rpc::RpcResponse reply;
  // Traced in order: Echo is cached, which gives contactUpdated; Echo again with "Removed" gives
  // contactRemoved; Nova is not cached, which gives contactAdded. The first record has an empty
  // emoji hash, and none of the three has a colour.
  reply.result = Json::parse(R"({"contacts":[{"id":")" + kEcho + R"(","added":true,"emojiHash":[]},{"id":")" + kEcho +
                             R"(","Removed":true,"displayName":"Gone"},{"id":")" + kNova + R"(","added":true}]})");
  service->parseContactsResponse(reply);
  EXPECT_EQ(seen, (std::vector<std::string>{"contactUpdated", "contactRemoved", "contactAdded"}));
  const ContactsDto echo = service->getContactDetails(kEcho).dto;
  // The cached hash is kept as JSON text, `["x"]` from contactJson(). Neither the empty array of
  // the first record nor the second record's missing member replaced it, and colour 1 outlived two
  // records without one.
  EXPECT_EQ(echo.emojiHash, R"(["x"])");
  EXPECT_EQ(echo.colorId, 1);
}

// Several listeners share the signal for new messages. An exception raised while the service
// announces a contact must stay inside the service's own handler, or the listeners after it and
// the emitter would suffer for it.
TEST_F(ContactsServiceTest, AFailingContactHandlerNeverStopsTheSignal) {
  load("[]");
  // A contact brought by a signal is announced as updated even when it was not cached, unlike one
  // from a reply, so this is the event to fail on for the unknown Nova.
  events->on(records::contacts::kContactUpdated, [](const Args&) { throw ValueError("handler failed"); });
  bool chatServiceSawIt = false;
  // A second listener on the same signal, added after the service was initialised, plays the part
  // of another service.
  events->on(signal_records::kMessagesNewSignal, [&](const Args&) { chatServiceSawIt = true; });
  signal_records::MessageSignal signal;
  signal.contacts.push_back(toContactsDto(Json::parse(contactJson(kNova, ""))));
  EXPECT_NO_THROW(events->emitEvent(signal_records::kMessagesNewSignal, signal));
  EXPECT_TRUE(chatServiceSawIt);
}

// The notice belongs to a change: a contact the user had added whose `hasAddedUs` goes from false
// to true. Both people are therefore loaded with false first, and the signal then brings true.
TEST_F(ContactsServiceTest, AnAcceptedRequestIsToldWithAName) {
  load("[" + contactJson(kNova, R"("added":true,"hasAddedUs":false)") + "," +
       contactJson(kEcho, R"("displayName":"Echo","added":true,"hasAddedUs":false)") + "]");
  std::vector<std::pair<QString, QString>> told;
  // The connection goes with the test: a later test's notice never reaches `told`.
  QObject receiver;
  // The sender is a process-wide object that outlives the test. `receiver` is declared after
  // `told`, so it is destroyed first and the connection ends while the vector it writes to still
  // exists.
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showAcceptedContactRequest, &receiver,
                   [&](const QString& title, const QString& message, const QString&) { told.emplace_back(title, message); });
  signal_records::MessageSignal signal;
  // Nova has no display name: the notice names her by her alias.
  signal.contacts.push_back(toContactsDto(Json::parse(contactJson(kNova, R"("added":true,"hasAddedUs":true)"))));
  signal.contacts.push_back(toContactsDto(Json::parse(contactJson(kEcho, R"("displayName":"Echo","added":true,"hasAddedUs":true)"))));
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].first, "Contact request accepted");
  // contactJson() builds the alias from the two characters after "0x04" of the key, which for Nova
  // are "bb".
  EXPECT_EQ(told[0].second, "Alias bb accepted your contact request");
  EXPECT_EQ(told[1].second, "Echo accepted your contact request");
}

// A contact request's text comes as a message of the request's own content type
// beside its sender's contact; the row made on "contactUpdated" must find it, and of
// two requests the later one's text stands. Other messages and the user's own
// requests leave it as it was.
TEST_F(ContactsServiceTest, ARequestsTextIsKeptBeforeItsContactIsAnnounced) {
  // There are no contacts to load, but load() also runs the service's init(), as the other tests
  // that emit signals do before their first one.
  load("[]");
  const auto message = [](const std::string& from, ContentType type, const std::string& text, std::int64_t clock) {
    records::messages::MessageDto dto;
    dto.from = from;
    dto.contentType = type;
    dto.text = text;
    dto.clock = clock;
    return dto;
  };
  // The starting text tells a handler that never ran from one that found no request. The text is
  // read inside the handler because reading it after the signal would not show whether it was
  // stored before the announcement.
  std::string seenWhenAnnounced = "(not announced)";
  events->on(records::contacts::kContactUpdated, [&](const Args&) { seenWhenAnnounced = service->getContactRequestText(kNova); });
  signal_records::MessageSignal signal;
  signal.contacts.push_back(toContactsDto(Json::parse(contactJson(kNova, R"("hasAddedUs":true,"contactRequestState":3)"))));
  // The clocks are chosen to tempt a wrong pick. The ordinary message (9) and the user's own
  // request (6) are both later than Nova's request (5), so going by the clock alone, without type
  // and sender, would keep the wrong text.
  signal.messages = {message(kNova, ContentType::Message, "an ordinary message", 9),
                     message(kNova, ContentType::ContactRequest, "Hi, <b>it's Nova</b> from the meetup", 5),
                     message(kSelf, ContentType::ContactRequest, "my own request", 6)};
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  EXPECT_EQ(seenWhenAnnounced, "Hi, <b>it's Nova</b> from the meetup");
  // The user's own request is not filed under the user's key either.
  EXPECT_EQ(service->getContactRequestText(kSelf), "");
  EXPECT_EQ(service->getContactRequestText(kEcho), "");

  // The cases build on each other and on the request kept above with clock 5: a request with clock
  // 4 leaves it, then one with clock 7 replaces it.
  struct Case {
    const char* label;
    std::int64_t clock;
    const char* text;
    const char* kept;
  };
  for (const Case& c : {Case{"an older request", 4, "older", "Hi, <b>it's Nova</b> from the meetup"},
                        Case{"a later request", 7, "later", "later"}}) {
    // This signal has messages and no contacts, so the text is taken over without a contact record
    // beside it.
    signal_records::MessageSignal again;
    again.messages = {message(kNova, ContentType::ContactRequest, c.text, c.clock)};
    events->emitEvent(signal_records::kMessagesNewSignal, again);
    EXPECT_EQ(service->getContactRequestText(kNova), c.kept) << c.label;
  }
}

// A request that came before this session (a restart) is asked of the backend, once per
// person, found or not; a failing call gives the empty text and is logged; a live
// request still replaces what the backend gave.
TEST_F(ContactsServiceTest, ARequestFromBeforeThisSessionIsAskedOfTheBackendOnce) {
  load("[]");
  const std::string method = "zephelext_getLatestContactRequestForContact";
  // One handler plays all three outcomes by the key asked for: a request found for Nova, an empty
  // list for Echo, and an error for anyone else.
  fake_backend::onRpc(method, [](const std::string& request) -> fake_backend::Reply {
    const Json params = Json::parse(request)["params"];
    // The parameters are compared whole. A request in any other form than an array holding just
    // the key would fall through to the error and fail the checks below.
    if (params == Json::array({kNova}))
      return std::string(R"({"jsonrpc":"2.0","id":1,"result":{"messages":[{"id":"0xr","from":")") + kNova +
             R"(","text":"Hello from before","contentType":11,"clock":3}]}})";
    if (params == Json::array({kEcho})) return std::string(R"({"jsonrpc":"2.0","id":1,"result":{"messages":[]}})");
    return std::string(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"down"}})");
  });
  EXPECT_EQ(service->getContactRequestText(kNova), "Hello from before");
  EXPECT_EQ(service->getContactRequestText(kNova), "Hello from before");
  EXPECT_EQ(service->getContactRequestText(kEcho), "");
  EXPECT_EQ(service->getContactRequestText(kEcho), "");
  // This has the form of a full key but is neither Nova's nor Echo's, so the backend is asked and
  // answers with the error.
  const std::string broken = "0x04" + std::string(128, 'c');
  EXPECT_EQ(service->getContactRequestText(broken), "");
  // Five reads made three calls: one each for Nova, Echo and the failing key. Echo's empty answer
  // was remembered just as Nova's text was.
  EXPECT_EQ(fake_backend::requests(method).size(), 3u);

  records::messages::MessageDto live;
  live.from = kNova;
  live.contentType = ContentType::ContactRequest;
  live.text = "a new request";
  // Clock 8 is later than the 3 of the request the backend gave, so the live text replaces it.
  live.clock = 8;
  signal_records::MessageSignal signal;
  signal.messages = {live};
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  EXPECT_EQ(service->getContactRequestText(kNova), "a new request");
  // Neither storing the live request nor reading it back asked the backend again.
  EXPECT_EQ(fake_backend::requests(method).size(), 3u);
}

// Blocking and unblocking check the key themselves and raise, so a mistyped text neither reaches
// the backend nor puts an entry in the cache. The second half shows that a full key goes through,
// even for a person who was not loaded.
TEST_F(ContactsServiceTest, BlockingATextThatIsNoKeyFailsBeforeAnyCall) {
  for (const char* id : {"", "nobody", "0x12"}) {
    EXPECT_THROW(service->blockContact(id), ValueError) << id;
    EXPECT_THROW(service->unblockContact(id), ValueError) << id;
  }
  // Checked before anything is scripted, and it covers both operations for all three texts.
  EXPECT_TRUE(fake_backend::requests().empty());
  fake_backend::script("zephelext_blockContact", R"({"contacts":[{"id":")" + kNova + R"(","blocked":true}]})");
  std::vector<std::string> blocked;
  events->on(records::contacts::kContactBlocked, [&](const Args& args) { blocked.push_back(argsAs<ContactArgs>(args).contactId); });
  service->blockContact(kNova);
  // Comparing the whole vector also proves that one block is announced exactly once, under the
  // contact's key.
  EXPECT_EQ(blocked, std::vector<std::string>{kNova});
  EXPECT_TRUE(service->getContactDetails(kNova).dto.blocked);
  EXPECT_EQ(Json::parse(fake_backend::requests("zephelext_blockContact").at(0))["params"].dump(), "[\"" + kNova + "\"]");
}

// Accepting and dismissing keep every failure from their caller, a refused call as much
// as a handler that fails on the events of the answer, and log it with their own text.
TEST_F(ContactsServiceTest, AnsweringARequestLogsEveryFailureAndRaisesNone) {
  // The reply is good in itself. In the cases that are not refused, the failure comes only from
  // the handler that runs while the reply is applied.
  const std::string reply = R"({"contacts":[{"id":")" + kNova + R"(","added":true,"hasAddedUs":true}]})";
  const struct {
    const char* label;
    bool accept;
    bool refused;  // else a handler of the answer's contact event fails
    const char* logged;
  } cases[] = {
      {"accept refused", true, true, "an error occurred while accepting the contact request"},
      {"accept, a handler fails", true, false, "an error occurred while accepting the contact request"},
      {"dismiss refused", false, true, "an error occurred while dismissing the contact request"},
      {"dismiss, a handler fails", false, false, "an error occurred while dismissing the contact request"},
  };
  for (const auto& c : cases) {
    // Each case starts anew: the fake forgets the last scripts, and a fresh emitter and service
    // keep an earlier case's cached contact and throwing handlers out of this one. Only the thread
    // pool is the fixture's.
    fake_backend::reset();
    for (const char* method : {"zephelext_acceptLatestContactRequestForContact", "zephelext_dismissLatestContactRequestForContact"})
      if (c.refused)
        fake_backend::scriptError(method, -32000, "refused");
      else
        fake_backend::script(method, reply);
    auto local = std::make_shared<EventEmitter>();
    auto contacts = std::make_shared<contacts::Service>(local, pool, nullptr, nullptr);
    // Both events are covered, so the handler fails whichever one the answer leads to. It throws a
    // plain standard exception, so catching only the project's own errors would not be enough.
    for (const char* event : {"contactAdded", "contactUpdated"})
      local->on(event, [](const Args&) { throw std::runtime_error("handler broke"); });
    // The capture starts just before the call, so the single line counted below belongs to the
    // operation and not to the set-up.
    ConsoleCapture console;
    if (c.accept)
      EXPECT_NO_THROW(contacts->acceptContactRequest(kNova, "")) << c.label;
    else
      EXPECT_NO_THROW(contacts->dismissContactRequest(kNova, "")) << c.label;
    const auto lines = console.linesWith(c.logged);
    ASSERT_EQ(lines.size(), 1u) << c.label << "\n" << console.text();
    // The fixed text alone would not help whoever reads the log; the same line must carry the
    // cause, either the backend's message or the exception's text.
    EXPECT_NE(lines[0].find(c.refused ? "refused" : "handler broke"), std::string::npos) << lines[0];
    // TearDown() destroys only the fixture's service, so this one has to be ended here, before the
    // fixture shuts down the pool they share.
    contacts->destroy();
  }
}

// An answer that cannot be read is one failure line and no event: the lookup's request
// and the contact info request get no answer.
TEST_F(ContactsServiceTest, UnreadableAnswersAreLoggedAndAnnounceNothing) {
  // The lookup texts fail at different points: an object without its members, a text that does not
  // parse, and valid JSON of the wrong kind. The contact info object parses and reports no error,
  // but lacks its response.
  const struct {
    const char* label;
    bool lookup;
    const char* text;
    const char* logged;
  } cases[] = {
      {"lookup without members", true, "{}", "error resolving ENS "},
      {"lookup that is no JSON", true, "not json", "error resolving ENS "},
      {"lookup that is no object", true, "[1]", "error resolving ENS "},
      {"contact info without a response", false, R"({"publicKey":"k","error":""})", "error in contact info loaded"},
      {"contact info that is no JSON", false, "not json", "error in contact info loaded"},
  };
  // The counter is not reset between cases, so an event from any of them would show in each later
  // check too.
  int answers = 0;
  events->on(kEnsResolved, [&](const Args&) { ++answers; });
  events->on(kContactInfoRequestFinished, [&](const Args&) { ++answers; });
  for (const auto& c : cases) {
    ConsoleCapture console;
    // The answers are handed straight to the methods that receive them, so no worker or backend
    // takes part and the log line is there as soon as the call returns.
    if (c.lookup)
      service->ensResolved(QString::fromUtf8(c.text));
    else
      service->asyncContactInfoLoaded(QString::fromUtf8(c.text));
    const auto lines = console.linesWith(c.logged);
    ASSERT_EQ(lines.size(), 1u) << c.label << "\n" << console.text();
    EXPECT_NE(lines[0].find("contacts-service"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("msg"), std::string::npos) << lines[0];
    EXPECT_EQ(answers, 0) << c.label;
  }
  // A whole answer still comes through.
  service->ensResolved(R"({"id":"0x04ab","address":"","uuid":"u","reason":"r"})");
  // This also shows that the counter works, without which the zeros above would prove nothing. An
  // empty address is a valid answer and is still announced.
  EXPECT_EQ(answers, 1);
}

// The accepted contact is not loaded beforehand, so both the cache entry and the event come from
// the reply alone.
TEST_F(ContactsServiceTest, AcceptingAppendsTheChatMessages) {
  fake_backend::script("zephelext_acceptLatestContactRequestForContact",
                       R"({"contacts":[{"id":")" + kNova + R"(","added":true,"hasAddedUs":true}],"messages":[{"id":"m"}],"activityCenterNotifications":[]})");
  std::string appendedTo;
  events->on(records::contacts::kAppendChatMessages, [&](const Args& args) { appendedTo = argsAs<AppendChatMessagesArgs>(args).chatId; });
  service->acceptContactRequest(kNova, "");
  // The messages go to the chat whose id is the contact's public key.
  EXPECT_EQ(appendedTo, kNova);
  // The reply set both `added` and `hasAddedUs`, which makes Nova a mutual contact without another
  // read of the contacts.
  EXPECT_EQ(service->getContactsByGroup(ContactsGroup::MutualContacts).size(), 1u);
  // A failing call is logged, not raised.
  EXPECT_NO_THROW(service->acceptContactRequest(kNova, "r1"));
}

// The statuses are handed to the service directly, without a signal and without loading contacts,
// so this covers a status that comes for a person not in the cache.
TEST_F(ContactsServiceTest, StatusesAreStoredAndTheUsersOwnComesFromSettings) {
  signal_records::StatusUpdateDto online;
  online.publicKey = kNova;
  online.statusType = 1;
  online.clock = 9;
  // Scripted before the status is handed over, because a key the service has not met yet leads it
  // to ask for an alias.
  fake_backend::scriptExport("GenerateAlias", std::string("Some Alias Here"));
  service->contactsStatusUpdated({online});
  EXPECT_EQ(service->getContactStatus(kNova).statusType, 1);
  EXPECT_EQ(service->getContactDetails(kNova).dto.id, kNova);
  // A person without a stored status gets a default one of type 0, not an error.
  EXPECT_EQ(service->getContactStatus("zQ3unknown").statusType, 0);
  // No status was stored for the user and the fixture passes null for the service's last two
  // arguments, yet the answer still carries the user's key.
  EXPECT_EQ(service->getContactStatus(kSelf).publicKey, kSelf);
}

}  // namespace

namespace {

// Both reads run on the thread pool and answer through events, so the test starts them and then
// lets events run. The replies mix good entries with nulls, a wrong entry and an odd number to
// show what reading them makes of each.
TEST_F(ContactsServiceTest, ProfileShowcasesArriveAsEvents) {
  fake_backend::script("zephelext_getProfileShowcaseForContact",
                       R"({"contactId":"k","communities":[{"communityId":"c","membershipStatus":5},3],"accounts":null,)"
                       R"("collectibles":[],"verifiedTokens":[{"symbol":"ETH","order":2}],"unverifiedTokens":null,"socialLinks":[]})");
  fake_backend::script("zephelext_getProfileShowcaseAccountsByAddress", R"([{"address":"0xa","colorId":"blue"}])");
  std::shared_ptr<ProfileShowcaseDto> showcase;
  bool validated = false;
  std::vector<std::size_t> accounts;
  // The event shares ownership of the showcase, so the test can keep the pointer and look into it
  // after the handler has returned.
  events->on(records::contacts::kContactProfileShowcaseLoaded, [&](const Args& args) {
    const auto& loaded = argsAs<ProfileShowcaseForContactArgs>(args);
    showcase = loaded.profileShowcase;
    validated = loaded.validated;
  });
  // The showcase is used here without a null check, so this event must carry one even when the
  // call behind it failed. It then has an empty list of accounts.
  events->on(records::contacts::kProfileShowcaseAccountsByAddressFetched, [&](const Args& args) {
    accounts.push_back(argsAs<ProfileShowcaseForContactArgs>(args).profileShowcase->accounts.size());
  });
  service->requestProfileShowcaseForContact("k", true);
  service->fetchProfileShowcaseAccountsByAddress("0xa");
  // The two answers may come in either order, so the wait ends only when both are in.
  ASSERT_TRUE(runEventsUntil([&] { return showcase && !accounts.empty(); }));
  EXPECT_TRUE(validated);
  // The entry 3 is no object, yet it is not dropped: it becomes a community with an empty id, so
  // positions match the reply. The status 5 of the first entry reads as 0.
  ASSERT_EQ(showcase->communities.size(), 2u);
  EXPECT_EQ(showcase->communities[0]->membershipStatus, 0);
  EXPECT_EQ(showcase->communities[1]->communityId, "");
  EXPECT_EQ(showcase->verifiedTokens.at(0)->order, 2);
  EXPECT_EQ(accounts[0], 1u);
  // A failing call still answers, with no accounts.
  fake_backend::scriptError("zephelext_getProfileShowcaseAccountsByAddress", -32000, "down");
  service->fetchProfileShowcaseAccountsByAddress("0xa");
  // The first answer is still in the vector, so the failed call's answer is the second entry.
  ASSERT_TRUE(runEventsUntil([&] { return accounts.size() == 2; }));
  EXPECT_EQ(accounts[1], 0u);
  // A handler of the showcase that fails is logged as the answer's failure.
  events->on(records::contacts::kContactProfileShowcaseLoaded, [](const Args&) { throw VeltrixError("handler down"); });
  ConsoleCapture console;
  // The answer is well formed and its error is empty, so the only thing that can fail is the
  // handler just added. It is handed over directly, as a worker's text would be.
  service->asyncProfileShowcaseForContactLoaded(QString::fromStdString(
      R"({"publicKey":"k","validated":false,"response":{"jsonrpc":"2.0","result":{"contactId":"k","communities":null,)"
      R"("accounts":null,"collectibles":null,"verifiedTokens":null,"unverifiedTokens":null,"socialLinks":null},"id":1},"error":""})"));
  const auto lines = console.linesWith("Error requesting profile showcase for a contact");
  ASSERT_EQ(lines.size(), 1u) << console.text();
  EXPECT_NE(lines[0].find("handler down"), std::string::npos) << lines[0];
}

}  // namespace

namespace {

// Image links of the local media server hold its port, which can change when it starts again. The
// cached links must follow it, while links to other hosts stay and contacts without a change are
// not announced.
TEST_F(ContactsServiceTest, TheMediaServersNewPortMovesOnlyItsImages) {
  // Both links have the same port and path and differ only in the host, so the host alone decides
  // which one moves.
  load("[" + contactJson(kEcho, R"("images":{"thumbnail":{"localUrl":"https://localhost:1/t"}})") + "," +
       contactJson(kNova, R"("images":{"thumbnail":{"localUrl":"https://example.com:1/t"}})") + "]");
  std::vector<std::string> updated;
  events->on(records::contacts::kContactUpdated, [&](const Args& args) { updated.push_back(argsAs<ContactArgs>(args).contactId); });
  signal_records::MediaServerStartedSignal started;
  // Port 1 is already the one in Echo's link, so nothing changes and no contact is announced.
  started.port = 1;
  events->emitEvent(signal_records::kMediaServerStartedSignal, started);
  EXPECT_TRUE(updated.empty());
  started.port = 7;
  events->emitEvent(signal_records::kMediaServerStartedSignal, started);
  // Only the contact whose link changed is announced, and once. Echo's link goes from localhost:1
  // to localhost:7 with its path "/t" kept.
  EXPECT_EQ(updated, std::vector<std::string>{kEcho});
  EXPECT_EQ(service->getContactDetails(kEcho).icon, "https://localhost:7/t");
  EXPECT_EQ(service->getContactDetails(kNova).icon, "https://example.com:1/t");
}

}  // namespace
