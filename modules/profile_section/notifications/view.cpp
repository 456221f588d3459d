/*
 * Gives QML the exemptions list and passes its calls on to the module, which does the work and
 * writes rows into the model held here. The list is filled on the first loadExemptions() call, and
 * the flag set there also tells the module when events may change it.
 */
#include "modules/profile_section/notifications/view.h"

#include "modules/profile_section/notifications/exemptions_model.h"
#include "modules/profile_section/notifications/module.h"

namespace profile_section::notifications {

// The model has this view as its QObject parent, which deletes it. The variant is built from
// m_model, so that member must stay declared before m_modelVariant.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new Model(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// The flag is set last: the module's handlers stay out of the list until the fill is complete, and
// a fill that throws leaves the flag false, so a later call tries again.
void View::loadExemptions() {
  BRIDGE_SLOT {
    if (m_exemptionsLoaded) return;
    m_delegate.initModel();
    m_exemptionsLoaded = true;
  };
}

void View::sendTestNotification(const QString& title, const QString& message) {
  BRIDGE_SLOT { m_delegate.sendTestNotification(title, message); };
}

QVariant View::getExemptionsModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void View::saveExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                          const QString& globalMentions, const QString& otherMessages) {
  BRIDGE_SLOT { m_delegate.saveExemptions(itemId, muteAllMessages, personalMentions, globalMentions, otherMessages); };
}

}  // namespace profile_section::notifications
