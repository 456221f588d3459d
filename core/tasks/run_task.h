// Runs one task on the current thread: checks that the argument text is one JSON
// value, logs its "$type", calls the task procedure and contains its failures.
#pragma once

#include "core/tasks/task_arg.h"

#include <string>
#include <string_view>

void runTask(TaskProc taskProc, const std::string& argText);

// Whether runTask calls the procedure for this argument text: one whole JSON value
// (a text holding bytes that are not UTF-8 is none). A caller that waits for a
// task's result checks first, since a task that never runs never answers.
bool isRunnableTaskArgText(std::string_view argText);
