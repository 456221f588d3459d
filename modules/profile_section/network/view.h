// The network page's face to QML (QML: profileSectionModule.orvaneNetworkModule): the
// peer count (-1 while unknown), whether a refresh runs and why the last one failed.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section::orvane_network {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong peerCount READ getPeerCount NOTIFY peerCountChanged FINAL)
  Q_PROPERTY(bool peerCountLoading READ getPeerCountLoading NOTIFY peerCountLoadingChanged FINAL)
  Q_PROPERTY(QString peerCountError READ getPeerCountError NOTIFY peerCountErrorChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

  void load();
  // Each stores a changed value and tells QML; the same value does nothing.
  void setPeerCount(qlonglong count);
  void setPeerCountLoading(bool loading);
  void setPeerCountError(const QString& error);

 signals:
  void peerCountChanged();
  void peerCountLoadingChanged();
  void peerCountErrorChanged();

 public slots:
  qlonglong getPeerCount() const;
  bool getPeerCountLoading() const;
  QString getPeerCountError() const;
  // Does nothing while a refresh runs.
  void refreshPeerCount();

 private:
  Module& m_delegate;
  qlonglong m_peerCount = -1;
  bool m_peerCountLoading = false;
  QString m_peerCountError;
};

}  // namespace profile_section::orvane_network
