// The read state of stored messages kept in columns of their own: a profile database
// written before those columns existed (kept in fixtures/, with the answers it gave
// then) is brought up to date on first use and answers exactly as before, and the
// first unseen message and the unseen counts stay in step with the messages' records
// through every road that stores, reads, edits or deletes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/local/message_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VELTRIX_SOURCE_DIR) / "tests/platform/backend/local/fixtures";

json fixtureAnswers() {
  std::ifstream in(kFixtures / "profile_schema0_answers.json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// A flag of a record as SQLite reads it: a number counts by being other than zero.
bool flag(const json& record, const char* key, bool absent) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return absent;
  return it->is_number() ? it->get<double>() != 0 : it->get<bool>();
}

long long userVersion(local_backend::SqliteDb& db) {
  long long version = -1;
  db.run("PRAGMA user_version", {}, [&](const local_backend::SqliteDb::Row& row) { version = row.integer(0); });
  return version;
}

class MessageReadState : public MessagingProfile {
 protected:
  // The key and name the fixture's profile was made under.
  MessageReadState() : MessagingProfile("veltrix-read-state", "0x" + std::string(64, '7')) {}

  // The profile's database replaced by the fixture's, then opened as a login opens it.
  void openFixture() {
    take(Logout());
    const fs::path file = m_dir / "standin" / (m_keyUid + ".sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    fs::copy_file(kFixtures / "profile_schema0.sqlite", file);
    local_backend::Backend::instance().activate(m_keyUid);
  }

  local_backend::ProfileDb& profile() { return local_backend::Backend::instance().activeProfile(); }

  // What the stored answers hold, asked again.
  json answers() {
    local_backend::MessageStore store(profile());
    json out = json::object();
    out["chats"] = result("zephelext_activeChats", json::array());
    json perChat = json::object();
    for (const auto& chat : out["chats"]) {
      const std::string id = chat["id"];
      json entry;
      entry["page"] = result("zephelext_chatMessages", json::array({id, "", 1000}));
      entry["pins"] = result("zephelext_chatPinnedMessages", json::array({id, "", 100}));
      entry["firstUnseen"] = store.firstUnseen(id);
      const auto counts = store.unseen(id);
      entry["unseenMessages"] = counts.messages;
      entry["unseenMentions"] = counts.mentions;
      const auto oldest = store.oldestClock(id);
      entry["oldestClock"] = oldest ? json(*oldest) : json();
      perChat[id] = entry;
    }
    out["perChat"] = perChat;
    out["contacts"] = result("zephelext_contacts", json::array());
    out["settings"] = profile().settings();
    return out;
  }

  // The first unseen message and the unseen counts of the chat read from the messages'
  // records themselves, every one of them.
  json fromRecords(const std::string& chatId) {
    json out{{"firstUnseen", ""}, {"messages", 0}, {"mentions", 0}};
    for (const auto& message : local_backend::ChatStore(profile()).messages(chatId)) {
      if (flag(message, "seen", true) || flag(message, "deleted", false)) continue;
      if (out["firstUnseen"] == "") out["firstUnseen"] = message["id"];
      out["messages"] = out["messages"].get<int>() + 1;
      if (flag(message, "mentioned", false)) out["mentions"] = out["mentions"].get<int>() + 1;
    }
    return out;
  }
  json fromColumns(const std::string& chatId) {
    local_backend::MessageStore store(profile());
    const auto counts = store.unseen(chatId);
    return json{{"firstUnseen", store.firstUnseen(chatId)}, {"messages", counts.messages}, {"mentions", counts.mentions}};
  }
};

TEST_F(MessageReadState, AProfileFromBeforeTheColumnsAnswersAsItDidAndIsUpgradedOnce) {
  openFixture();
  const json before = fixtureAnswers();
  const json after = answers();
  EXPECT_EQ(after["chats"], before["chats"]);
  EXPECT_EQ(after["contacts"], before["contacts"]);
  EXPECT_EQ(after["settings"], before["settings"]);
  ASSERT_EQ(after["perChat"].size(), before["perChat"].size());
  for (const auto& [id, entry] : before["perChat"].items())
    for (const auto& [key, value] : entry.items()) EXPECT_EQ(after["perChat"][id][key], value) << id << " " << key;
  EXPECT_EQ(userVersion(profile().db()), 2);
  // Logged in again, the upgraded file answers the same and is not upgraded twice.
  reopen();
  EXPECT_EQ(answers(), after);
  EXPECT_EQ(userVersion(profile().db()), 2);
}

// Every road that changes a message's read state, on the fixture's chats (whose
// columns the upgrade filled) and on a chat made afterwards: after each step the
// columns answer what the records say.
// The same file gets the messages' full-text index, filled from the messages it holds:
// each stored text is found by its upper-cased middle.
TEST_F(MessageReadState, AProfileFromBeforeTheSearchIndexFindsItsStoredTexts) {
  openFixture();
  std::size_t checked = 0;
  for (const auto& chat : result("zephelext_activeChats", json::array())) {
    const std::string chatId = chat["id"];
    for (const auto& message : local_backend::ChatStore(profile()).messages(chatId)) {
      const std::string text = message.value("text", std::string());
      if (flag(message, "deleted", false) || text.size() < 5 || text.find_first_of("\"%_\\") != std::string::npos ||
          std::any_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x80; }))
        continue;
      std::string term = text.substr(1, text.size() - 2);
      std::transform(term.begin(), term.end(), term.begin(), [](unsigned char c) { return char(std::toupper(c)); });
      const json found = result("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm",
                                json::array({json::array(), json::array({chatId}), term, false}))["messages"];
      EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const json& m) { return m["id"] == message["id"]; }))
          << term;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
  EXPECT_EQ(userVersion(profile().db()), 2);
}

TEST_F(MessageReadState, TheColumnsFollowTheRecordsThroughEveryChange) {
  openFixture();
  const json chats = result("zephelext_activeChats", json::array());
  std::vector<std::string> ids;
  for (const auto& chat : chats) ids.push_back(chat["id"]);
  const std::string fresh = quietChat("Newcomer");
  ids.push_back(fresh);
  const std::string quiet = local_backend::ChatStore::peerKey("Quiet Peer");
  const std::string busy = local_backend::ChatStore::peerKey("Busy Peer");
  const auto messagesOf = [&](const std::string& chatId) {
    return result("zephelext_chatMessages", json::array({chatId, "", 1000}))["messages"];
  };
  const auto firstFrom = [&](const std::string& chatId, bool mine, bool unseen) {
    const json page = messagesOf(chatId);
    for (auto it = page.rbegin(); it != page.rend(); ++it)
      if (((*it)["from"] == m_me) == mine && (!unseen || !flag(*it, "seen", true)) && !flag(*it, "deleted", false))
        return (*it)["id"].get<std::string>();
    return std::string();
  };
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"as upgraded", [] {}},
      {"incoming messages", [&] {
         for (const char* text : {"one", "two", "three"})
           runAction("peerMessage", json{{"peer", "Newcomer"}, {"text", text}});
       }},
      {"an incoming message that mentions the user", [&] {
         local_backend::ChatStore store(profile());
         json message = store.messages(fresh).back();
         message["id"] = "0x" + std::string(64, 'f');
         message["clock"] = message["clock"].get<std::int64_t>() + 1;
         message["mentioned"] = true;
         store.putMessage(message);
       }},
      {"one read", [&] { result("zephelext_markMessagesRead", json::array({fresh, {firstFrom(fresh, false, true)}})); }},
      {"an own message sent", [&] { send(fresh, "mine"); }},
      {"unread from the first incoming", [&] {
         result("zephelext_markMessageAsUnread", json::array({busy, firstFrom(busy, false, false)}));
       }},
      {"an unseen message edited by its sender", [&] {
         local_backend::ChatStore store(profile());
         json message = *store.message(firstFrom(fresh, false, true));
         message["text"] = "changed";
         store.putMessage(message);
       }},
      {"an unseen message removed", [&] {
         profile().db().run("DELETE FROM messages WHERE id = ?", {firstFrom(quiet, false, true)});
       }},
      {"an own message deleted", [&] { result("zephelext_deleteMessageAndSend", json::array({firstFrom(fresh, true, false)})); }},
      {"an unseen message marked deleted", [&] {
         local_backend::MessageStore store(profile());
         store.markDeleted(*store.chats().message(firstFrom(busy, false, true)), m_me);
       }},
      {"all read", [&] { result("zephelext_markAllRead", json::array({busy})); }},
      {"unread again", [&] { result("zephelext_markMessageAsUnread", json::array({quiet, firstFrom(quiet, false, false)})); }},
      {"the history cleared", [&] { result("zephelext_clearHistory", json::array({{{"id", fresh}}})); }},
      {"logged in again", [&] { reopen(); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.run();
    for (const auto& id : ids) EXPECT_EQ(fromColumns(id), fromRecords(id)) << step.step << ", chat " << id;
  }
}

// The first unseen message is the oldest by clock, then by id, of the unseen ones
// that are not deleted, whatever order they were stored in.
TEST_F(MessageReadState, TheFirstUnseenIsTheOldestByClockThenId) {
  const std::string chat = quietChat("Order Peer");
  local_backend::ChatStore store(profile());
  const auto put = [&](const std::string& id, std::int64_t clock, bool seen, bool deleted) {
    store.putMessage(json{{"id", id}, {"chatId", chat}, {"localChatId", chat}, {"from", chat}, {"clock", clock},
                          {"seen", seen}, {"deleted", deleted}});
  };
  put("0x05", 50, false, false);
  put("0x03", 30, true, false);
  put("0x02", 40, false, false);
  put("0x01", 40, false, false);
  put("0x00", 10, false, true);
  local_backend::MessageStore messages(profile());
  EXPECT_EQ(messages.firstUnseen(chat), "0x01");
  EXPECT_EQ(messages.oldestClock(chat), 10);
  EXPECT_EQ(messages.oldestClock("0xnochat"), std::nullopt);
  EXPECT_EQ(fromColumns(chat), fromRecords(chat));
}

}  // namespace
