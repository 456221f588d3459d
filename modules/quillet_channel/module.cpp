#include "modules/quillet_channel/module.h"

#include <utility>

#include "modules/quillet_channel/view.h"
#include "services/global/qml_engine.h"
#include "records/quillet/channel_state_args.h"

namespace quillet_channel {

Module::Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService)
    : m_events(std::move(events)),
      m_quilletService(std::move(quilletService)),
      m_view(std::make_unique<View>([this] { cancelQuilletOperation(); })),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {
  global::setContextProperty("quilletChannelModule", m_viewVariant);
}

Module::~Module() = default;

void Module::load() {
  m_subscriptions.on<records::quillet::ChannelStateArgs>(
      records::quillet::kChannelStateUpdatedEvent, [this](const records::quillet::ChannelStateArgs& args) {
        m_view->setQuilletChannelState(QString::fromStdString(args.state));
      });
  m_moduleLoaded = true;
}

// Cancelling the card's operation goes through the card service's requests,
// which come with the card work.
void Module::cancelQuilletOperation() {}

void Module::destroy() {
  m_subscriptions.disconnectAll();
  m_viewVariant = QVariant();
  m_view.reset();
}

}  // namespace quillet_channel
