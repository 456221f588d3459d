// The error handling of the community service's operations and result slots.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/log/log.h"

namespace community {

// Runs `body`; a catchable error (ours, the reader's, a JSON tree's) goes to
// `onError` with its message. Programming errors go on.
template <class Body, class OnError>
void catching(Body&& body, OnError&& onError) {
  try {
    body();
  } catch (const std::logic_error&) {
    throw;
  } catch (const std::exception& error) {
    onError(std::string(error.what()));
  }
}

// Runs `body`; a catchable error becomes one ERR line `message` with `msg` = its text.
// True when the body ran through.
template <class Body>
bool catchingLogged(const vlog::Logger& log, std::string_view message, Body&& body) {
  bool ran = true;
  catching(std::forward<Body>(body), [&](const std::string& error) {
    ran = false;
    log.error(message, {{"msg", error}});
  });
  return ran;
}

}  // namespace community
