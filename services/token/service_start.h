// How the token service's files start a task: the body, the service's receiver
// handle and the answer slot on the argument, then the pool.
#pragma once

#include <string_view>

#include "core/tasks/task_receivers.h"
#include "core/tasks/thread_pool.h"
#include "services/token/service.h"

namespace token {

template <class Arg>
void Service::startTask(Arg& arg, void (*body)(std::string_view), const char* slot) {
  m_threadpool->start(addressTask(arg, body, this, slot));
}

}  // namespace token
