// The changes made to the profile's installations while a listing of them is out:
// renames, pairings and unpairings, deletions, and installations another device
// announced. A listing may have been read before such a change and answer after it;
// its installations get the changes made again, in the order they were made, so that
// the answer does not undo them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace signal_records {
struct InstallationDto;
}  // namespace signal_records

namespace devices {

class InstallationChanges {
 public:
  void renamed(const std::string& installationId, const std::string& name);
  void enabled(const std::string& installationId, bool enabled);
  void removed(const std::string& installationId);
  // A copy is kept: the signal's record stays as it came.
  void announced(const signal_records::InstallationDto& installation);

  // Each change acts on the first installation of its id, as the devices list does; an
  // announced installation that is not listed is appended.
  void applyTo(std::vector<std::shared_ptr<signal_records::InstallationDto>>& installations) const;

  bool empty() const { return m_changes.empty(); }

 private:
  struct Change;
  // Shared, never changed: a copy of the changes (the answer of one listing while others
  // are out) costs no copies of the installations.
  std::vector<std::shared_ptr<const Change>> m_changes;
};

}  // namespace devices
