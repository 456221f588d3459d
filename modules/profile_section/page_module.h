// The shape the section's own submodules share: a view made with the module, handed to
// QML as one variant, loaded by the module's load; the view's load calls viewDidLoad,
// which marks the module loaded and sends its report to the section. `View` is made
// with the module (Derived, whose constructor calls makeView) and has a `load` that
// calls back viewDidLoad.
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>

#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/sub_module.h"

namespace profile_section {

template <class Derived, class View>
class PageModule : public SubModule {
 public:
  using Report = void (AccessInterface::*)();

  PageModule(AccessInterface& section, Report report) : m_section(section), m_report(report) {}

  void load() override {
    subscribe();
    m_view->load();
  }
  bool isLoaded() const override { return m_moduleLoaded; }
  void destroy() override {
    unsubscribe();
    m_viewVariant = QVariant();
    m_view.reset();
  }
  QVariant getModuleAsVariant() const override { return m_viewVariant; }

  void viewDidLoad() {
    m_moduleLoaded = true;
    (m_section.*m_report)();
  }
  View* view() const { return m_view.get(); }

 protected:
  // Makes the view, which is made with the module: called at the end of Derived's
  // constructor, once Derived is whole (the base's own constructor runs before it is).
  void makeView() {
    m_view = std::make_unique<View>(static_cast<Derived&>(*this));
    m_viewVariant = QVariant::fromValue(static_cast<QObject*>(m_view.get()));
  }
  // What a page follows on the event bus: subscribed by load before the view loads,
  // let go by destroy before the view goes.
  virtual void subscribe() {}
  virtual void unsubscribe() {}

 private:
  AccessInterface& m_section;
  Report m_report;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
};

}  // namespace profile_section
