// Reading one member of a backend JSON object with a default: a missing or null
// member gives the fallback, a member of another type is a ValueError naming it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/errors.h"

namespace global {

template <class T>
T jsonMember(const nlohmann::json& object, const char* key, T fallback) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  try {
    return it->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw ValueError(std::string("member \"") + key + "\" has the wrong type");
  }
}

}  // namespace global
