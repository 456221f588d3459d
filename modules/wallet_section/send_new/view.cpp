#include "modules/wallet_section/send_new/view.h"

#include "modules/wallet_section/send_new/io_interface.h"

namespace wallet_send_new {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

}  // namespace wallet_send_new
