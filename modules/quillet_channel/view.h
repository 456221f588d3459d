// What the card library is doing on its channel to the card, for the card
// prompts of the interface (QML: quilletChannelModule).
#pragma once

#include <QString>
#include <functional>

#include "qml_bridge/bridge_object.h"

namespace quillet_channel {

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString quilletChannelState READ getQuilletChannelState NOTIFY quilletChannelStateChanged)

 public:
  // onDismissed runs after the user dismissed the card prompt.
  explicit View(std::function<void()> onDismissed, QObject* parent = nullptr);

  // Stores the state; the signal goes only on a change.
  void setQuilletChannelState(const QString& state);

 signals:
  void quilletChannelStateChanged();

 public slots:
  QString getQuilletChannelState() const;
  // Clears the state at once, then asks to cancel the card operation.
  void quilletDismissed();

 private:
  std::function<void()> m_onDismissed;
  QString m_state;
};

}  // namespace quillet_channel
