// The task bodies of the messages service, run on task-pool workers with their
// argument text. Each reads its argument back, calls the backend, and posts one
// JSON object to the argument's slot carrying the argument's identifiers and an
// "error" member; it catches the failures of its own work and posts them too. An
// argument that does not decode ends the task without a result.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/rpc/rpc_response.h"

namespace message {

// One page of a chat's messages with the reactions of that page.
void asyncFetchChatMessagesTask(std::string_view argText);
// A page reply with each message of its result's "messages" list that nests deeper than
// the reader reads left out, with a warning, and the rest as it came (blanks between
// members dropped); the text itself when it is not an object. Raises ReaderError only
// for a message that fails for another reason.
std::string withoutTooDeepMessages(std::string_view reply);
// callPrivateRPC for a call whose result holds a "messages" list: a reply whose reading
// failed on a message nested too deep is read again without it.
records::rpc::RpcResponse callLeavingOutTooDeepMessages(std::string_view method, const nlohmann::ordered_json& params);
// One page of a chat's pinned messages with the reactions of each of them.
void asyncFetchPinnedChatMessagesTask(std::string_view argText);
void asyncLoadCommunityMemberAllMessagesTask(std::string_view argText);
void asyncSearchMessagesTask(std::string_view argText);
void asyncFetchReactionsForMessageTask(std::string_view argText);
void asyncAddReactionTask(std::string_view argText);
void asyncRemoveReactionTask(std::string_view argText);
void asyncGetFirstUnseenMessageIdForTask(std::string_view argText);
void asyncMarkAllMessagesReadTask(std::string_view argText);
void asyncMarkCertainMessagesReadTask(std::string_view argText);
void asyncMarkMessageAsUnreadTask(std::string_view argText);
void asyncGetTextURLsToUnfurlTask(std::string_view argText);
void unfurlUrlsTask(std::string_view argText);
void asyncGetMessageByMessageIdTask(std::string_view argText);

}  // namespace message
