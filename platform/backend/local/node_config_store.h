// The node settings a profile changed: kept in its database and laid over the node
// configuration that GetNodeConfig answers, so that they last across logins.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace local_backend {

class ProfileDb;

// The configuration a node starts with for a profile (its installation id) with the
// profile's stored changes laid over it; without a profile, the defaults alone.
nlohmann::ordered_json nodeConfigOf(ProfileDb* profile, const std::string& dataRoot);

// Stores one value at a JSON pointer of the configuration ("/LogLevel",
// "/ZephelV2Config/LightClient").
void storeNodeConfigValue(ProfileDb& profile, const std::string& pointer, const nlohmann::ordered_json& value);

// SetProfileLogMaxBackups' work: the request {"maxLogBackups": n} with n from 1 to
// 50; the status reply, its error naming what was wrong.
std::string setProfileLogMaxBackups(const char* requestJson);

}  // namespace local_backend
