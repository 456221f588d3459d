// The profile page of the settings section: the user's display name, bio and picture.
// Its load follows "bioUpdated" and reports `profileModuleDidLoad` to the section; the
// identity save runs the profile service's operations one after the other on the main
// thread and tells the view how it went. Log topic "profile-section-profile-module".
#pragma once

#include <QVariant>

#include <memory>
#include <string>

#include "modules/profile_section/sub_module.h"

class EventEmitter;
class EventSubscriptions;
namespace profile { class Service; }
namespace settings { class Service; }

namespace profile_section {
class AccessInterface;
}

namespace profile_section::profile {

struct ProfileIdentityChanges;
class View;

class Module : public SubModule {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<::profile::Service> profileService, std::shared_ptr<settings::Service> settingsService);
  ~Module() override;

  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void destroy() override;
  QVariant getModuleAsVariant() const override { return m_viewVariant; }

  void viewDidLoad();
  std::string getBio() const;
  void onBioChanged();
  // Decodes the text and saves: the display name, then (after a success) the bio,
  // then (after a success) the picture, stored or removed. Exactly one of the view's
  // two result signals follows, also when the text does not decode or a step raises.
  void saveProfileIdentityChanges(const std::string& changesJson);

  View* view() const { return m_view.get(); }

 private:
  bool save(const ProfileIdentityChanges& changes);

  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<::profile::Service> m_profileService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  // Last, so that no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::profile
