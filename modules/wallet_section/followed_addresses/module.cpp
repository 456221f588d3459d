/*
 * Connects the following-address service to the view and its model. A fetch request goes to the
 * service and returns no rows; when the service's update event arrives, the handler reads the
 * stored page, turns it into rows and signals the view. load() must come before any of this, and
 * destroy() ends it.
 */
#include "modules/wallet_section/followed_addresses/module.h"

#include <utility>

#include <QStringList>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "modules/wallet_section/followed_addresses/model.h"
#include "modules/wallet_section/followed_addresses/view.h"
#include "modules/wallet_section/io_interface.h"
#include "services/following_address/following_address_events.h"
#include "services/following_address/service.h"

namespace wallet_followed_addresses {

namespace {
constexpr vlog::Logger kLog("following-addresses-module");
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Members are initialised in the order of their declaration, so m_model has to stay declared
// before m_view, which takes its pointer.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<following_address::Service> followingAddressService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_followingAddressService(std::move(followingAddressService)),
      m_model(std::make_unique<FollowingAddressesModel>()),
      m_view(*this, m_model.get()) {}

Module::~Module() { destroy(); }

void Module::destroy() {
  // Subscriptions go first, so that no event reaches the handler once the view is released.
  m_subscriptions.reset();
  m_view.release();
}

void Module::load() {
  using following_address::FollowingAddressesArgs;
  try {
    // Shown before subscribing, since the handler emits through m_view.
    m_view.show("walletSectionFollowingAddresses");
    m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
    m_subscriptions->on(following_address::kFollowingAddressesUpdated,
                        [this](const FollowingAddressesArgs& args) { loadFollowingAddresses(args.userAddress); });
    m_view->load();
  } catch (const VeltrixError& error) {
    // What was done before the failure is not undone here; it stays until destroy(). Other
    // exception types pass through.
    kLog.error("following_addresses load() failed", {{"msg", std::string(error.what())}});
  }
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.followingAddressesModuleDidLoad();
}

// Every answer replaces the page shown with the page the service stored for the user
// address it names; the service has already dropped answers overtaken by a later request.
void Module::loadFollowingAddresses(const std::string& userAddress) {
  std::vector<FollowingAddressRow> rows;
  for (const auto& followed : m_followingAddressService->getFollowingAddresses(userAddress)) {
    if (!followed) continue;
    QStringList tags;
    for (const auto& tag : followed->tags) tags << qs(tag);
    const QString address = qs(followed->address);
    const QString ensName = qs(followed->ensName);
    // With ensName "a.eth" the name is "a.eth"; with an empty one it is the address. Tags "x" and
    // "y" become "x,y".
    rows.push_back({address, ensName, tags.join(','), ensName.isEmpty() ? address : ensName, qs(followed->avatar)});
  }
  // The rows are replaced before the signals, so QML that reads the model in answer to them finds
  // the new page.
  m_model->setItems(rows);
  emit m_view->totalFollowingCountChanged();
  emit m_view->followingAddressesUpdated(qs(userAddress));
}

void Module::fetchFollowingAddresses(const QString& userAddress, const QString& search, std::int64_t limit,
                                     std::int64_t offset) {
  m_followingAddressService->fetchFollowingAddresses(userAddress.toStdString(), search.toStdString(), limit, offset);
}

std::int64_t Module::getTotalFollowingCount() const { return m_followingAddressService->getTotalFollowingCount(); }

}  // namespace wallet_followed_addresses
