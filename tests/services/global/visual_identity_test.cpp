// Emoji hashes and colour ids from the backend's envelope replies: the answer, and
// the one ERR line of each kind of failure.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/fake/fake_backend.h"
#include "services/global/visual_identity.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// 4 + 128 = 132 characters. The replies are scripted, so the key never decides an answer here; it
// only has to reach the backend unchanged.
const std::string kKey = "0x04" + std::string(128, 'a');

class VisualIdentity : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so that no scripted reply or recorded call reaches the next test.
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // No line for "", else exactly one line holding the text.
  void expectLogged(std::string_view text) {
    // Counts every line since the last clearConsole(), so callers clear first. The ASSERT leaves
    // only this helper: lines[0] is never read from an empty list, and the caller's loop goes on
    // to its next row.
    const auto lines = consoleLines();
    if (text.empty()) {
      EXPECT_TRUE(lines.empty()) << console();
    } else {
      ASSERT_EQ(lines.size(), 1u) << console();
      EXPECT_NE(lines[0].find(text), std::string::npos) << lines[0];
    }
  }
};

TEST_F(VisualIdentity, EmojiHashAnswers) {
  // The hash alone does not tell the failures apart, since "[]" is also the answer to an empty
  // result. An element that is not a string keeps its place as "", and a result that is no array
  // gives "[]" without a line. An error reply is logged differently from an unreadable one, and an
  // unknown field such as "extra" makes a reply unreadable.
  const struct {
    const char* reply;
    const char* hash;
    const char* logged;  // part of the one ERR line, or "" for none
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":0,"result":["😀","🐙"]})", R"(["😀", "🐙"])", ""},
      {R"({"jsonrpc":"2.0","id":0,"result":[]})", "[]", ""},
      {R"({"jsonrpc":"2.0","id":0,"result":[1]})", R"([""])", ""},
      {R"({"jsonrpc":"2.0","id":0,"result":["a\"b\\c"]})", R"(["a\"b\\c"])", ""},
      {R"({"jsonrpc":"2.0","id":0,"result":"😀"})", "[]", ""},
      {R"({"jsonrpc":"2.0","id":0,"error":{"code":-1,"message":"bad key"}})", "[]", "error emojiHashOf: "},
      {"not json", "[]", "procName=emojiHashOf"},
      {R"({"jsonrpc":"2.0","id":0,"result":[],"extra":1})", "[]", "procName=emojiHashOf"},
  };
  for (const auto& c : cases) {
    clearConsole();
    fake_backend::scriptExport("EmojiHash", std::string(c.reply));
    EXPECT_EQ(global::emojiHashOf(kKey), c.hash) << c.reply;
    expectLogged(c.logged);
  }
  EXPECT_EQ(fake_backend::calls("EmojiHash").back().args, std::vector<std::string>{kKey});
  // Checked after all eight replies, so the failing ones must leave no text outstanding either.
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

TEST_F(VisualIdentity, ColorIdAnswers) {
  // A result of the wrong type, "7" as a string, gives 0 silently; only the last two rows log.
  const struct {
    const char* reply;
    std::int64_t id;
    const char* logged;
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":0,"result":7})", 7, ""},
      {R"({"jsonrpc":"2.0","id":0,"result":"7"})", 0, ""},
      {R"({"jsonrpc":"2.0","id":0,"error":{"code":-1,"message":"bad key"}})", 0, "errDescription=\"bad key\""},
      {"{", 0, "procName=colorIdOf"},
  };
  for (const auto& c : cases) {
    clearConsole();
    fake_backend::scriptExport("ColorID", std::string(c.reply));
    EXPECT_EQ(global::colorIdOf(kKey), c.id) << c.reply;
    expectLogged(c.logged);
  }
}

TEST_F(VisualIdentity, UnreadableReplyNamesTheErrorWithoutTheLetterC) {
  fake_backend::scriptExport("ColorID", std::nullopt);  // a null reply reads as an empty text
  EXPECT_EQ(global::colorIdOf(kKey), 0);
  const std::string line = console();
  EXPECT_NE(line.find("error: "), std::string::npos) << line;
  EXPECT_NE(line.find("errName="), std::string::npos) << line;
  // The key is matched as spelled here. An error reply is logged with errDescription= instead, so
  // the two spellings must not be unified.
  EXPECT_NE(line.find("errDesription="), std::string::npos) << line;
}

}  // namespace
