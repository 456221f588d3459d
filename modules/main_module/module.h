// The main module: the logged-in window with its sections. It creates and loads
// the section modules once a profile is loaded.
#pragma once

#include <QVariant>
#include <memory>

#include "modules/main_module/services.h"

class EventEmitter;
class UrlsManager;

namespace main_module {

class Delegate;
class View;
}  // namespace main_module
namespace profile_section { class PrivacyView; class View; }
namespace main_module {

class Module {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<UrlsManager> urlsManager,
         Services services);
  ~Module();

  // Shows the main view and loads the section modules; once all of them have
  // loaded, the controller runs the post-onboarding tasks.
  void load();
  // Called once after the onboarding module has been released.
  void checkAndPerformProfileMigrationIfNeeded();
  // Deletes the section modules and the view.
  void destroy();

  View* view() const { return m_view.get(); }
  const Services& services() const { return m_services; }

 private:
  void checkIfModuleDidLoad();

  Delegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<UrlsManager> m_urlsManager;
  Services m_services;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<profile_section::PrivacyView> m_privacyView;
  std::unique_ptr<profile_section::View> m_profileSectionView;
  QVariant m_profileSectionVariant;
};

}  // namespace main_module
