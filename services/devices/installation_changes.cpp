#include "services/devices/installation_changes.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "records/signals/payload_dtos.h"

namespace devices {

using signal_records::InstallationDto;

struct InstallationChanges::Change {
  std::string installationId;
  // At most one of these is set; none: the installation was deleted.
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::optional<InstallationDto> announced;
};

void InstallationChanges::renamed(const std::string& installationId, const std::string& name) {
  m_changes.push_back(std::make_shared<const Change>(Change{installationId, name, std::nullopt, std::nullopt}));
}

void InstallationChanges::enabled(const std::string& installationId, bool enabled) {
  m_changes.push_back(std::make_shared<const Change>(Change{installationId, std::nullopt, enabled, std::nullopt}));
}

void InstallationChanges::removed(const std::string& installationId) {
  m_changes.push_back(std::make_shared<const Change>(Change{installationId, std::nullopt, std::nullopt, std::nullopt}));
}

void InstallationChanges::announced(const InstallationDto& installation) {
  m_changes.push_back(std::make_shared<const Change>(Change{installation.id, std::nullopt, std::nullopt, installation}));
}

void InstallationChanges::applyTo(std::vector<std::shared_ptr<InstallationDto>>& installations) const {
  for (const auto& change : m_changes) {
    const auto listed = std::find_if(installations.begin(), installations.end(), [&](const auto& installation) {
      return installation && installation->id == change->installationId;
    });
    // The listing's records are this answer's own; an announced one is copied anew, so
    // that a later change of it leaves the kept change as it was.
    if (change->announced) {
      auto fresh = std::make_shared<InstallationDto>(*change->announced);
      if (listed == installations.end())
        installations.push_back(std::move(fresh));
      else
        *listed = std::move(fresh);
      continue;
    }
    if (listed == installations.end()) continue;
    if (change->name)
      (*listed)->metadata.name = *change->name;
    else if (change->enabled)
      (*listed)->enabled = *change->enabled;
    else
      installations.erase(listed);
  }
}

}  // namespace devices
