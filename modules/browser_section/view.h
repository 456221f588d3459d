// The browser section's face to QML (QML: browserSection): its activity list and a small
// store of browser preferences (text values under a category and a key).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace browser_section {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant activityController READ getActivityController CONSTANT FINAL)

 public:
  View(Module& delegate, QObject* activityController, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();

 signals:
  // For QML alone: a page asks the browser to open an address.
  void openUrl(const QString& url);

 public slots:
  QVariant getActivityController() const;
  // validKeysJson is a JSON array of the keys to keep; "[]" empties the category.
  void purgePreferenceCategory(const QString& category, const QString& validKeysJson);
  void putPreference(const QString& category, const QString& prefKey, const QString& value);
  // "" when there is none.
  QString getPreference(const QString& category, const QString& prefKey);

 private:
  Module& m_delegate;
  QObject* m_activityController;
};

}  // namespace browser_section
