#include "services/profile/service.h"

#include <QString>
#include <string>
#include <utility>

#include "records/settings/settings_events.h"
#include "records/signals/message_signals.h"
#include "records/signals/node_signals.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "records/signals/signal_events.h"

namespace profile {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// A half of the pair that is empty leaves the profile's image as it is: a signal
// that carries no images must not clear the user's picture.
void Service::updateUserProfileImages(const std::string& thumbnail, const std::string& large) {
  global::UserProfile* profile = global::getUserProfile();
  if (!large.empty()) profile->setLargeImage(qs(large));
  if (!thumbnail.empty()) profile->setThumbnailImage(qs(thumbnail));
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService)
    : BridgeObject(nullptr),
      m_events(events),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_subscriptions(std::move(events)) {}

// The images of a signal are taken only with a thumbnail: a signal that carries a large
// image alone leaves the profile's pictures as they are.
void Service::init() {
  m_subscriptions.on(
      signal_records::kMessagesNewSignal, [](const signal_records::MessageSignal& signal) {
        if (!signal.identityImages.thumbnail.empty())
          updateUserProfileImages(signal.identityImages.thumbnail, signal.identityImages.large);
      });
  m_subscriptions.on<records::settings::SettingsTextValueArgs>(
      records::settings::kDisplayNameUpdated, [](const records::settings::SettingsTextValueArgs& args) {
        global::getUserProfile()->setDisplayName(qs(args.value));
      });
  m_subscriptions.on(
      signal_records::kBackedUpProfileSignal, [](const signal_records::BackedUpProfileSignal& signal) {
        const auto& backup = signal.backedUpProfile;
        if (!backup.displayName.empty()) global::getUserProfile()->setDisplayName(qs(backup.displayName));
        if (!backup.images.thumbnail.empty()) updateUserProfileImages(backup.images.thumbnail, backup.images.large);
      });
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

}  // namespace profile
