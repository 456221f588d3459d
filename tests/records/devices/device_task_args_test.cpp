/*
 * Checks the exact JSON text of a filled AsyncLoadDevicesTaskArg: `$type` first, then the vptr and
 * slot handed to filled.
 */
#include "records/devices/device_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace devices;

TEST(DeviceTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncLoadDevicesTaskArg>(1, "asyncDevicesLoaded", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncLoadDevicesTaskArg:ObjectType","vptr":1,"slot":"asyncDevicesLoaded"})"),
  });
}

}  // namespace
