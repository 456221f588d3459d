// Argument record of the activity center's notification page task. (The counts
// task: core/tasks.)
#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"
#include "core/tasks/task_arg_enums.h"
#include "records/activity_center/activity_center_group_texts.h"

namespace activity_center {

// One page of at most `limit` notifications of the group and read type. `generation`
// is the service's page generation when the page was asked; the task hands it back
// with the page, so that a page asked before the group or the read filter changed or
// the cursor was reset is recognised when it arrives.
struct AsyncActivityNotificationLoadTaskArg : QObjectTaskArg {
  std::string cursor;
  std::int64_t limit = 0;
  ActivityCenterGroup group = ActivityCenterGroup::All;
  ::ActivityCenterReadType readType = ::ActivityCenterReadType::All;
  std::int64_t generation = 0;
};

constexpr auto recordFields(records::Of<AsyncActivityNotificationLoadTaskArg>) {
  using R = AsyncActivityNotificationLoadTaskArg;
  return records::table<R>("AsyncActivityNotificationLoadTaskArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("cursor", &R::cursor), records::field("limit", &R::limit),
                           records::field("group", &R::group), records::field("readType", &R::readType),
                           records::field("generation", &R::generation));
}

}  // namespace activity_center
