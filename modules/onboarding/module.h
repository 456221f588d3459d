// The onboarding module: the login and profile-creation flows shown before a
// profile is open. It hands over to the application controller once the
// messenger of the logged-in profile runs.
#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "records/accounts/account_dto.h"

class ThreadPool;
namespace accounts { class Service; }
namespace devices { class Service; }
namespace general { class Service; }
namespace quillet { class Service; }
namespace wallet_account { class Service; }

namespace onboarding {

class Delegate;
class View;

// The onboarding flow finished in this run, Unknown while none has finished.
enum class Flow : std::uint8_t { Unknown = 0 };

// Work left for after the logged-in window has loaded.
struct PostOnboardingTask {
  std::uint8_t kind = 0;
};

// Shared: the controller releases it during its own load, which the module's
// calls into the controller trigger, so the module keeps itself alive for the
// length of such a call.
class Module : public std::enable_shared_from_this<Module> {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<general::Service> generalService, std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<devices::Service> devicesService, std::shared_ptr<quillet::Service> quilletService);
  ~Module();

  // Shows the onboarding view, follows the login events, then either hands an
  // already logged-in account to the controller or lets the interface load.
  void load();
  // The application has loaded the logged-in account.
  void onAppLoaded(const records::accounts::AccountDto& account);
  const std::vector<PostOnboardingTask>& getPostOnboardingTasks() const { return m_postOnboardingTasks; }
  // Drops the subscriptions and the view.
  void destroy();

  View* view() const { return m_view.get(); }
  bool accountLoggedIn() const { return m_accountLoggedIn; }

 private:
  void subscribe();
  void onMessengerStarted();

  Delegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<general::Service> m_generalService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<devices::Service> m_devicesService;
  std::shared_ptr<quillet::Service> m_quilletService;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  Flow m_flow = Flow::Unknown;
  bool m_accountLoggedIn = false;
  std::vector<PostOnboardingTask> m_postOnboardingTasks;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace onboarding
