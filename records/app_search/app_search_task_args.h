// Argument records of the app search's message search.
#pragma once

#include <string>
#include <vector>

#include "core/tasks/task_arg.h"

namespace records::app_search {

// The search term of a message search.
struct AsyncSearchMessagesTaskArg : QObjectTaskArg {
  std::string searchTerm;
  bool caseSensitive = false;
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
                  field("searchTerm", &R::searchTerm), field("caseSensitive", &R::caseSensitive));
}

constexpr auto recordFields(Of<AsyncSearchMessagesInChatsAndCommunitiesTaskArg>) {
  using R = AsyncSearchMessagesInChatsAndCommunitiesTaskArg;
  return table<R>("AsyncSearchMessagesInChatsAndCommunitiesTaskArg:ObjectType", extends<AsyncSearchMessagesTaskArg>,
                  field("communityIds", &R::communityIds), field("chatIds", &R::chatIds));
}

}  // namespace records::app_search
