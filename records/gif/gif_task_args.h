// Argument records of the GIF service's recent and favourite lists. (The Klipy
// query: core/tasks.)
#pragma once

#include "core/tasks/task_arg.h"

namespace records::gif {

struct AsyncGetRecentGifsTaskArg : QObjectTaskArg {};

struct AsyncGetFavoriteGifsTaskArg : QObjectTaskArg {};

constexpr auto recordFields(Of<AsyncGetRecentGifsTaskArg>) {
  return table<AsyncGetRecentGifsTaskArg>("AsyncGetRecentGifsTaskArg:ObjectType", extends<QObjectTaskArg>);
}

constexpr auto recordFields(Of<AsyncGetFavoriteGifsTaskArg>) {
  return table<AsyncGetFavoriteGifsTaskArg>("AsyncGetFavoriteGifsTaskArg:ObjectType", extends<QObjectTaskArg>);
}

}  // namespace records::gif
