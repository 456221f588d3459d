// The profile's installations: this device's own, made on first use from the
// profile's settings, and those paired since, kept in the profile database in the
// order they arrived.
#pragma once

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;
class SqliteDb;

// Every installation, this device's first.
nlohmann::ordered_json installationsOf(MethodContext& c);
// Stores a paired device's installation (a new one, or a newer record of a known one)
// and announces it as the other devices would: "messages.new" {"installations":[it]}.
void addPairedInstallation(MethodContext& c, const nlohmann::ordered_json& installation);
// This device's installation record: enabled, "linux", made now.
nlohmann::ordered_json ownInstallation(const std::string& id, const std::string& identity, const std::string& name);
// A profile that came from another device: `own` becomes this device's installation,
// first in the list, before those the profile brought along (the sender's among them).
void putOwnInstallationFirst(SqliteDb& db, const nlohmann::ordered_json& own);

}  // namespace local_backend
