// The message of the error a call raises, for tests of error texts.
#pragma once

#include <string>

template <class Error, class Call>
std::string errorMessageOf(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}
