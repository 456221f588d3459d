#include "modules/profile_section/devices/model.h"

#include <algorithm>
#include <utility>

#include "records/signals/payload_dtos.h"

namespace profile_devices {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

template <class T>
void copyIfChanged(T& into, const T& from, int role, QList<int>& changed) {
  if (into == from) return;
  into = from;
  changed.push_back(role);
}

}  // namespace

DeviceItem makeDeviceItem(const signal_records::InstallationDto& installation, bool isCurrentDevice) {
  return DeviceItem{std::make_shared<signal_records::InstallationDto>(installation), isCurrentDevice};
}

Model::Model(QObject* parent) : BridgeListModel(parent) {}

Model::~Model() = default;

qlonglong Model::getPairedCount() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_pairedCount); };
}

QVariant Model::dataImpl(int row, int role) const {
  const DeviceItem& item = m_items[static_cast<std::size_t>(row)];
  const signal_records::InstallationDto& installation = *item.installation;
  switch (role) {
    case InstallationId: return qs(installation.id);
    case Identity: return qs(installation.identity);
    case Version: return QVariant::fromValue<qlonglong>(installation.version);
    case Enabled: return installation.enabled;
    case Timestamp: return QVariant::fromValue<qlonglong>(installation.timestamp);
    case Name: return qs(installation.metadata.name);
    case DeviceType: return qs(installation.metadata.deviceType);
    case FcmToken: return qs(installation.metadata.fcmToken);
    case IsCurrentDevice: return item.isCurrentDevice;
    default: return {};
  }
}

QHash<int, QByteArray> Model::roleNamesImpl() const {
  return {{InstallationId, "installationId"}, {Identity, "identity"}, {Version, "version"},
          {Enabled, "enabled"},               {Timestamp, "timestamp"}, {Name, "name"},
          {DeviceType, "deviceType"},         {FcmToken, "fcmToken"},   {IsCurrentDevice, "isCurrentDevice"}};
}

void Model::updatePairedCount() {
  const auto count = std::count_if(m_items.begin(), m_items.end(),
                                   [](const DeviceItem& item) { return item.installation->enabled; });
  if (count == m_pairedCount) return;
  m_pairedCount = count;
  emit pairedCountChanged();
}

void Model::setItems(std::vector<DeviceItem> items) {
  // A row without its installation would be no row to show.
  std::erase_if(items, [](const DeviceItem& item) { return !item.installation; });
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  updatePairedCount();
}

void Model::addItem(DeviceItem item) {
  if (!item.installation) return;
  const int row = rowCountImpl();
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(item));
  notifyEndInsert();
  updatePairedCount();
}

int Model::findIndexByInstallationId(const std::string& installationId) const {
  const auto it = std::find_if(m_items.begin(), m_items.end(),
                               [&](const DeviceItem& item) { return item.installation->id == installationId; });
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void Model::updateItem(const signal_records::InstallationDto& installation) {
  const int row = findIndexByInstallationId(installation.id);
  if (row < 0) return;
  signal_records::InstallationDto& kept = *m_items[static_cast<std::size_t>(row)].installation;
  QList<int> changed;
  copyIfChanged(kept.identity, installation.identity, Identity, changed);
  copyIfChanged(kept.version, installation.version, Version, changed);
  copyIfChanged(kept.enabled, installation.enabled, Enabled, changed);
  copyIfChanged(kept.timestamp, installation.timestamp, Timestamp, changed);
  copyIfChanged(kept.metadata.name, installation.metadata.name, Name, changed);
  copyIfChanged(kept.metadata.deviceType, installation.metadata.deviceType, DeviceType, changed);
  copyIfChanged(kept.metadata.fcmToken, installation.metadata.fcmToken, FcmToken, changed);
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
  updatePairedCount();
}

void Model::updateItemName(const std::string& installationId, const std::string& name) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  QList<int> changed;
  copyIfChanged(m_items[static_cast<std::size_t>(row)].installation->metadata.name, name, Name, changed);
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
}

void Model::setItemEnabled(const std::string& installationId, bool enabled) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  QList<int> changed;
  copyIfChanged(m_items[static_cast<std::size_t>(row)].installation->enabled, enabled, Enabled, changed);
  if (changed.isEmpty()) return;
  notifyDataChanged(row, row, changed);
  // The count follows at once: the page shows it beside the row just changed.
  updatePairedCount();
}

void Model::removeItemById(const std::string& installationId) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
  updatePairedCount();
}

bool Model::isDeviceSetup(const std::string& installationId) const {
  return std::any_of(m_items.begin(), m_items.end(), [&](const DeviceItem& item) {
    return item.installation->id == installationId && !item.installation->metadata.name.empty();
  });
}

}  // namespace profile_devices
