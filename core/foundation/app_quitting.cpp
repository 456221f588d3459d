#include "core/foundation/app_quitting.h"

#include <atomic>

namespace {
std::atomic<bool> g_appQuitting{false};
}

bool appQuitting() { return g_appQuitting.load(); }
void setAppQuitting() { g_appQuitting.store(true); }
