// The card service's requests as the card library receives them, the library's
// replies as the events they become, and queued requests meeting in the library,
// over an in-process card.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/derived_config.h"
#include "core/config/process_state.h"
#include "records/quillet/quillet_args.h"
#include "tests/services/quillet/fake_card_fixture.h"

namespace {

using nlohmann::ordered_json;
namespace rq = records::quillet;

// Needs a non-empty search text: an empty one matches at every position and the loop would not
// end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the search text is
  // not replaced again: "a" to "aa" in "aa" gives "aaaa" and stops.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

using QuilletRequestTest = QuilletServiceTest;

// Texts are compared whole, so the order of fields, the spacing and the fixed flags are all part
// of what is checked. Of the 15 rows, 14 go through the queue and one, the last, is the
// synchronous stop.
TEST_F(QuilletRequestTest, EveryOperationAndStopSendsItsRequestText) {
  // Holds the shared fields without braces, so a row can splice them in at the end of its
  // parameters or, as for Login, at the start. {P} and {L} are filled in later, together with
  // {ID}.
  const std::string common = R"("storageFilePath":"{P}","pairingPassword":"pw","logEnabled":false,"logFilePath":"{L}")";
  // An empty pairing password is still sent as an empty text; the field is not dropped.
  const std::string commonEmpty = R"("storageFilePath":"{P}","pairingPassword":"","logEnabled":false,"logFilePath":"{L}")";
  struct Case {
    std::function<void(quillet::Service&)> send;
    std::string text;
  };
  // Rows run in this order on one service, and the index of a row is also the index of its request
  // in the fake card's record. The synchronous stop comes last, after the queued rows.
  const std::vector<Case> cases = {
      {[](auto& s) { s.getQuilletMetadata("111111", "pw"); },
       R"({"id":{ID},"method":"quillet.GetQuilletMetadata","params":[{"pin":"111111",)" + common + "}]}"},
      {[](auto& s) { s.factoryResetQuillet("uid1", ""); },
       R"({"id":{ID},"method":"quillet.FactoryResetQuillet","params":[{"quilletUid":"uid1",)" + commonEmpty + "}]}"},
      {[](auto& s) { s.loadKeyPair("111111", "222222222222", "word list", "Card", {"m/1", "m/2"}, "pw"); },
       R"({"id":{ID},"method":"quillet.Load","params":[{"pin":"111111","puk":"222222222222","mnemonic":"word list","metadataName":"Card","metadataPaths":["m/1","m/2"],)" +
           common + "}]}"},
      {[](auto& s) { s.login("0xk", "111111", "m/44'/60'/0'", true, "pw"); },
       R"({"id":{ID},"method":"quillet.Login","params":[{)" + common +
           R"(,"keyUid":"0xk","pin":"111111","xPubPath":"m/44'/60'/0'","extendedResponse":true}]})"},
      {[](auto& s) { s.changePin("0xk", "111111", "333333", "uid1", "pw"); },
       R"({"id":{ID},"method":"quillet.ChangeQuilletPIN","params":[{"keyUid":"0xk","quilletUid":"uid1","pin":"111111","newPin":"333333",)" +
           common + "}]}"},
      {[](auto& s) { s.changePuk("0xk", "111111", "444444444444", "uid1", "pw"); },
       R"({"id":{ID},"method":"quillet.ChangeQuilletPUK","params":[{"keyUid":"0xk","quilletUid":"uid1","pin":"111111","newPuk":"444444444444",)" +
           common + "}]}"},
      {[](auto& s) { s.storeQuilletMetadata("111111", "Card", {}, "pw"); },
       R"({"id":{ID},"method":"quillet.StoreQuilletMetadata","params":[{"pin":"111111","name":"Card","paths":[],)" + common +
           "}]}"},
      {[](auto& s) { s.unblockUsingPuk("0xk", "222222222222", "555555", "uid1", "pw"); },
       R"({"id":{ID},"method":"quillet.UnblockUsingPUK","params":[{"keyUid":"0xk","quilletUid":"uid1","puk":"222222222222","newPin":"555555",)" +
           common + "}]}"},
      {[](auto& s) { s.recover("111111", "222222222222", "word list", "Card", {"m/1"}, "uid1", "pw"); },
       R"({"id":{ID},"method":"quillet.Recover","params":[{"pin":"111111","puk":"222222222222","mnemonic":"word list","metadataName":"Card","metadataPaths":["m/1"],"quilletUid":"uid1",)" +
           common + "}]}"},
      {[](auto& s) { s.exportExtendedPublicKey("0xk", "m/44'/60'/0'", "111111", "pw"); },
       R"({"id":{ID},"method":"quillet.ExportExtendedPublicKey","params":[{"keyUid":"0xk","path":"m/44'/60'/0'","exportMasterAddr":true,"pin":"111111",)" +
           common + "}]}"},
      {[](auto& s) { s.exportPublicKeys("0xk", {"m/1", "m/2"}, "111111", "pw"); },
       R"({"id":{ID},"method":"quillet.ExportPublicKey","params":[{"keyUid":"0xk","paths":["m/1","m/2"],"exportPrivate":true,"exportMasterAddr":false,"pin":"111111",)" +
           common + "}]}"},
      {[](auto& s) { s.sign("0xk", "111111", "0xhash", "m/44'/60'/0'/0/0", "pw"); },
       R"({"id":{ID},"method":"quillet.Sign","params":[{"keyUid":"0xk","pin":"111111","txHash":"0xhash","path":"m/44'/60'/0'/0/0",)" +
           common + "}]}"},
      {[](auto& s) { s.stopAsync(); }, R"({"id":{ID},"method":"quillet.Stop","params":[{}]})"},
      {[](auto& s) { s.cancelCurrentOperation(); }, R"({"id":{ID},"method":"quillet.CancelCurrentOperation","params":[{}]})"},
      {[](auto& s) { s.stop(); }, R"({"id":{ID},"method":"quillet.Stop","params":[{}]})"},
  };
  // Both paths are taken from the running configuration, so the expected texts hold wherever the
  // test folders lie.
  const std::string pairings = startup::folders().quilletPairingsPath;
  const std::string cardLog = config::joinPath(startup::folders().logsFolder, "quillet.log");
  // Read before the first request, because the wire id is compared with whatever number was
  // reached earlier in the process. If this is 7, the first row must send 8 and the second 9.
  std::int64_t previousId = quillet::lastQuilletRequestId();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    cases[i].send(*m_service);
    // Waits for this request before the next row sends. Without it, queued requests could arrive
    // in another order and the entry at index i might belong to another row.
    ASSERT_EVENTUALLY(fake_card::requests().size() == i + 1);
    const std::string sent = fake_card::requests()[i];
    // Wire ids follow one another across the run, whatever thread sends.
    const std::int64_t id = ordered_json::parse(sent)["id"].get<std::int64_t>();
    EXPECT_EQ(id, previousId + 1) << sent;
    previousId = id;
    // The id goes in as it was received, since its value has been checked above; this comparison
    // is about the rest of the text.
    const std::string expected = replaceAll(
        replaceAll(replaceAll(cases[i].text, "{ID}", std::to_string(id)), "{P}", pairings), "{L}", cardLog);
    EXPECT_EQ(sent, expected);
  }
  // Queued ids are the service's own, from 1: the synchronous stop takes none.
  EXPECT_EQ(m_service->lastAsyncRequestId(), 14);
  // A request recorded by the card may still have its reply on the way, so the test ends only when
  // the pending table is empty.
  ASSERT_EVENTUALLY(m_service->pendingRequestCount() == 0u);
}

// The name of an operation's event, from its declaration.
struct ReportedEvent {
  // Implicit on purpose: rows name event constants with different payload types directly, and only
  // the name is kept, so they fit in one vector.
  template <class T>
  ReportedEvent(Event<T> event) : name(event.name()) {}  // NOLINT(google-explicit-constructor)
  // A view that does not own its text, so the event's name has to outlive the row.
  std::string_view name;
};

// A reply as an operation's event: its error text and what it carries; no error text
// for a reply the channel cannot read, which makes no event.
struct ReplyCase {
  const char* name;
  std::function<void(quillet::Service&)> send;
  // The key under which the fake card stores the reply. It is the method name without its
  // "quillet." prefix, so "Login" answers quillet.Login, and it has to match what send calls.
  const char* action;
  std::optional<std::string> reply;  // none: the library returns a null pointer
  // Also set for rows that expect no event, because the test listens on it to show that nothing
  // arrives.
  ReportedEvent event;
  // An empty text and no value differ: "" expects an event that reports success, while nullopt
  // expects no event at all.
  std::optional<std::string> error;
  // Looks at the typed payload inside the handler, and only when the event's error is empty. Rows
  // that care about the error text alone leave it out.
  std::function<void(const rq::QuilletArgs&)> check = nullptr;
};

// Covers three outcomes: a reply read in full, a reply turned into an error text, and a reply that
// cannot be read. A field of the wrong type inside a readable result gives a default value, not an
// error.
TEST_F(QuilletRequestTest, RepliesBecomeTheirOperationsEvents) {
  // The key and PIN values do not matter here, as the fake card answers by action and not by
  // parameters.
  const auto login = [](quillet::Service& s) { s.login("0xk", "111111", "", false, ""); };
  const auto sign = [](quillet::Service& s) { s.sign("0xk", "111111", "0xh", "m/0", ""); };
  const std::vector<ReplyCase> cases = {
      {"login keys", login, "Login",
       R"({"jsonrpc":"2.0","id":1,"result":{"keys":{"whisperPrivateKey":{"address":"0xw","publicKey":"04aa","privateKey":"0xsecret"},"masterKeyAddress":"0xm"}},"error":null})",
       rq::kQuilletLoginFinishedEvent, "",
       [](const rq::QuilletArgs& a) {
         // A cast to a reference throws std::bad_cast on a payload of another type, so the check
         // also pins the type that the event carries.
         const auto& keys = dynamic_cast<const rq::QuilletKeysArgs&>(a).keys;
         // The public key arrives as "04aa" and must come out with "0x" in front, while the
         // private key, which already has the prefix, stays as sent.
         EXPECT_EQ(keys.whisperKey.publicKey, "0x04aa");
         EXPECT_EQ(keys.whisperKey.privateKey, "0xsecret");
         EXPECT_EQ(keys.masterKeyAddress, "0xm");
       }},
      {"login without keys", login, "Login", R"({"result":{"other":1},"error":null})", rq::kQuilletLoginFinishedEvent,
       "login action quillet response missing keys",
       [](const rq::QuilletArgs& a) {
         EXPECT_EQ(dynamic_cast<const rq::QuilletKeysArgs&>(a).keys.whisperKey.address, "");
       }},
      {"login refused", login, "Login", R"({"result":null,"error":{"code":-32000,"message":"wrong pin"}})",
       rq::kQuilletLoginFinishedEvent, "login action quillet response error: wrong pin"},
      {"null reply", login, "Login", std::nullopt, rq::kQuilletLoginFinishedEvent, std::nullopt},
      {"unreadable reply", login, "Login", "{\"result\":", rq::kQuilletLoginFinishedEvent, std::nullopt},
      {"error without message", sign, "Sign", R"({"result":null,"error":{"code":1}})", rq::kQuilletSignFinishedEvent,
       "sign action quillet response unknown error"},
      {"error as a text", sign, "Sign", R"({"result":null,"error":"boom"})", rq::kQuilletSignFinishedEvent,
       "sign action quillet response unknown error"},
      {"message a number", [](auto& s) { s.factoryResetQuillet("u", ""); }, "FactoryResetQuillet",
       R"({"error":{"message":5}})", rq::kQuilletFactoryResetQuilletFinishedEvent, "factory reset response error: "},
      {"signature with v a text", sign, "Sign", R"({"result":{"r":"0xr","s":"0xs","v":"1"},"error":null})",
       rq::kQuilletSignFinishedEvent, "",
       [](const rq::QuilletArgs& a) {
         const auto& sig = dynamic_cast<const rq::QuilletSignatureArgs&>(a);
         EXPECT_EQ(sig.r, "0xr");
         EXPECT_EQ(sig.s, "0xs");
         // The reply holds v as the text "1". It is not converted: v falls back to 0, and r and s
         // are still read.
         EXPECT_EQ(sig.v, 0);
       }},
      {"keys not a list", [](auto& s) { s.exportPublicKeys("0xk", {"m/1"}, "1", ""); }, "ExportPublicKey",
       R"({"result":{"masterKeyAddress":"0xm","exportedKeys":{"a":1}},"error":null})",
       rq::kQuilletExportPublicKeysFinishedEvent, "",
       [](const rq::QuilletArgs& a) {
         const auto& keys = dynamic_cast<const rq::QuilletPublicKeysArgs&>(a);
         EXPECT_EQ(keys.masterKeyAddress, "0xm");
         // An object where a list is expected gives an empty list, and the master address beside
         // it is still read.
         EXPECT_TRUE(keys.exportedKeys.empty());
       }},
      {"public keys", [](auto& s) { s.exportPublicKeys("0xk", {"m/1"}, "1", ""); }, "ExportPublicKey",
       R"({"result":{"masterKeyAddress":"","exportedKeys":[{"address":"0xa","publicKey":"04p","privateKey":"0xq"},7]},"error":null})",
       rq::kQuilletExportPublicKeysFinishedEvent, "",
       [](const rq::QuilletArgs& a) {
         const auto& keys = dynamic_cast<const rq::QuilletPublicKeysArgs&>(a).exportedKeys;
         // The bare 7 in the list still makes an entry, with empty fields, so two items in give
         // two keys out. The size is asserted first because the next lines index into the list.
         ASSERT_EQ(keys.size(), 2u);
         EXPECT_EQ(keys[0].publicKey, "0x04p");
         EXPECT_EQ(keys[1].address, "");
       }},
      {"extended key", [](auto& s) { s.exportExtendedPublicKey("0xk", "m/1", "1", ""); }, "ExportExtendedPublicKey",
       R"({"result":{"extendedPublicKey":{"xpub":"xpub6","publicKey":"04x"},"masterKeyAddress":"0xm"},"error":null})",
       rq::kQuilletExportExtendedPublicKeysFinishedEvent, "",
       [](const rq::QuilletArgs& a) {
         const auto& key = dynamic_cast<const rq::QuilletExtendedPublicKeyArgs&>(a);
         EXPECT_EQ(key.extendedPublicKey.xpub, "xpub6");
         // Unlike the public keys in the login, export and metadata replies, this one is passed on
         // without a "0x" prefix.
         EXPECT_EQ(key.extendedPublicKey.publicKey, "04x");
         EXPECT_EQ(key.masterKeyAddress, "0xm");
       }},
      {"metadata null", [](auto& s) { s.getQuilletMetadata("1", ""); }, "GetQuilletMetadata",
       R"({"result":null,"error":null})", rq::kQuilletGetQuilletMetadataFinishedEvent, ""},
      {"metadata without result", [](auto& s) { s.getQuilletMetadata("1", ""); }, "GetQuilletMetadata",
       R"({"error":null})", rq::kQuilletGetQuilletMetadataFinishedEvent, "key 'result' not found"},
      {"metadata", [](auto& s) { s.getQuilletMetadata("1", ""); }, "GetQuilletMetadata",
       R"({"result":{"name":"Card","wallets":[{"path":"m/1","address":"0xa","publicKey":"04b"}]},"error":null})",
       rq::kQuilletGetQuilletMetadataFinishedEvent, "",
       [](const rq::QuilletArgs& a) {
         const auto& metadata = dynamic_cast<const rq::QuilletMetadataArgs&>(a).metadata;
         EXPECT_EQ(metadata.name, "Card");
         ASSERT_EQ(metadata.wallets.size(), 1u);
         // "04b" in the reply becomes "0x04b", as for the login keys.
         EXPECT_EQ(metadata.wallets[0].publicKey, "0x04b");
       }},
      {"recover without keys", [](auto& s) { s.recover("1", "2", "w", "n", {}, "u", ""); }, "Recover",
       R"({"result":true,"error":null})", rq::kQuilletRecoverFinishedEvent, "recover action quillet response missing keys"},
      {"load without keys", [](auto& s) { s.loadKeyPair("1", "2", "w", "n", {}, ""); }, "Load",
       R"({"result":{},"error":null})", rq::kQuilletLoadFinishedEvent, "load key pair response missing keys"},
      {"change pin", [](auto& s) { s.changePin("k", "1", "2", "u", ""); }, "ChangeQuilletPIN",
       R"({"result":true,"error":null})", rq::kQuilletChangePinFinishedEvent, ""},
      {"change puk refused", [](auto& s) { s.changePuk("k", "1", "2", "u", ""); }, "ChangeQuilletPUK",
       R"({"result":null,"error":{"message":"wrong pin"}})", rq::kQuilletChangePukFinishedEvent,
       "change quillet PUK response error: wrong pin"},
      {"store metadata", [](auto& s) { s.storeQuilletMetadata("1", "n", {"m/1"}, ""); }, "StoreQuilletMetadata",
       R"({"result":true,"error":null})", rq::kQuilletStoreQuilletMetadataFinishedEvent, ""},
      {"unblock refused", [](auto& s) { s.unblockUsingPuk("k", "2", "1", "u", ""); }, "UnblockUsingPUK",
       R"({"error":{"code":-32000,"message":"wrong puk"}})", rq::kQuilletUnblockFinishedEvent,
       "unblock using PUK response error: wrong puk"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be set before the request goes out, or the card could answer with an earlier row's
    // reply.
    fake_card::setReply(c.action, c.reply);
    std::vector<std::shared_ptr<rq::QuilletArgs>> seen;
    // The handler refers to this iteration's list and row, so it may stay connected only as long
    // as they live.
    const auto handler = m_events->onWithUUID(c.event.name, [&seen, &c](const Args& args) {
      const auto& payload = argsAs<rq::QuilletArgs>(args);
      // Runs here because the full payload is at hand only during the call; the copy kept below
      // has lost the derived part.
      if (c.check && payload.error.empty()) c.check(payload);
      // Copies the payload as the base type, which cuts off the fields of derived types and keeps
      // the error text, the one thing read after the wait.
      seen.push_back(std::make_shared<rq::QuilletArgs>(payload));
    });
    // Clears earlier output, so a log line found below comes from this row and not from the
    // unreadable reply of a previous one.
    clearConsole();
    c.send(*m_service);
    if (c.error) {
      // The reply is handled after send has returned, so the event must be waited for. The size is
      // asserted before the first entry is read.
      ASSERT_EVENTUALLY(seen.size() == 1u);
      EXPECT_EQ(seen[0]->error, *c.error);
    } else {
      // Handled once its id is gone from the table: logged, and no event.
      ASSERT_EVENTUALLY(m_service->pendingRequestCount() == 0u);
      EXPECT_TRUE(seen.empty());
      EXPECT_NE(console().find("onAsyncResponse"), std::string::npos) << console();
    }
    // Several rows share an event, so a handler left connected would run again in a later row and
    // write to a list that no longer exists.
    m_events->disconnect(handler);
  }
}

// The channel hands queued requests to the library as they come: two are inside it at
// once, the later one may answer first, and each reply reaches its own callback. One
// the library still holds stays pending, whatever else comes and goes.
TEST_F(QuilletRequestTest, QueuedRequestsMeetInTheCardAndEachReplyFindsItsCallback) {
  fake_card::setReply("Login", R"({"result":"logged in","error":null})");
  fake_card::setReply("Sign", R"({"result":"signed","error":null})");
  // Both holds are in place before either request is sent; otherwise a request could pass through
  // the card before the other arrives.
  fake_card::hold("Login");
  fake_card::hold("Sign");
  std::vector<std::string> seen;  // callback: the reply's result, the error
  const auto into = [&seen](std::string name) {
    // The name is captured by value, since the returned callback outlives the call to into(); the
    // list is captured by reference and lives until the test ends.
    return [&seen, name](const ordered_json& reply, const std::string& error) {
      // "none" would show up only if the reply had no result key, so it marks a reply that reached
      // the callback without its content.
      seen.push_back(name + ": " + reply.value("result", std::string("none")) + ", " + error);
    };
  };
  // Calls the channel directly, below the named operations, so each callback sees the reply itself
  // and not an event made from it.
  m_service->asyncCallQuilletRPC(quillet::QuilletAction::Login, ordered_json::object(), into("login"));
  m_service->asyncCallQuilletRPC(quillet::QuilletAction::Sign, ordered_json::object(), into("sign"));
  // The count can reach 2 only if the second request enters while the first is held; a channel
  // that sent one at a time would stay at 1.
  ASSERT_EVENTUALLY(fake_card::inside() == 2);
  // Sign was sent second and is let go first, so a channel that matched replies by order of
  // sending would hand this one to the login callback.
  fake_card::release("Sign");
  ASSERT_EVENTUALLY(seen.size() == 1u);
  EXPECT_EQ(seen[0], "sign: signed, ");
  // Only Sign's entry has been removed; the one left belongs to Login, which the card still holds.
  EXPECT_EQ(m_service->pendingRequestCount(), 1u);
  fake_card::release("Login");
  // The list grows in the order of the answers, so login stands second although it was sent first.
  ASSERT_EVENTUALLY(seen.size() == 2u);
  EXPECT_EQ(seen[1], "login: logged in, ");
  EXPECT_EQ(m_service->pendingRequestCount(), 0u);
}

// A stop or a cancel reaches the library while an operation waits there; the
// operation's event comes once the library answers it.
TEST_F(QuilletRequestTest, StopAndCancelPassAnOperationWaitingInTheCard) {
  std::vector<std::string> logins;
  m_events->on(rq::kQuilletLoginFinishedEvent, [&logins](const rq::QuilletArgs& args) { logins.push_back(args.error); });
  // Keeps the login inside the card until release, which gives the stop and the cancel something
  // to overtake.
  fake_card::hold("Login");
  m_service->login("0xk", "111111", "", false, "");
  // Without this wait the stop could reach the card before the login, and the test would not show
  // that it passes a waiting operation.
  ASSERT_EVENTUALLY(fake_card::inside() == 1);
  m_service->stopAsync();
  m_service->cancelCurrentOperation();
  // The three are Login, Stop and CancelCurrentOperation, and all have arrived while Login is
  // still held.
  ASSERT_EVENTUALLY(fake_card::requests().size() == 3u);
  // The stop's own reply has been handled too, not merely its request received, with the login
  // still open.
  ASSERT_EVENTUALLY(console().find("quillet stopped") != std::string::npos);
  // Neither the stop nor the cancel ends the login on the service's side: no event is made until
  // the card itself answers.
  EXPECT_TRUE(logins.empty());
  fake_card::release("Login");
  ASSERT_EVENTUALLY(logins.size() == 1u);
}

// The synchronous stop asks the library on the calling thread and returns with its
// answer read.
TEST_F(QuilletRequestTest, TheSynchronousStopAsksTheCardOnTheCallingThread) {
  // The error is a text that itself contains JSON, not an object as in the other error replies,
  // hence the escaped quotes. Its message must still reach the log.
  fake_card::setReply("Stop", R"({"result":null,"error":"{\"code\":-32000,\"message\":\"card busy\"}"})");
  m_service->stop();
  // Asserted at once, without waiting: when stop() returns, the card must already have been
  // called, exactly once.
  ASSERT_EQ(fake_card::callers().size(), 1u);
  // Equal thread ids show that the call did not go through a worker thread, as a queued request
  // could.
  EXPECT_EQ(fake_card::callers()[0], std::this_thread::get_id());
  // The refusal is reported through the log, and stop() returns normally even though the card
  // answered with an error.
  EXPECT_NE(console().find("error stop"), std::string::npos) << console();
  EXPECT_NE(console().find("card busy"), std::string::npos) << console();
}

}  // namespace
