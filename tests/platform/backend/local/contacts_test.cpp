// The contact calls of the profile's contacts page on the local backend: a request sent
// and taken back, a mutual contact removed, the nickname and the three trust marks, each
// kept in the stored contacts list; and the error answers for what is no contact.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/chat_store.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using json = nlohmann::ordered_json;
using namespace local_backend_test;

// Each test changes a contact through a call, then reads the list again through stored(), so a
// change that showed only in the call's own reply would fail.
class LocalContacts : public MessagingProfile {
 protected:
  LocalContacts() : MessagingProfile("veltrix-contacts", "0x" + std::string(64, '7')) {}

  // The record the contacts list holds for the key, or null.
  json stored(const std::string& key) {
    // The list is fetched anew on each call, so a check after a change never sees an earlier copy.
    // For a key not listed the result is null, and indexing that yields null again, which equals
    // neither true, false nor a number: a missing contact fails the check instead of passing as
    // false or 0.
    for (const auto& c : result("zephelext_contacts", json::array()))
      if (c["id"] == key) return c;
    return json();
  }
};

TEST_F(LocalContacts, ASentRequestIsTakenBackAndAMutualContactRemoved) {
  const std::string someone = local_backend::ChatStore::peerKey("someone to ask");
  const json sent = result("zephelext_sendContactRequest", json::array({{{"id", someone}, {"message", "hi"}}}));
  EXPECT_EQ(sent["contacts"][0]["contactRequestState"], 2);
  EXPECT_EQ(sent["messages"][0]["contentType"], 11);
  EXPECT_EQ(stored(someone)["added"], true);
  const json taken = result("zephelext_retractContactRequest", json::array({{{"id", someone}}}));
  // The size counts the reply's top-level keys: one means it holds contacts and, unlike the reply
  // to the send, no messages. Stopping here also keeps the const lookup below from reading a
  // missing key.
  ASSERT_EQ(taken.size(), 1u) << taken.dump();
  EXPECT_EQ(taken["contacts"][0]["added"], false);
  EXPECT_EQ(stored(someone)["contactRequestState"], 0);
  EXPECT_EQ(stored(someone)["added"], false);

  // Echo is mutual: removing ends both sides; asking again undoes the removal.
  const json removed = result("zephelext_retractContactRequest", json::array({{{"id", m_echo}}}));
  EXPECT_EQ(removed["contacts"][0]["Removed"], true);
  EXPECT_EQ(stored(m_echo)["hasAddedUs"], false);
  // An empty message is accepted.
  result("zephelext_sendContactRequest", json::array({{{"id", m_echo}, {"message", ""}}}));
  EXPECT_EQ(stored(m_echo)["Removed"], false);
}

TEST_F(LocalContacts, TheNicknameAndTheTrustMarksAreKept) {
  const json named = result("zephelext_setContactLocalNickname", json::array({{{"id", m_echo}, {"nickname", "E"}}}));
  EXPECT_EQ(named["contacts"][0]["localNickname"], "E");
  // Each status differs from the one before it (2, 1, 0), so a call that stored nothing would
  // leave the previous number and fail.
  const struct {
    const char* method;
    int status;
  } marks[] = {{"zephelext_markAsUntrustworthy", 2}, {"zephelext_markAsTrusted", 1}, {"zephelext_removeTrustStatus", 0}};
  for (const auto& mark : marks) {
    EXPECT_TRUE(result(mark.method, json::array({m_echo})).is_null()) << mark.method;
    EXPECT_EQ(stored(m_echo)["trustStatus"], mark.status) << mark.method;
    // The nickname set above must survive every mark, which shows that a mark changes its own
    // field and leaves the rest of the record.
    EXPECT_EQ(stored(m_echo)["localNickname"], "E") << mark.method;
  }
  // An empty nickname is a valid value that clears the stored one.
  result("zephelext_setContactLocalNickname", json::array({{{"id", m_echo}, {"nickname", ""}}}));
  EXPECT_EQ(stored(m_echo)["localNickname"], "");
}

TEST_F(LocalContacts, WhatIsNoContactIsAnError) {
  // Parameters of the wrong shape give -32602, the JSON-RPC code for invalid params, even when the
  // contact exists, as with nickname 5 for m_echo. Well-formed parameters that name no contact
  // give -32000.
  const struct {
    const char* method;
    json params;
    int code;
  } cases[] = {
      {"zephelext_retractContactRequest", json::array({"not an object"}), -32602},
      {"zephelext_retractContactRequest", json::array({{{"id", "0x12"}}}), -32000},
      {"zephelext_setContactLocalNickname", json::array({{{"id", m_echo}, {"nickname", 5}}}), -32602},
      {"zephelext_setContactLocalNickname", json::array({{{"id", "nobody"}, {"nickname", "N"}}}), -32000},
      {"zephelext_markAsTrusted", json::array({"zQ3shcompressed"}), -32000},
      {"zephelext_removeTrustStatus", json::array(), -32602},
  };
  for (const auto& c : cases) {
    const json reply = call(c.method, c.params);
    // A reply without an error ends the test here, because indexing a const json by a missing key
    // is undefined.
    ASSERT_TRUE(reply.contains("error")) << c.method << " " << c.params.dump() << ": " << reply.dump();
    EXPECT_EQ(reply["error"]["code"], c.code) << c.method << " " << c.params.dump();
  }
  EXPECT_EQ(stored(m_echo)["localNickname"], "") << "nothing stored for a refused nickname";
}

}  // namespace
