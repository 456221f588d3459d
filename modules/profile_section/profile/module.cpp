/*
 * Runs the profile page's identity half: it reads the bio for the view, passes on bio changes and
 * carries out the identity save. A save goes from JSON text through decodeProfileIdentityChanges
 * to the profile service, and the outcome goes back as a view signal. Subscriptions live in one
 * object shared with the showcase handlers, so they start and end together.
 */
#include "modules/profile_section/profile/module.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/profile/identity_changes.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/profile/service.h"
#include "services/settings/service.h"

namespace profile_section::profile {

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<::profile::Service> profileService, std::shared_ptr<settings::Service> settingsService,
               std::shared_ptr<wallet_account::Service> walletAccountService)
    : PageModule(delegate, &AccessInterface::profileModuleDidLoad),
      m_events(std::move(events)),
      m_profileService(std::move(profileService)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)) {
  // The view is made last, when the services its calls are forwarded to are already in place.
  makeView();
}

// Defined here because the header only forward-declares EventSubscriptions, and the unique_ptr
// needs the complete type to delete it.
Module::~Module() = default;

void Module::subscribe() {
  // A second call while subscribed changes nothing, so no handler runs twice for one event.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on<records::settings::SettingsTextValueArgs>(
      records::settings::kBioUpdated, [this](const records::settings::SettingsTextValueArgs&) { onBioChanged(); });
  // Has to follow the creation of m_subscriptions, which it uses without a check.
  subscribeToShowcase();
}

// Dropping the object also makes a later subscribe() start afresh.
void Module::unsubscribe() { m_subscriptions.reset(); }

// Read from the settings service at each call; the module keeps no copy that could go stale.
std::string Module::getBio() const { return m_settingsService ? m_settingsService->getBio() : std::string(); }

void Module::onBioChanged() {
  if (view()) emit view()->bioChanged();
}

// A text that is not JSON raises out of here before anything is sent, and neither
// result signal follows; any other text ends in exactly one of them.
void Module::saveProfileIdentityChanges(const std::string& changesJson) {
  const ProfileIdentityChanges changes = decodeProfileIdentityChanges(changesJson);
  const bool ok = save(changes);
  // The save has run by now; without a view only the report is dropped.
  if (!view()) return;
  if (ok)
    emit view()->profileIdentitySaveSucceeded();
  else
    emit view()->profileIdentitySaveFailed();
}

// A failed step skips the later ones: the backend may keep a new name while the bio
// and the picture stay as they were.
bool Module::save(const ProfileIdentityChanges& changes) {
  // Stays true when no member is given, so the text "{}" calls no service and still reports
  // success.
  bool ok = true;
  // An empty text that was given is still a change: "displayName": "" is passed on, while an
  // absent key skips the step.
  if (changes.displayName) ok = m_profileService->setDisplayName(*changes.displayName);
  if (ok && changes.bio) ok = m_profileService->setBio(*changes.bio);
  if (ok && changes.image) {
    // The picture calls are made per key uid, taken from the logged-in user's profile only when a
    // picture change was asked for.
    const std::string keyUid = global::getUserProfile()->getKeyUid().toStdString();
    const IdentityImageCrop& image = *changes.image;
    if (image.hasSource()) {
      const auto stored = m_profileService->storeIdentityImage(keyUid, global::fromPathUri(image.source), image.aX,
                                                               image.aY, image.bX, image.bY);
      // One stored size is enough to count as success; the step fails only when both the thumbnail
      // and the large text come back empty.
      ok = !stored.thumbnail.empty() || !stored.large.empty();
    } else {
      ok = m_profileService->deleteIdentityImage(keyUid);
    }
  }
  return ok;
}

}  // namespace profile_section::profile
