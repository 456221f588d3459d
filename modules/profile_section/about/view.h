// The about page's face to QML (QML: aboutModule, and profileSectionModule's about
// page): the build's version texts, the node's version and the release check.
// `fetching` is true from a check until the next answer: a check that gets none
// (its request failed) keeps it true until a later one comes.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section::about {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool fetching READ getFetching NOTIFY fetchingChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

  void load();
  // An answer of the release check, asked for or not.
  void versionFetched(bool available, const QString& version, const QString& url);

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
};

}  // namespace profile_section::about
