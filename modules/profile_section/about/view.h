// The about page's face to QML (QML: aboutModule, and profileSectionModule's about
// page): the build's version texts, the node's version and the release check.
// `fetching` is true from a check until its answer, and no longer than
// kFetchingTimeout: a check that never answers leaves the page usable.
#pragma once

#include <QString>
#include <QTimer>

#include <chrono>

#include "qml_bridge/bridge_object.h"

namespace profile_section::about {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool fetching READ getFetching NOTIFY fetchingChanged FINAL)

 public:
  static constexpr std::chrono::milliseconds kFetchingTimeout = std::chrono::seconds(30);

  explicit View(Module& delegate, QObject* parent = nullptr);

  void load();
  // An answer of the release check, asked for or not.
  void versionFetched(bool available, const QString& version, const QString& url);
  // For tests: how long a check may wait for its answer.
  void setFetchingTimeout(std::chrono::milliseconds timeout) { m_fetchingTimeout = timeout; }

 signals:
  void appVersionFetched(bool available, const QString& version, const QString& url);
  void fetchingChanged();

 public slots:
  QString getCurrentVersion() const;
  QString getGitCommit() const;
  QString nodeVersion() const;
  QString getVeltrixdVersion() const;
  void checkForUpdates();
  bool getFetching() const;

 private:
  Module& m_delegate;
  bool m_fetching = false;
  std::chrono::milliseconds m_fetchingTimeout = kFetchingTimeout;
  QTimer m_fetchingTimer;
};

}  // namespace profile_section::about
