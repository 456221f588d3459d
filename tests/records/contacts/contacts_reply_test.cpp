// The contacts reply read contact by contact from its text: the same contacts, in the
// same order, as reading each element of the reply's tree, and the failures the tree has.
#include "records/contacts/contacts_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json/json_writer.h"
#include "core/json/reader_error.h"
#include "core/rpc/rpc_response.h"

namespace {

using records::contacts::ContactsDto;
using records::contacts::ContactsReply;

std::string replyOf(const std::string& result) {
  return std::string(R"({"jsonrpc":"2.0","id":7,"result":)") + result + "}";
}

std::string textOf(const ContactsDto& contact) {
  std::string text;
  records::JsonWriter writer(text);
  records::Codec<ContactsDto>::write(writer, contact);
  return text;
}

// Each contact as the record writer writes it, read both ways; or the reader's message.
struct Reading {
  std::vector<std::string> contacts;
  std::optional<std::string> failure;
};

Reading streamed(const std::string& result) {
  Reading out;
  try {
    for (const ContactsDto& contact : records::rpc::readRpcReply<ContactsReply>(replyOf(result)).result.contacts)
      out.contacts.push_back(textOf(contact));
  } catch (const records::ReaderError& error) {
    out.failure = error.message();
  }
  return out;
}

Reading fromTree(const std::string& result) {
  Reading out;
  try {
    const records::rpc::RpcResponse response = records::rpc::readRpcResponse(replyOf(result));
    if (response.result.is_array())
      for (const auto& element : response.result) out.contacts.push_back(textOf(records::contacts::toContactsDto(element)));
  } catch (const records::ReaderError& error) {
    out.failure = error.message();
  }
  return out;
}

TEST(ContactsReplyTest, ContactsComeInTheirOrderAsTheTreeGivesThem) {
  const ContactsReply reply = records::rpc::readRpcReply<ContactsReply>(replyOf(R"([
    {"id":"0x04b","displayName":"Nova","added":true,"unknown":{"x":[1,2]},"blocked":"yes",
     "images":{"thumbnail":{"localUrl":"file:///t"}},"contactRequestState":9,"emojiHash":["a","b"]},
    {"id":"0x04a","name":"nova.eth","ensVerified":false,"trustStatus":2},
    {"id":"0x04b","displayName":"Nova again"}
  ])"));
  EXPECT_EQ(reply.id, 7);
  EXPECT_TRUE(reply.result.error.empty());
  ASSERT_EQ(reply.result.contacts.size(), 3u);
  // A repeated key is kept twice, as the list came: the service's cache keeps the later.
  EXPECT_EQ(reply.result.contacts[0].displayName, "Nova");
  EXPECT_TRUE(reply.result.contacts[0].added);
  EXPECT_FALSE(reply.result.contacts[0].blocked);
  EXPECT_EQ(reply.result.contacts[0].contactRequestState, 0);
  EXPECT_EQ(reply.result.contacts[0].image.thumbnail, "file:///t");
  EXPECT_EQ(reply.result.contacts[0].emojiHash, R"(["a","b"])");
  EXPECT_EQ(reply.result.contacts[1].name, "");  // an unverified name is no name
  EXPECT_EQ(reply.result.contacts[2].displayName, "Nova again");
}

// Every result, read contact by contact, gives what reading its tree gave: the same
// contacts, none for a result that is no list, and the same failure where the tree fails;
// only a number too large for a member the contact reads leniently, which the tree
// refused, now gives that member's default.
TEST(ContactsReplyTest, ReadsAndFailsAsTheTreeOfTheReply) {
  const struct {
    const char* result;
    std::optional<std::string> treeFailure;
    std::optional<std::string> failure;
  } cases[] = {
      {"null", std::nullopt, std::nullopt},
      {"[]", std::nullopt, std::nullopt},
      {R"({"contacts":[{"id":"0x1"}]})", std::nullopt, std::nullopt},
      {R"("contacts")", std::nullopt, std::nullopt},
      {"3", std::nullopt, std::nullopt},
      {R"([1,"two",null,{"id":"0x1","alias":"Calm Owl"},])", std::nullopt, std::nullopt},
      {R"([{"id":"0x1","lastUpdated":1e3,"bio":"\u00e9"}])", std::nullopt, std::nullopt},
      {R"([{"id":"0x1","name":"x","name":"y"}])", "Unexpected duplicated field name", "Unexpected duplicated field name"},
      {R"([{"id":"0x1","images":{"large":{"localUrl":"a","localUrl":"b"}}}])", "Unexpected duplicated field name",
       "Unexpected duplicated field name"},
      {"1e400", "number overflow", "number overflow"},
      {R"([{"id":"0x1"},{"id":"0x2","lastUpdated":1e400}])", "number overflow", std::nullopt},
  };
  for (const auto& c : cases) {
    const Reading tree = fromTree(c.result);
    const Reading text = streamed(c.result);
    EXPECT_EQ(tree.failure, c.treeFailure) << c.result;
    EXPECT_EQ(text.failure, c.failure) << c.result;
    if (!tree.failure) EXPECT_EQ(text.contacts, tree.contacts) << c.result;
  }
  const Reading overflow = streamed(R"([{"id":"0x1"},{"id":"0x2","lastUpdated":1e400}])");
  ASSERT_EQ(overflow.contacts.size(), 2u);
  EXPECT_EQ(overflow.contacts[1], fromTree(R"([{"id":"0x2"}])").contacts.at(0));
}

}  // namespace
