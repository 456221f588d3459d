// Runs one task on the current thread: checks that the argument text is one JSON
// value, logs its "$type", calls the task procedure and contains its failures.
#pragma once

#include "core/tasks/task_arg.h"

#include <string>

void runTask(TaskProc taskProc, const std::string& argText);
