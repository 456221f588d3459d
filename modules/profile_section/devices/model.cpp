/*
 * Holds the device rows and turns each change into the narrowest notification: a reset for a new
 * list, an insert or a remove for one row, and dataChanged with just the roles that differ.
 * Changes to one device first look up its row by id and do nothing when there is none. The paired
 * count is cached and recounted after the rows are in their new state, so a listener to its signal
 * already sees the matching rows.
 */
#include "modules/profile_section/devices/model.h"

#include <algorithm>
#include <utility>

#include "core/json/json_tree.h"
#include "qml_bridge/role_table.h"
#include "records/signals/payload_dtos.h"

namespace profile_devices {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Whether the row's id is that UTF-8 text. The backend's texts reach us well-formed (the
// reader replaces ill-formed sequences), and a row's id is one of them, so decoding the
// text for the comparison matches exactly the byte-for-byte equal ids; an ill-formed text
// is no row's id, also where its replacement characters would read the same. The text is
// decoded for the comparison: Qt's own comparison of UTF-16 with UTF-8 calls some equal
// texts different (a long one that starts with "\u00c3").
bool hasId(const DeviceItem& item, const std::string& installationId) {
  // The equality test goes first, so the check for well-formed text runs only on a match. A lone
  // byte 0xFF, for example, decodes to U+FFFD and would equal an id made of that character; the
  // second test refuses it.
  return item.installationId == QString::fromUtf8(installationId.data(), qsizetype(installationId.size())) &&
         records::detail::isWellFormedUtf8(installationId);
}

// Collects the roles that really changed. If name and enabled differ, the list ends up with those
// two roles; if nothing differs it stays empty and the callers send no dataChanged.
template <class T>
void copyIfChanged(T& into, const T& from, int role, QList<int>& changed) {
  if (into == from) return;
  into = from;
  changed.push_back(role);
}

}  // namespace

// The installation does not say whether it is this device, so the caller has to decide that and
// pass it in.
DeviceItem makeDeviceItem(const signal_records::InstallationDto& installation, bool isCurrentDevice) {
  DeviceItem item;
  item.installationId = qs(installation.id);
  item.identity = qs(installation.identity);
  item.version = installation.version;
  item.enabled = installation.enabled;
  item.timestamp = installation.timestamp;
  item.name = qs(installation.metadata.name);
  item.deviceType = qs(installation.metadata.deviceType);
  item.fcmToken = qs(installation.metadata.fcmToken);
  item.isCurrentDevice = isCurrentDevice;
  return item;
}

Model::Model(QObject* parent) : BridgeListModel(parent) {}

Model::~Model() = default;

qlonglong Model::getPairedCount() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_pairedCount); };
}

// The row is used as an index unchecked and must lie between 0 and the row count less one. Roles
// outside the enum, Qt's display role 0 among them, yield an invalid QVariant.
QVariant Model::dataImpl(int row, int role) const {
  const DeviceItem& item = m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case InstallationId: return item.installationId;
    case Identity: return item.identity;
    case Version: return item.version;
    case Enabled: return item.enabled;
    case Timestamp: return item.timestamp;
    case Name: return item.name;
    case DeviceType: return item.deviceType;
    case FcmToken: return item.fcmToken;
    case IsCurrentDevice: return item.isCurrentDevice;
    default: return {};
  }
}

// A new role needs an entry here as well as a case in dataImpl(); without the name QML cannot
// reach it.
QHash<int, QByteArray> Model::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<InstallationId>("installationId"), bridge::named<Identity>("identity"),
                           bridge::named<Version>("version"), bridge::named<Enabled>("enabled"),
                           bridge::named<Timestamp>("timestamp"), bridge::named<Name>("name"),
                           bridge::named<DeviceType>("deviceType"), bridge::named<FcmToken>("fcmToken"),
                           bridge::named<IsCurrentDevice>("isCurrentDevice"));
}

void Model::updatePairedCount() {
  const auto count = std::count_if(m_items.begin(), m_items.end(),
                                   [](const DeviceItem& item) { return item.enabled; });
  // The signal goes out only for a different number: with three rows, enabling a second one moves
  // the count from 1 to 2 and signals once, while a changed timestamp signals nothing.
  if (count == m_pairedCount) return;
  m_pairedCount = count;
  emit pairedCountChanged();
}

void Model::setItems(std::vector<DeviceItem> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  updatePairedCount();
}

void Model::addItem(DeviceItem item) {
  // The new row's index is the size before the insertion, and views must hear of it before the
  // vector grows: with two rows, the insert is announced as 2 to 2. No check for an id already
  // present is made, so callers look it up first.
  const int row = rowCountImpl();
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(item));
  notifyEndInsert();
  updatePairedCount();
}

int Model::findIndexByInstallationId(const std::string& installationId) const {
  const auto it = std::find_if(m_items.begin(), m_items.end(),
                               [&](const DeviceItem& item) { return hasId(item, installationId); });
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void Model::updateItem(const signal_records::InstallationDto& installation) {
  const int row = findIndexByInstallationId(installation.id);
  if (row < 0) return;
  DeviceItem& kept = m_items[static_cast<std::size_t>(row)];
  // The kept mark is passed on because the installation lacks it. The fresh row serves only for
  // comparison, and its id and mark are not copied.
  const DeviceItem fresh = makeDeviceItem(installation, kept.isCurrentDevice);
  QList<int> changed;
  copyIfChanged(kept.identity, fresh.identity, Identity, changed);
  copyIfChanged(kept.version, fresh.version, Version, changed);
  copyIfChanged(kept.enabled, fresh.enabled, Enabled, changed);
  copyIfChanged(kept.timestamp, fresh.timestamp, Timestamp, changed);
  copyIfChanged(kept.name, fresh.name, Name, changed);
  copyIfChanged(kept.deviceType, fresh.deviceType, DeviceType, changed);
  copyIfChanged(kept.fcmToken, fresh.fcmToken, FcmToken, changed);
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
  updatePairedCount();
}

// A name has no part in the paired count, so no recount follows.
void Model::updateItemName(const std::string& installationId, const std::string& name) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  QList<int> changed;
  copyIfChanged(m_items[static_cast<std::size_t>(row)].name, qs(name), Name, changed);
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
}

void Model::setItemEnabled(const std::string& installationId, bool enabled) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  QList<int> changed;
  copyIfChanged(m_items[static_cast<std::size_t>(row)].enabled, enabled, Enabled, changed);
  if (changed.isEmpty()) return;
  notifyDataChanged(row, row, changed);
  // The count follows at once: the page shows it beside the row just changed.
  updatePairedCount();
}

// Takes out the first row of that id only. The erase has to stand between the two notifications,
// so that views drop the row in step with the vector.
void Model::removeItemById(const std::string& installationId) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
  updatePairedCount();
}

// Looks at every row of the id, not just the first: if two rows share it and only the second has a
// name, the answer is true. The cheap name test comes first and spares unnamed rows the decoding.
bool Model::isDeviceSetup(const std::string& installationId) const {
  return std::any_of(m_items.begin(), m_items.end(), [&](const DeviceItem& item) {
    return !item.name.isEmpty() && hasId(item, installationId);
  });
}

}  // namespace profile_devices
