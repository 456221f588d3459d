// What the chat service's files share: the event helpers it emits chat events with and the
// JSON member readers of its replies.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "services/global/user_profile.h"

namespace chat::service_detail {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::chat;

// A const at namespace scope has internal linkage, so each source file that includes this header
// gets its own logger under the same name, without a clash at link time.
const vlog::Logger kLog{"chat-service"};

// The label of the program's own ENS usernames ("<name>.veltrix.eth").
constexpr const char* kEnsLabel = "veltrix";

template <class A, class T>
void emitShared(EventEmitter& events, Event<A> event, std::shared_ptr<T> args) {
  // The record is passed by reference and the pointer is dereferenced unchecked, so args must not
  // be null.
  events.emitEvent(event, *args);
}

inline ChatArgs chatArgs(const std::string& communityId, const std::string& chatId) {
  ChatArgs args;
  args.communityId = communityId;
  args.chatId = chatId;
  return args;
}

inline void emitChatArgs(EventEmitter& events, Event<ChatArgs> event, const std::string& communityId,
                         const std::string& chatId) {
  emitShared(events, event, std::make_shared<ChatArgs>(chatArgs(communityId, chatId)));
}

inline const char* kindName(const Json& node) { return node.type_name(); }

// A missing key makes at() throw, so callers test with contains() when the member is optional. The
// returned reference points into result and lives no longer than it.
inline const Json& arrayMember(const Json& result, const char* key) {
  const Json& member = result.at(key);
  if (!member.is_array()) throw ValueError(std::string(key) + " is not an array but " + kindName(member));
  return member;
}

// Never throws over the shape of the JSON: a result that is no object, a missing key and a member
// that is no string all give the empty text, which callers read as no error.
inline std::string textMember(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline std::string userPubKey() { return global::getUserProfile()->getPubKey().toStdString(); }

}  // namespace chat::service_detail
