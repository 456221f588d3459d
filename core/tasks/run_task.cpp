#include "core/tasks/run_task.h"

#include "core/foundation/top_level_member.h"
#include "core/log/log.h"

#include <exception>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
const vlog::Logger kLog{"task-threadpool"};
}

bool isRunnableTaskArgText(std::string_view argText) { return readTopLevelString(argText, "$type", true).valid; }

void runTask(TaskProc taskProc, const std::string& argText) {
  // The text is checked whole but never logged: arguments may carry secrets. A
  // broken text is told by its type and the byte position of the error.
  TopLevelMember type = readTopLevelString(argText, "$type", true);
  if (!type.valid) {
    std::string typeText = readTopLevelString(argText, "$type", false).value.value_or("");
    kLog.error("[threadpool task thread] parsing task arg",
               {{"messageType", typeText}, {"position", type.errorByte}, {"bytes", argText.size()}});
    return;
  }
  // The thread's id costs a system call: asked for only when the line is written.
  if (kLog.enabled(vlog::Level::Debug))
    kLog.debug("[threadpool task thread] initiating task",
               {{"messageType", type.value.value_or("")}, {"threadid", static_cast<long>(::syscall(SYS_gettid))}});
  try {
    if (taskProc) taskProc(argText);
  } catch (const std::exception& e) {
    kLog.error("[threadpool task thread] exception", {{"error", e.what()}});
  } catch (...) {
    kLog.error("[threadpool task thread] exception", {{"error", "unknown error"}});
  }
}
