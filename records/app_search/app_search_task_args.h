// Argument records of the app search's message search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/tasks/task_arg.h"

namespace records::app_search {

// The search term of a message search, and the number its caller gave the search; the
// answer carries the number back, so that the caller tells its searches apart even when
// two ask the same.
struct AsyncSearchMessagesTaskArg : QObjectTaskArg {
  std::string searchTerm;
  bool caseSensitive = false;
  std::int64_t searchNumber = 0;
};

// Searches the given chats and communities; written with its own lists first,
// then the term.
struct AsyncSearchMessagesInChatsAndCommunitiesTaskArg : AsyncSearchMessagesTaskArg {
  std::vector<std::string> communityIds;
  std::vector<std::string> chatIds;
};

constexpr auto recordFields(Of<AsyncSearchMessagesTaskArg>) {
  using R = AsyncSearchMessagesTaskArg;
  return table<R>("AsyncSearchMessagesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("searchTerm", &R::searchTerm), field("caseSensitive", &R::caseSensitive),
                  field("searchNumber", &R::searchNumber));
}

constexpr auto recordFields(Of<AsyncSearchMessagesInChatsAndCommunitiesTaskArg>) {
  using R = AsyncSearchMessagesInChatsAndCommunitiesTaskArg;
  return table<R>("AsyncSearchMessagesInChatsAndCommunitiesTaskArg:ObjectType", extends<AsyncSearchMessagesTaskArg>,
                  field("communityIds", &R::communityIds), field("chatIds", &R::chatIds));
}

}  // namespace records::app_search
