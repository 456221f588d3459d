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
// The list member of a reply whose result is itself the list of messages.
inline constexpr std::string_view kResultList{};
// A page reply with each message of its list that nests deeper than the reader reads at
// its place in the reply left out, with a warning each, and the rest as it came (blanks
// and comments between members dropped); the text itself when it is not an object. The
// list is the result's member `listMember`, or the result itself for kResultList. Raises
// ReaderError only for a message that fails for another reason.
std::string withoutTooDeepMessages(std::string_view reply, std::string_view listMember = "messages");
// callPrivateRPC for a call whose result holds a list of messages (as above): a reply
// whose reading failed on a message nested too deep is read again without it.
records::rpc::RpcResponse callLeavingOutTooDeepMessages(std::string_view method, const nlohmann::ordered_json& params,
                                                        std::string_view listMember = "messages");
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
