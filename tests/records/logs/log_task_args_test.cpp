/*
 * Checks the exact JSON text of the three log task arguments, each filled with sample values.
 * logsDir and dataDir come right after `$type`, the start time and the file limit follow where a
 * record has them, and vptr and slot close the text.
 */
#include "records/logs/log_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::logs;

TEST(LogTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // Numbers are written bare, as 1700000000 and 10, and the slashes in a path such as /d/logs are
  // not escaped.
  expectTaskArgTexts({
      taskArgCase(filled<LogsSizeTaskArg>(1, "onLogsSizeComputed", [](auto& a) { a.logsDir = "/d/logs"; a.dataDir = "/d"; }),
                  R"({"$type":"LogsSizeTaskArg:ObjectType","logsDir":"/d/logs","dataDir":"/d","vptr":1,"slot":"onLogsSizeComputed"})"),
      taskArgCase(filled<ClearOldLogsTaskArg>(2, "onOldLogsCleanupFinished", [](auto& a) { a.logsDir = "/d/logs"; a.dataDir = "/d"; a.processStartedAtUnix = 1700000000; }),
                  R"({"$type":"ClearOldLogsTaskArg:ObjectType","logsDir":"/d/logs","dataDir":"/d","processStartedAtUnix":1700000000,"vptr":2,"slot":"onOldLogsCleanupFinished"})"),
      taskArgCase(filled<LogFamilyCleanupTaskArg>(3, "onLogFamilyCleanupFinished", [](auto& a) { a.logsDir = "/d/logs"; a.dataDir = "/d"; a.processStartedAtUnix = 1700000000; a.maxFilesPerFamily = 10; }),
                  R"({"$type":"LogFamilyCleanupTaskArg:ObjectType","logsDir":"/d/logs","dataDir":"/d","processStartedAtUnix":1700000000,"maxFilesPerFamily":10,"vptr":3,"slot":"onLogFamilyCleanupFinished"})"),
  });
}

}  // namespace
