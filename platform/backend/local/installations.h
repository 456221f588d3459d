// The profile's installations: this device's own, made on first use from the
// profile's settings, and those paired since, kept in the profile database in the
// order they arrived.
#pragma once

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

// Every installation, this device's first.
nlohmann::ordered_json installationsOf(MethodContext& c);
// Stores a paired device's installation (a new one, or a newer record of a known one)
// and announces it as the other devices would: "messages.new" {"installations":[it]}.
void addPairedInstallation(MethodContext& c, const nlohmann::ordered_json& installation);

}  // namespace local_backend
