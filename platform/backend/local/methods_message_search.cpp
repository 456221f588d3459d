// The message search: the messages of the named chats and of every channel of the
// named communities whose text holds the term, through the messages' full-text index
// (message_search.h), newest first.
#include <string>
#include <vector>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/message_search.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::vector<std::string> textsParam(const ordered_json& params, size_t index) {
  const ordered_json& list = param(params, index);
  if (!list.is_array()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an array");
  std::vector<std::string> texts;
  for (const auto& item : list) {
    if (!item.is_string())
      throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " holds a value that is not a text");
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

ordered_json searchInChatsAndCommunities(MethodContext& c, const ordered_json& params) {
  const std::vector<std::string> communityIds = textsParam(params, 0);
  MessageSearchQuery query;
  query.chatIds = textsParam(params, 1);
  query.term = stringParam(params, 2);
  const ordered_json& caseSensitive = param(params, 3);
  if (!caseSensitive.is_boolean()) throw RpcFailure(kInvalidParams, "parameter 3 is not a boolean");
  query.caseSensitive = caseSensitive.get<bool>();
  if (query.term.empty()) throw RpcFailure(kInvalidParams, "the searched term cannot be empty");
  // Makes the messages tables (and their index) in a profile that has none yet.
  ChatStore tables(c.profile());
  SqliteDb& db = c.profile().db();
  for (const auto& communityId : communityIds)
    db.run("SELECT id FROM chats WHERE json_extract(json, '$.communityId') = ?", {communityId},
           [&](const SqliteDb::Row& row) { query.chatIds.push_back(row.text(0)); });
  ordered_json messages = ordered_json::array();
  for (auto& message : searchMessages(db, query)) messages.push_back(std::move(message));
  return ordered_json{{"messages", std::move(messages)}};
}

const MethodRegistration kMessageSearch{
    {"zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", searchInChatsAndCommunities},
};

}  // namespace
}  // namespace local_backend
