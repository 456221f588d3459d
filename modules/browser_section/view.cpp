/*
 * Forwards QML's preference calls to the module, converting between QString and std::string on the
 * way; no preference is kept here. The module is held by reference and must outlive the view.
 */
#include "modules/browser_section/view.h"

#include "modules/browser_section/module.h"

namespace browser_section {

View::View(Module& delegate, QObject* activityController, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_activityController(activityController) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// Wraps the plain pointer given at construction; the destructor does not delete that object.
QVariant View::getActivityController() const {
  BRIDGE_SLOT { return QVariant::fromValue(m_activityController); };
}

void View::purgePreferenceCategory(const QString& category, const QString& validKeysJson) {
  BRIDGE_SLOT { m_delegate.purgePreferenceCategory(category.toStdString(), validKeysJson.toStdString()); };
}

void View::putPreference(const QString& category, const QString& prefKey, const QString& value) {
  BRIDGE_SLOT { m_delegate.putPreference(category.toStdString(), prefKey.toStdString(), value.toStdString()); };
}

// The only preference call with a result, hence the explicit QString return type on the slot body.
QString View::getPreference(const QString& category, const QString& prefKey) {
  BRIDGE_SLOT -> QString {
    return QString::fromStdString(m_delegate.getPreference(category.toStdString(), prefKey.toStdString()));
  };
}

}  // namespace browser_section
