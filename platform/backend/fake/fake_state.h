// The fake's internals that its C exports call (not for tests).
#pragma once

#include <string>
#include <vector>

#include "platform/backend/fake/fake_backend.h"
#include "platform/backend/veltrix_backend.h"

namespace fake_backend::detail {
char* giveText(const Reply& reply);  // a malloc'ed copy, tracked until freed
void release(void* text);
void installCallback(VeltrixSignalCallback callback);
Reply answerRpc(const char* request);
Reply answerExport(const char* name, std::vector<std::string> args);
}  // namespace fake_backend::detail
