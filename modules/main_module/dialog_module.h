// One of the shared dialogs' modules (authentication, signing, card management) as the
// main window prepares it: the module owns its view and the variant QML receives; the
// card subsystem brings each module's controller.
#pragma once

#include <QObject>
#include <QVariant>
#include <memory>

namespace main_module {

template <class View>
class DialogModule {
 public:
  DialogModule()
      : m_view(std::make_unique<View>()), m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

  QVariant getModuleAsVariant() const { return m_viewVariant; }
  View& view() const { return *m_view; }

 private:
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
};

}  // namespace main_module
