// The about page of the settings section: the program's version, the commit it was
// built from, the backend's version and the node's, and the release check. Made with
// the section, it is also the root context property "aboutModule". Its load reports
// `aboutModuleDidLoad` to the section, then follows "versionFetched".
#pragma once

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/about/view.h"
#include "modules/profile_section/page_module.h"

class EventEmitter;
namespace about { class Service; }

namespace profile_section::about {

class Module : public PageModule<Module, View> {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<::about::Service> aboutService);
  ~Module() override;

  void load() override;

  std::string getAppVersion() const;
  std::string getGitCommit() const;
  // Asked from the backend on every call; empty when it cannot say.
  std::string getNodeVersion() const;
  std::string getVeltrixdVersion() const;
  void checkForUpdates();
  void versionFetched(bool available, const std::string& version, const std::string& url);

 protected:
  void unsubscribe() override;

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<::about::Service> m_aboutService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::about
