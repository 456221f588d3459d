// The profile page of the settings section: the user's display name, bio and picture.
// Its load follows "bioUpdated" and reports `profileModuleDidLoad` to the section; the
// identity save runs the profile service's operations one after the other on the main
// thread and tells the view how it went. Log topic "profile-section-profile-module".
#pragma once

#include <memory>
#include <string>

#include "modules/profile_section/page_module.h"
#include "modules/profile_section/profile/view.h"

class EventEmitter;
class EventSubscriptions;
namespace profile { class Service; }
namespace settings { class Service; }

namespace profile_section::profile {

struct ProfileIdentityChanges;

class Module : public PageModule<Module, View> {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<::profile::Service> profileService, std::shared_ptr<settings::Service> settingsService);
  ~Module() override;

  std::string getBio() const;
  void onBioChanged();
  // Decodes the text and saves: the display name, then (after a success) the bio,
  // then (after a success) the picture, stored or removed. Exactly one of the view's
  // two result signals follows, also when the text does not decode or a step raises.
  void saveProfileIdentityChanges(const std::string& changesJson);


 protected:
  // "bioUpdated".
  void subscribe() override;
  void unsubscribe() override;

 private:
  bool save(const ProfileIdentityChanges& changes);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<::profile::Service> m_profileService;
  std::shared_ptr<settings::Service> m_settingsService;
  // Last, so that no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::profile
