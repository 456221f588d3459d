// The general and privacy calls that go to direct exports: what goes out, what a
// reply becomes, that a phrase reply that is no phrase never passes for one, and that
// no phrase, password or key reaches a log line.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "services/backend_calls/general_calls.h"
#include "services/backend_calls/privacy_calls.h"
#include "platform/backend/fake/fake_backend.h"
#include "core/json/reader_error.h"
#include "core/rpc/rpc_response.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using namespace backend_calls;

// Scripts the text a direct export returns, calls the wrapper, and checks the outgoing arguments,
// the resulting response, the number of texts freed and the log. The two kinds of wrapper treat
// bad replies differently. getRandomMnemonic checks the plain text itself and reports a failure
// inside the response with one log line. The privacy calls take any JSON value as the result, log
// nothing, and raise ReaderError when the reply is not JSON.
const std::string kPhrase12 =
    "abandon ability able about above absent absorb abstract absurd abuse access accident";

class DirectExports : public LogCapture {
 protected:
  // These overrides replace the base versions, so they call them explicitly. Capture starts before
  // the backend is reset and ends after the check for unfreed texts.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
    LogCapture::TearDown();
  }
  // words(3) gives "word0 word1 word2", with a space before each word but the first.
  static std::string words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? " " : "") + std::string("word") + std::to_string(i);
    return text;
  }
};

TEST_F(DirectExports, RandomMnemonicOfAStandardLengthIsTheResult) {
  // The last phrase has white space around it. That does not count towards the number of words,
  // yet the result must equal the reply with the white space still there.
  for (const auto& phrase : {kPhrase12, words(15), words(18), words(21), words(24), "  " + kPhrase12 + "\n"}) {
    // The checks below expect exactly one call, one freed text and one log line, so each phrase
    // starts from a clean backend and console.
    fake_backend::reset();
    clearConsole();
    fake_backend::scriptExport("GetRandomMnemonic", phrase);
    const auto reply = getRandomMnemonic();
    EXPECT_FALSE(reply.error);
    ASSERT_TRUE(reply.result.is_string());
    EXPECT_EQ(reply.result.get<std::string>(), phrase);
    // The export returns bare text without a JSON-RPC envelope, so id and jsonrpc hold 0 and "".
    EXPECT_EQ(reply.id, 0);
    EXPECT_EQ(reply.jsonrpc, "");
    EXPECT_EQ(fake_backend::calls("GetRandomMnemonic").size(), 1u);
    EXPECT_EQ(fake_backend::freeCount(), 1u);
    const auto lines = consoleLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("INF"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("random mnemonic generated successfully"), std::string::npos) << lines[0];
    // The generated phrases all contain "word1 " and the fixed one starts with "abandon", so these
    // two searches cover both kinds of phrase.
    EXPECT_EQ(console().find("word1 "), std::string::npos);
    EXPECT_EQ(console().find("abandon"), std::string::npos);
  }
}

TEST_F(DirectExports, RandomMnemonicFailuresAreErrorsWithoutAResult) {
  struct Case {
    fake_backend::Reply reply;
    std::string message;
  };
  // An "error" that is not a string still fails, but with an empty message. Empty, null and blank
  // replies share one message. "42" is valid JSON but carries no error member, so it is counted as
  // a phrase of one word. 13 words lie between two accepted lengths, which shows that a range
  // check would not do. The message gives the count and never the words.
  const Case cases[] = {
      {std::string(R"({"error":"no entropy"})"), "no entropy"},
      {std::string(R"({"error":12})"), ""},
      {std::string(""), "empty random mnemonic"},
      {std::nullopt, "empty random mnemonic"},
      {std::string(" \n\t"), "empty random mnemonic"},
      {std::string("42"), "random mnemonic of 1 words, expected 12, 15, 18, 21 or 24"},
      {words(11), "random mnemonic of 11 words, expected 12, 15, 18, 21 or 24"},
      {words(13), "random mnemonic of 13 words, expected 12, 15, 18, 21 or 24"},
      {words(25), "random mnemonic of 25 words, expected 12, 15, 18, 21 or 24"},
  };
  for (const auto& c : cases) {
    fake_backend::reset();
    clearConsole();
    fake_backend::scriptExport("GetRandomMnemonic", c.reply);
    const auto reply = getRandomMnemonic();
    ASSERT_TRUE(reply.error) << c.message;
    EXPECT_EQ(reply.error->code, -1);
    EXPECT_EQ(reply.error->message, c.message);
    EXPECT_TRUE(reply.result.is_null()) << c.message;
    // Holds for the null reply too: what the export returned is handed back once even when there
    // is no text.
    EXPECT_EQ(fake_backend::freeCount(), 1u);
    const auto lines = consoleLines();
    ASSERT_EQ(lines.size(), 1u) << c.message;
    EXPECT_NE(lines[0].find("ERR"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("error: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("procName=getRandomMnemonic"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("word1"), std::string::npos) << lines[0];
  }
}

TEST_F(DirectExports, PrivacyPayloadsAreExactAndTheReplyIsTheResult) {
  fake_backend::scriptExport("GetProfileEncryptionInfo", std::string(R"({"migrated":true,"error":""})"));
  const auto info = getProfileEncryptionInfo("abc");
  // The argument is compared as text, so spacing and key order matter as well as the values.
  EXPECT_EQ(fake_backend::calls("GetProfileEncryptionInfo").at(0).args, std::vector<std::string>{R"({"keyUID":"abc"})"});
  EXPECT_FALSE(info.error);
  EXPECT_EQ(info.result.dump(), R"({"migrated":true,"error":""})");

  const std::string password = "p\"w\xc3\xa9";
  fake_backend::scriptExport("ExportProfileDEK", std::string(R"({"dek":"00ff","error":null})"));
  const auto dek = exportProfileDEK("0xk", password);
  EXPECT_EQ(fake_backend::calls("ExportProfileDEK").at(0).args,
            std::vector<std::string>{"{\"keyUID\":\"0xk\",\"password\":\"p\\\"w\xc3\xa9\"}"});
  EXPECT_FALSE(dek.error);
  EXPECT_EQ(dek.result["dek"], "00ff");

  // A reply that is JSON but no object is still accepted, and the caller receives the bare string.
  fake_backend::scriptExport("ExportProfileDEK", std::string("\"not an object\""));
  EXPECT_EQ(exportProfileDEK("", "").result, "not an object");
  EXPECT_EQ(fake_backend::calls("ExportProfileDEK").at(1).args, std::vector<std::string>{R"({"keyUID":"","password":""})"});
  // Three calls were made since SetUp without a reset, so three texts were freed. This is also why
  // the last call's arguments are at index 1.
  EXPECT_EQ(fake_backend::freeCount(), 3u);
  EXPECT_EQ(console(), "");
}

// What the backend reports inside a privacy reply is the callers' to read: the reply is
// the result as it came, with no error of the wrapper's own and no log line.
TEST_F(DirectExports, AnErrorInsideAPrivacyReplyReachesTheCallerInTheResult) {
  for (const std::string reply : {R"({"error":"invalid password"})", R"({"dek":"","error":"database not migrated"})",
                                  R"({"error":{"code":3}})", R"({"error":false})"}) {
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one initializer list.
    for (const auto& call : {+[] { return getProfileEncryptionInfo("k"); }, +[] { return exportProfileDEK("k", "secret-pw"); }}) {
      fake_backend::reset();
      clearConsole();
      // Both exports are scripted because the loop body does not know which one the current call
      // uses.
      fake_backend::scriptExport("GetProfileEncryptionInfo", reply);
      fake_backend::scriptExport("ExportProfileDEK", reply);
      const auto answer = call();
      EXPECT_FALSE(answer.error) << reply;
      EXPECT_EQ(answer.result.dump(), reply);
      EXPECT_EQ(console(), "");
    }
  }
  // The answer depends on "migrated" alone: an error text beside it does not turn true into false,
  // and a reply without the member counts as not migrated.
  fake_backend::scriptExport("GetProfileEncryptionInfo", std::string(R"({"migrated":true,"error":"late"})"));
  EXPECT_TRUE(isProfileMigratedToDEK("k"));
  fake_backend::scriptExport("GetProfileEncryptionInfo", std::string(R"({"error":"no profile"})"));
  EXPECT_FALSE(isProfileMigratedToDEK("k"));
}

TEST_F(DirectExports, UnreadablePrivacyRepliesRaiseTheReaderError) {
  for (const fake_backend::Reply reply : {fake_backend::Reply(std::string("dek=00ff")), fake_backend::Reply(std::string("")),
                                          fake_backend::Reply(std::nullopt)}) {
    fake_backend::reset();
    fake_backend::scriptExport("ExportProfileDEK", reply);
    fake_backend::scriptExport("GetProfileEncryptionInfo", reply);
    EXPECT_THROW(exportProfileDEK("k", "secret-pw"), records::ReaderError);
    EXPECT_THROW(getProfileEncryptionInfo("k"), records::ReaderError);
    // Two calls, two frees: the returned text is released although reading it raised an exception.
    EXPECT_EQ(fake_backend::freeCount(), 2u);
  }
  EXPECT_EQ(console(), "");
}

TEST(DecodeJsonNode, ReadsAnyValueAndRejectsNonJson) {
  // White space around the value is accepted, and "b" stays before "a" because members keep the
  // order of the text.
  EXPECT_EQ(decodeJsonNode(R"( {"b":1,"a":[true,null]} )").dump(), R"({"b":1,"a":[true,null]})");
  EXPECT_EQ(decodeJsonNode("12").dump(), "12");
  EXPECT_THROW(decodeJsonNode(""), records::ReaderError);
  EXPECT_THROW(decodeJsonNode("{\"a\":"), records::ReaderError);
}

}  // namespace
