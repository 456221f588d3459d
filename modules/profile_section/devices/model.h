// The devices page's list: the profile's installations, this device's marked, with
// the number of those paired (enabled) shown to QML as `pairedCount`. Roles from
// 257: installationId, identity, version, enabled, timestamp, name, deviceType,
// fcmToken, isCurrentDevice. Every change recounts the paired installations, so the
// count never lags behind the rows.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace signal_records {
struct InstallationDto;
}  // namespace signal_records

namespace profile_devices {

// One row: the installation's fields as the list shows them, kept as Qt texts so that
// a view's reads convert nothing; updates change them in place. The id is kept once, as
// the Qt text: lookups compare the backend's UTF-8 with it without a copy.
struct DeviceItem {
  QString installationId;
  QString identity;
  qlonglong version = 0;
  bool enabled = false;
  qlonglong timestamp = 0;
  QString name;
  QString deviceType;
  QString fcmToken;
  bool isCurrentDevice = false;
};

// A row of that installation, marked as this device's when asked.
DeviceItem makeDeviceItem(const signal_records::InstallationDto& installation, bool isCurrentDevice);

class Model : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong pairedCount READ getPairedCount NOTIFY pairedCountChanged FINAL)

 public:
  enum Role {
    InstallationId = bridge::kFirstRole,
    Identity,
    Version,
    Enabled,
    Timestamp,
    Name,
    DeviceType,
    FcmToken,
    IsCurrentDevice
  };

  explicit Model(QObject* parent = nullptr);
  ~Model() override;

  void setItems(std::vector<DeviceItem> items);
  void addItem(DeviceItem item);
  // The first row of that id, byte for byte; -1 when none.
  int findIndexByInstallationId(const std::string& installationId) const;
  // Refreshes the first row of the installation's id from it: one dataChanged with the
  // roles that changed (the id and the current-device mark stay).
  void updateItem(const signal_records::InstallationDto& installation);
  void updateItemName(const std::string& installationId, const std::string& name);
  void setItemEnabled(const std::string& installationId, bool enabled);
  void removeItemById(const std::string& installationId);
  // Whether a row of that id has a name.
  bool isDeviceSetup(const std::string& installationId) const;

  const std::vector<DeviceItem>& items() const { return m_items; }

 signals:
  void pairedCountChanged();

 public slots:
  qlonglong getPairedCount() const;

 protected:
  int rowCountImpl() const override { return static_cast<int>(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  void updatePairedCount();

  std::vector<DeviceItem> m_items;
  std::int64_t m_pairedCount = 0;
};

}  // namespace profile_devices
