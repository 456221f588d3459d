/*
 * Wires the card prompt's view to the controller: a channel state report travels from the
 * controller through setQuilletChannelState() to the view, and a dismissal travels back from the
 * view to the card service. QML can read the view from construction on, but reports only start
 * with load().
 */
#include "modules/quillet_channel/module.h"

#include <utility>

#include "modules/quillet_channel/controller.h"
#include "modules/quillet_channel/view.h"
#include "services/global/qml_engine.h"

namespace quillet_channel {

Module::Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService)
    : m_view(std::make_unique<View>([this] { cancelQuilletOperation(); })),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>([this](const std::string& state) { setQuilletChannelState(state); },
                                                std::move(events), std::move(quilletService))) {
  global::setContextProperty("quilletChannelModule", m_viewVariant);
}

Module::~Module() = default;

void Module::load() {
  m_controller->init();
  viewDidLoad();
}

void Module::viewDidLoad() { m_moduleLoaded = true; }

void Module::setQuilletChannelState(const std::string& state) {
  if (m_view) m_view->setQuilletChannelState(QString::fromStdString(state));
}

// The prompt's Dismiss: the card library stops waiting for the card.
void Module::cancelQuilletOperation() { m_controller->cancelQuilletOperation(); }

// The controller goes first, ending the reports before the view they write to is released; the
// variant holding the view's pointer is emptied in between.
void Module::destroy() {
  m_controller.reset();
  m_viewVariant = QVariant();
  m_view.reset();
}

}  // namespace quillet_channel
