// The profile page of the settings section: the user's display name, bio and picture.
// Its load follows "bioUpdated" and reports `profileModuleDidLoad` to the section; the
// identity save runs the profile service's operations one after the other on the main
// thread and tells the view how it went. Log topic "profile-section-profile-module".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/profile_section/page_module.h"
#include "modules/profile_section/profile/view.h"

class EventEmitter;
class EventSubscriptions;
namespace profile { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }

namespace records::profile { struct ProfileShowcasePreferencesDto; }

namespace profile_section::profile {

struct ProfileIdentityChanges;

class Module : public PageModule<Module, View> {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<::profile::Service> profileService, std::shared_ptr<settings::Service> settingsService,
         std::shared_ptr<wallet_account::Service> walletAccountService = nullptr);
  ~Module() override;

  std::string getBio() const;
  void onBioChanged();
  // Decodes the text and saves: the display name, then (after a success) the bio,
  // then (after a success) the picture, stored or removed. Exactly one of the view's
  // two result signals follows; a text that is not JSON raises ValueError instead.
  void saveProfileIdentityChanges(const std::string& changesJson);

  // --- the showcase (module_showcase.cpp) ---
  // Decodes the text (showcase_changes.h), starts the save and announces the accounts
  // it shows ("markWalletAddressesAsShown"); the outcome reaches the view when the save
  // ends. An entry with a malformed combined id is logged and left out. A text that does
  // not decode raises ValueError, and nothing is started or announced.
  void saveProfileShowcasePreferences(const std::string& showcaseJson);
  std::int64_t getProfileShowcaseSocialLinksLimit() const;
  std::int64_t getProfileShowcaseEntriesLimit() const;
  // Asks for the saved showcase again; a failed load reported before is forgotten.
  void requestProfileShowcasePreferences();
  // Whether a load has answered: the five lists hold the saved showcase.
  bool showcasePreferencesLoaded() const { return m_showcaseLoaded; }
  // Whether the last load failed and none has been asked for since: the page offers to
  // load again rather than wait for a load that will not come.
  bool showcasePreferencesLoadFailed() const { return m_showcaseLoadFailed; }
  void onProfileShowcasePreferencesLoadFailed();
  // Refills the five lists; the first load tells the view it may save.
  void loadProfileShowcasePreferences(const records::profile::ProfileShowcasePreferencesDto& preferences);
  void onProfileShowcasePreferencesSaveSucceeded();
  void onProfileShowcasePreferencesSaveFailed();
  // The showcase keys of the contracts of a held token group, one per chain; none
  // without the wallet's balances.
  std::vector<std::string> communityTokenShowcaseKeys(const std::string& groupKey) const;

 protected:
  // "bioUpdated" and the showcase's four events.
  void subscribe() override;
  void unsubscribe() override;

 private:
  bool save(const ProfileIdentityChanges& changes);
  void subscribeToShowcase();
  void setShowcaseLoadFailed(bool failed);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<::profile::Service> m_profileService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  bool m_showcaseLoaded = false;
  bool m_showcaseLoadFailed = false;
  // Last, so that no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::profile
