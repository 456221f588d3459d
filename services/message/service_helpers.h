// What the message service's files share: the JSON member readers of its replies, the
// page sizes, the guard of its result slots and the task arguments it starts.
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/tasks/task_receivers.h"
#include "core/utils/chat_key_checks.h"
#include "services/contacts/service.h"
#include "services/global/key_conversions.h"
#include "services/global/user_profile.h"
#include "services/message/error_kind.h"
#include "services/message/message_text.h"
#include "services/message/service.h"

namespace message::service_detail {

using Json = nlohmann::ordered_json;
using namespace records::messages;

const vlog::Logger kLog{"messages-service"};

constexpr std::int64_t kFirstPageLimit = 20;
constexpr std::int64_t kPageLimit = 40;

inline std::string userPubKey() { return global::getUserProfile()->getPubKey().toStdString(); }

// The member of an object; null for a missing member or a value that is no object.
inline const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

inline std::string textMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

inline std::int64_t integerMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

// The result's "error" text; an "error" of another kind is no error.
inline std::string errorText(const Json& object) { return textMember(object, "error"); }

inline Json parseObject(const std::string& text, const char* notAnObject) {
  Json result = records::treeFromText(text);
  if (!result.is_object()) throw ValueError(notAnObject);
  return result;
}

template <class T, class F>
std::vector<T> readArray(const Json* node, F&& read) {
  std::vector<T> values;
  if (!node || !node->is_array()) return values;
  values.reserve(node->size());
  for (const auto& element : *node) values.push_back(read(element));
  return values;
}

inline std::vector<MessageDto> readMessages(const Json* node) {
  return readArray<MessageDto>(node, [](const Json& element) { return toMessageDto(element); });
}

inline std::vector<ReactionDto> readReactions(const Json* node) {
  return readArray<ReactionDto>(node, [](const Json& element) { return toReactionDto(element); });
}

inline PinnedMessageEntry toPinnedMessageEntry(const Json& node) {
  PinnedMessageEntry entry;
  if (!node.is_object()) return entry;
  entry.pinnedAt = integerMember(node, "pinnedAt");
  entry.pinnedBy = textMember(node, "pinnedBy");
  if (const Json* message = member(node, "message")) entry.message = toMessageDto(*message);
  return entry;
}

// The last stop of a slot's result handling: whatever escapes it is logged here and
// goes no further.
template <class F>
void guarded(std::string_view slot, F&& handle) {
  try {
    handle();
  } catch (const std::exception& error) {
    logFailure(slot, error);
  }
}

inline std::optional<MentionedUser> mentionedUser(contacts::Service* contactsService, const std::string& text) {
  if (!contactsService) return std::nullopt;
  std::string key = text;
  if (isCompressedChatKey(text)) key = global::toDecompressedPk(text);
  if (key.empty()) return std::nullopt;
  try {
    const auto details = contactsService->getContactDetails(key);
    // A lookup that found nobody, or no name to show, names nobody.
    std::string name = records::contacts::preferredDisplayName(details.dto);
    if (details.dto.id.empty() || name.empty()) return std::nullopt;
    return MentionedUser{key, std::move(name)};
  } catch (const VeltrixError& error) {
    kLog.warn("mentioned user not found", {{"key", key}, {"msg", error.what()}});
    return std::nullopt;
  }
}

}  // namespace message::service_detail
