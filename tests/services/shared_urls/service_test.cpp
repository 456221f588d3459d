// The shared URLs service on the fake backend: what each reader takes of a reply
// (values of the wrong kind, missing parts, results that are no object), the errors a
// result carries, the backend's ordinary "no such link" answers that are not logged,
// and the making of a message link.
#include "services/shared_urls/service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using records::shared_urls::SharedMessageUrlData;
using records::shared_urls::SharedUrlData;

// Every field of a decoded shared link, in one line, so that a case shows all of it.
std::string text(const SharedUrlData& d) {
  const auto& c = d.community;
  const auto& h = d.channel;
  const auto& u = d.contact;
  return "community[" + c.displayName + "|" + c.description + "|" + std::to_string(c.membersCount) + "|" + c.color +
         "|" + c.communityId + "] channel[" + h.emoji + "|" + h.displayName + "|" + h.description + "|" + h.color +
         "|" + h.channelUuid + "] contact[" + u.displayName + "|" + u.description + "|" + u.publicKey + "]" +
         (d.parseFailed ? " failed" : "");
}

// An all-empty record reads "||", which is what the failing message link cases below expect.
std::string text(const SharedMessageUrlData& d) { return d.chatId + "|" + d.messageId + "|" + d.communityId; }

// A record with nothing read: membersCount prints as 0, every other field as nothing. It has to
// change together with text(), since the failure cases compare against it with " failed" added.
const std::string kEmpty = "community[||0||] channel[||||] contact[||]";

// The fake backend is reset on both sides of a test, so neither scripted replies nor recorded
// requests pass from one test to the next. The base is set up first and torn down last, which
// keeps both resets inside the log capture.
class SharedUrlsServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Replies are scripted by method name, so the default link will do wherever a case turns on the
  // reply alone; tests that look at the request or the log pass their own.
  std::string parse(const std::string& url = "https://veltrix.invalid/c/x") {
    return text(m_service.parseSharedUrl(url));
  }

  // GoogleTest makes a new fixture object for each test, so each has its own service, built before
  // SetUp runs.
  shared_urls::Service m_service{std::make_shared<EventEmitter>()};
};

TEST_F(SharedUrlsServiceTest, SharedLinkReadersTakeOnlyValuesOfTheirKind) {
  struct Case {
    const char* result;
    std::string expected;
  };
  // Each element spells out Case because a bare braced list gives the loop no type to deduce. A
  // membersCount of 12 reads as 12, while "12", 12.5 and true all leave 0: text is not converted,
  // fractions are not cut off and booleans are not numbers. One bad field does not spoil its
  // neighbours, as the contact that keeps "Nova" beside an unusable publicKey shows.
  for (const Case& c : {
           Case{R"({"community":{"displayName":"Echo","description":"d","membersCount":12,"color":"#aabbcc",
                  "communityId":"0x02c","tagIndices":[1,2]}})",
                "community[Echo|d|12|#aabbcc|0x02c] channel[||||] contact[||]"},
           Case{R"({"community":{"communityId":"0x02c"},"channel":{"displayName":"general","description":"g",
                  "emoji":"🐙","color":"#001122","channelUuid":"u-1"}})",
                "community[||0||0x02c] channel[🐙|general|g|#001122|u-1] contact[||]"},
           Case{R"({"contact":{"displayName":"Nova","description":"hi","publicKey":"zQ3sh"}})",
                "community[||0||] channel[||||] contact[Nova|hi|zQ3sh]"},
           // Values of another kind leave their fields empty.
           Case{R"({"community":{"displayName":7,"membersCount":"12","communityId":"0x1"}})",
                "community[||0||0x1] channel[||||] contact[||]"},
           Case{R"({"community":{"membersCount":12.5,"color":null,"description":["d"]}})", kEmpty},
           Case{R"({"community":{"membersCount":true}})", kEmpty},
           Case{R"({"contact":{"publicKey":{"k":"v"},"displayName":"Nova"}})",
                "community[||0||] channel[||||] contact[Nova||]"},
           // Parts that are no object, and results that are no object, are empty.
           Case{R"({"community":"0x02c","channel":[1],"contact":null})", kEmpty},
           Case{R"({})", kEmpty},
           Case{R"([{"community":{"communityId":"0x1"}}])", kEmpty},
           Case{R"("https://veltrix.invalid/c/x")", kEmpty},
           Case{R"(null)", kEmpty},
           Case{R"(42)", kEmpty},
           // An "error" that is no text is no error.
           Case{R"({"error":5,"community":{"communityId":"0x1"}})", "community[||0||0x1] channel[||||] contact[||]"},
           Case{R"({"error":"","contact":{"publicKey":"k"}})", "community[||0||] channel[||||] contact[||k]"},
       }) {
    // Scripted anew on each pass, so that the next parse gets this case's result and not the one
    // before.
    fake_backend::script("sharedurls_parseSharedURL", c.result);
    EXPECT_EQ(parse(), c.expected) << c.result;
  }
  // The console is not cleared inside the loop, so this one check covers every case, the ones with
  // "error":5 and "error":"" included.
  EXPECT_EQ(console().find("failed to parse shared url"), std::string::npos) << console();
}

TEST_F(SharedUrlsServiceTest, SharedLinkParseSendsTheLinkUnchanged) {
  // An empty object is enough of an answer, since only the request that went out is looked at.
  fake_backend::script("sharedurls_parseSharedURL", "{}");
  parse(" https://veltrix.invalid/c/\"x\"\n");
  const auto requests = fake_backend::requests("sharedurls_parseSharedURL");
  // Stops the test here if nothing was sent, because the next line indexes the first request.
  ASSERT_EQ(requests.size(), 1u);
  // Parsing the request undoes the JSON escaping, so the quotes, the leading space and the line
  // break are compared as the caller passed them: nothing is trimmed on the way.
  EXPECT_EQ(Json::parse(requests[0])["params"], Json::array({" https://veltrix.invalid/c/\"x\"\n"}));
}

// A failure gives the flag and empty parts; only failures other than the backend's
// "not a shared link" are logged, with the link and the backend's text. An error reply
// is logged by the backend call all the same, as every error reply is.
TEST_F(SharedUrlsServiceTest, SharedLinkFailuresSetTheFlagAndLogAllButTheOrdinaryAnswer) {
  struct Case {
    const char* name;
    std::function<void()> script;
    // A "?" asks for a line but leaves the backend's text in it open; any other text must occur in
    // the line.
    std::string loggedError;  // empty: no line
    // Looked at only where loggedError is empty, so the "rpc error" case can keep the default
    // although it is answered with an error reply too.
    bool errorReply = false;  // the backend answered with an error reply
  };
  for (const Case& c : {
           Case{"result error", [] { fake_backend::script("sharedurls_parseSharedURL", R"({"error":"bad base64"})"); },
                "bad base64"},
           Case{"result error beside parts",
                [] {
                  // The community sent beside the error must not show: the expected text is the
                  // empty record with the flag, without 0x1.
                  fake_backend::script("sharedurls_parseSharedURL",
                                       R"({"error":"wrong key","community":{"communityId":"0x1"}})");
                },
                "wrong key"},
           Case{"rpc error",
                [] { fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "decoding failed"); },
                "decoding failed"},
           Case{"ordinary answer as rpc error",
                [] {
                  // The ordinary answer stands behind "parse: " here and alone in the next case,
                  // so it has to be recognised inside a longer text as well.
                  fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "parse: not a veltrix shared url");
                },
                "", true},
           Case{"ordinary answer as result error",
                [] {
                  fake_backend::script("sharedurls_parseSharedURL", R"({"error":"not a veltrix shared url"})");
                },
                ""},
           Case{"no answer", [] { fake_backend::scriptReply("sharedurls_parseSharedURL", std::nullopt); }, "?"},
           Case{"unreadable answer", [] { fake_backend::scriptReply("sharedurls_parseSharedURL", "{\"jsonrpc\""); },
                "?"},
       }) {
    // Cleared before each case, so that the lines counted below belong to this case alone.
    clearConsole();
    c.script();
    EXPECT_EQ(parse("https://veltrix.invalid/c/broken"), kEmpty + " failed") << c.name;
    const auto lines = consoleLinesWith("failed to parse shared url: ");
    if (c.loggedError.empty()) {
      EXPECT_TRUE(lines.empty()) << c.name << "\n" << console();
      std::size_t replyErrors = 0;
      for (const std::string& line : consoleLines()) {
        // A search that may only match at position 0 is a test for the prefix, so lines of other
        // levels are passed over.
        if (line.rfind("ERR", 0) != 0) continue;
        EXPECT_NE(line.find("topic=rpc"), std::string::npos) << c.name << "\n" << line;
        if (line.find("rpc response error") != std::string::npos) ++replyErrors;
      }
      // An ordinary answer leaves one error line if it came as an error reply and none if it came
      // inside a result; the loop above has checked that such lines are of the rpc topic.
      EXPECT_EQ(replyErrors, c.errorReply ? 1u : 0u) << c.name << "\n" << console();
      continue;
    }
    // An assertion rather than an expectation, because lines[0] is read next; a failure here ends
    // the whole test, not just this case.
    ASSERT_EQ(lines.size(), 1u) << c.name << "\n" << console();
    EXPECT_NE(lines[0].find("url=https://veltrix.invalid/c/broken"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
    if (c.loggedError != "?") EXPECT_NE(lines[0].find(c.loggedError), std::string::npos) << lines[0];
  }
}

TEST_F(SharedUrlsServiceTest, MessageLinkReaderAndItsFailures) {
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string expected;
    bool logged;
  };
  // The inner lambda keeps only the pointer, which is enough because the arguments are string
  // literals and live as long as the program.
  const auto result = [](const char* json) { return [json] { fake_backend::script("sharedurls_parseMessageURL", json); }; };
  // A numeric error is ignored and gives "c1|m|", while a text error beside the same two ids gives
  // "||": the ids are dropped, not returned half trusted. Wrong kinds and a result that is no
  // object also give "||", but without a log line.
  for (const Case& c : {
           Case{"whole", result(R"({"chatId":"c1","messageId":"0xm","communityId":"0xc"})"), "c1|0xm|0xc", false},
           Case{"no community", result(R"({"messageId":"0xm","chatId":"c1"})"), "c1|0xm|", false},
           Case{"wrong kinds", result(R"({"chatId":1,"messageId":["0xm"],"communityId":null})"), "||", false},
           Case{"no object", result(R"("c1")"), "||", false},
           Case{"error that is no text", result(R"({"error":5,"chatId":"c1","messageId":"m"})"), "c1|m|", false},
           Case{"result error", result(R"({"error":"bad link","chatId":"c1","messageId":"m"})"), "||", true},
           Case{"rpc error", [] { fake_backend::scriptError("sharedurls_parseMessageURL", -32000, "boom"); }, "||",
                true},
           Case{"ordinary answer",
                [] { fake_backend::scriptError("sharedurls_parseMessageURL", -32000, "not a veltrix message url"); },
                "||", false},
       }) {
    clearConsole();
    c.script();
    EXPECT_EQ(text(m_service.parseMessageUrl("https://veltrix.invalid/m/x")), c.expected) << c.name;
    EXPECT_EQ(consoleLinesWith("failed to parse message url").size(), c.logged ? 1u : 0u) << c.name << console();
  }
}

TEST_F(SharedUrlsServiceTest, MessageLinkCreation) {
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string expected;
    bool logged;
  };
  const auto result = [](const char* json) { return [json] { fake_backend::script("sharedurls_shareMessageURL", json); }; };
  // Only an error is logged. A result that is no text, be it null or an object holding a url,
  // quietly gives an empty link.
  for (const Case& c : {
           Case{"link", result(R"("https://veltrix.invalid/m/abc#zQ3")"), "https://veltrix.invalid/m/abc#zQ3", false},
           Case{"no text", result(R"({"url":"https://veltrix.invalid/m/abc"})"), "", false},
           Case{"null", result("null"), "", false},
           Case{"result error", result(R"({"error":"no such message"})"), "", true},
           Case{"rpc error", [] { fake_backend::scriptError("sharedurls_shareMessageURL", -32000, "boom"); }, "", true},
       }) {
    clearConsole();
    c.script();
    EXPECT_EQ(m_service.createMessageUrl("chat-1", "0xm"), c.expected) << c.name;
    const auto lines = consoleLinesWith("failed to create message url");
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u) << c.name << console();
    // Cases without a log line have no lines[0] to look into.
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("chatId=chat-1"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("messageId=0xm"), std::string::npos) << lines[0];
    }
  }
  // Requests pile up over all the cases, since clearing the console does not touch the backend.
  // The last one stands for them, as the arguments are the same each time: the chat id first, then
  // the message id.
  const auto requests = fake_backend::requests("sharedurls_shareMessageURL");
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(Json::parse(requests.back())["params"], Json::array({"chat-1", "0xm"}));
}

// Needs neither fixture nor backend, as the function is handed an already parsed value.
TEST(SharedUrlsResultError, ReadsOnlyATextErrorOfAnObject) {
  struct Case {
    const char* result;
    std::string expected;
  };
  // An empty text stands for "no error", so an empty error and a missing one come out alike. The
  // array and the bare string both contain the word "error" but have no member of that name, and
  // an error object is not searched for its message.
  for (const Case& c : {Case{R"({"error":"bad"})", "bad"}, Case{R"({"error":""})", ""}, Case{R"({"error":5})", ""},
                        Case{R"({"error":{"message":"bad"}})", ""}, Case{R"({"errors":"bad"})", ""},
                        Case{R"(["error","bad"])", ""}, Case{R"("error")", ""}, Case{"null", ""}}) {
    EXPECT_EQ(shared_urls::resultErrorText(Json::parse(c.result)), c.expected) << c.result;
  }
}

}  // namespace
