// Argument record of the devices service's paired-installations task. (Pairing
// connection strings: core/tasks.)
#pragma once

#include "core/tasks/task_arg.h"

namespace devices {

struct AsyncLoadDevicesTaskArg : QObjectTaskArg {};

constexpr auto recordFields(records::Of<AsyncLoadDevicesTaskArg>) {
  return records::table<AsyncLoadDevicesTaskArg>("AsyncLoadDevicesTaskArg:ObjectType",
                                                 records::extends<QObjectTaskArg>);
}

}  // namespace devices
