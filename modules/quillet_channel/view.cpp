/*
 * Holds the latest channel state and turns a dismissal into an empty state plus a callback.
 */
#include "modules/quillet_channel/view.h"

#include <utility>

namespace quillet_channel {

View::View(std::function<void()> onDismissed, QObject* parent)
    : BridgeObject(parent), m_onDismissed(std::move(onDismissed)) {}

void View::setQuilletChannelState(const QString& state) {
  if (state == m_state) return;
  m_state = state;
  emit quilletChannelStateChanged();
}

QString View::getQuilletChannelState() const {
  BRIDGE_SLOT { return m_state; };
}

// Because the state is cleared, a later report of the same state counts as a change and is
// signalled again. The callback runs even if the state was already empty.
void View::quilletDismissed() {
  BRIDGE_SLOT {
    setQuilletChannelState(QString());
    if (m_onDismissed) m_onDismissed();
  };
}

}  // namespace quillet_channel
