// The dapp permissions' face to QML (QML: dappPermissionsModule): the dapps list and the
// checks and changes the browser asks for. Outcomes show in the list; the two text
// answers are always empty.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace browser_section::dapps {

class DappsModel;
class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant dapps READ getDappsModel NOTIFY modelChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();
  DappsModel& dappsModel() const { return *m_dappsModel; }

 signals:
  void modelChanged();

 public slots:
  QVariant getDappsModel() const;
  void loadDapps();
  bool hasPermission(const QString& hostname, const QString& address, const QString& permission);
  void addPermission(const QString& hostname, const QString& address, const QString& permission);
  QString removePermission(const QString& dapp, const QString& address, const QString& permission);
  QString disconnectAddress(const QString& dapp, const QString& address);
  void disconnect(const QString& dapp);
  void fetchDapps();

 private:
  Module& m_delegate;
  DappsModel* m_dappsModel;
  QVariant m_dappsModelVariant;
};

}  // namespace browser_section::dapps
