// The notification settings' face to QML (QML: profileSectionModule.notificationsModule):
// the test notification and the exemptions, the chats and communities whose
// notifications are set apart from the global settings, each with four values of its own.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace profile_section::notifications {

class Model;
class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant exemptionsModel READ getExemptionsModel CONSTANT FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();
  Model& exemptionsModel() const { return *m_model; }
  // Whether the list was filled (the page asked for it once).
  bool exemptionsLoaded() const { return m_exemptionsLoaded; }

 public slots:
  // Fills the list once; later calls do nothing (events keep the list current).
  void loadExemptions();
  void sendTestNotification(const QString& title, const QString& message);
  QVariant getExemptionsModel() const;
  // Saves the four values of the chat or community and shows them; nothing changes
  // when the save fails.
  void saveExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                      const QString& globalMentions, const QString& otherMessages);

 private:
  Module& m_delegate;
  bool m_exemptionsLoaded = false;
  Model* m_model;
  QVariant m_modelVariant;
};

}  // namespace profile_section::notifications
