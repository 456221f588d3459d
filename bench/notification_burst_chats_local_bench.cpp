// A burst over many chats in the logged-in window on the local backend, offscreen, with
// the program's notifications manager: each of 1,000 chats gets, as the backend's
// "messages.new" signals, one message of its history already seen (read on another
// device) and one new message, as fast as the intake takes them, while the window is
// active. Targets: the burst is a few banners (the first three chats' own and one more
// for the 997 others, counting their messages), the seen messages make none, the window
// makes items only for the banners it shows, and once the burst has passed (its banners
// closed, the events taken) the resident memory is at most 10 MB above what it was
// before, in the same window of this run.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/local_chat_window.h"
#include "bench/notification_burst.h"
#include "bench/verdict.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/notifications_manager.h"
#include "services/global/global_events.h"
#include "services/settings/service.h"

namespace {

constexpr int kChats = 1000;
constexpr double kMaxGrowthMb = 10;

std::vector<bench::ChatWindow::Chat> chats() {
  std::vector<bench::ChatWindow::Chat> out{{"Peer 0", 20}};
  for (int i = 1; i <= kChats; ++i) out.push_back({"Burst " + std::to_string(i), 1});
  return out;
}

int bannerItems(bench::ChatWindow& window, const main_module::EphemeralNotificationModel& banners) {
  int made = 0;
  for (const auto& banner : banners.items())
    made += bench::findItem(window.window().contentItem(), QStringLiteral("banner_") + banner.timestamp) ? 1 : 0;
  return made;
}

void verdicts() {
  bench::ChatWindow window("veltrix-notification-burst-chats-bench", chats());
  if (!bench::windowsShown(window.ok())) return;
  window.open(window.chatId(0), 20);

  main_module::NotificationsManager manager(window.stack().events(),
                                            std::make_shared<settings::Service>(window.stack().events()));
  manager.setWindowActive([] { return true; });
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showMessageNotification, &manager,
                   &main_module::NotificationsManager::onShowMessageNotification);
  main_module::EphemeralNotificationModel& banners = window.stack().module().view()->viewEphemeralNotificationModel();
  const auto closeBanners = [&] {
    while (!banners.items().empty()) banners.removeItemWithId(banners.items().front().id);
  };
  const auto take = [&](const std::string& signal) {
    window.stack().signalIntake().handleSignal(signal);
    QCoreApplication::processEvents();
    // The program takes each signal inside its event loop, which then deletes what the
    // handling let go of; this loop runs outside one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  // One message and its banner first, so that what any first banner makes is there before.
  int next = 0;
  take(bench::incomingText(window.chatId(1).toStdString(), "Burst 1", next++));
  bench::eventsUntil([&] { return !banners.items().empty(); }, 5000);
  closeBanners();
  bench::settle(1000);
  const double before = bench::residentMb();
  const double heapBefore = bench::heapInUseMb();

  for (int chat = 1; chat <= kChats; ++chat) {
    const std::string chatId = window.chatId(chat).toStdString();
    const std::string name = "Burst " + std::to_string(chat);
    take(bench::incomingText(chatId, name, next++, true));
    take(bench::incomingText(chatId, name, next++));
  }
  bench::toFrameWhere(window.window(), [] {}, [] { return true; });
  const double afterBurst = bench::residentMb();
  const auto& shown = banners.items();
  std::int64_t messages = 0;
  for (const auto& banner : shown) messages += banner.messageCount;
  const bool few = shown.size() == 4 && shown.back().gatheredChats.size() == std::size_t(kChats - 3);
  std::string titles;
  for (const auto& banner : shown) titles += (titles.empty() ? "\"" : ", \"") + banner.title.toStdString() + "\"";
  bench::verdict("a burst of a seen and a new message in each of 1,000 chats while the window is active: four "
                 "banners (three chats' own, one for the 997 others), none for the seen messages",
                 few && messages == kChats,
                 std::to_string(shown.size()) + " banners for " + std::to_string(messages) + " messages: " + titles +
                     "; RSS " + std::to_string(int(afterBurst)) + " MB after it, " + std::to_string(int(before)) +
                     " MB before");
  const int made = bannerItems(window, banners);
  bench::verdict("the window makes items only for the banners it shows (three)", made <= 3,
                 std::to_string(made) + " banner items for " + std::to_string(shown.size()) + " banners");

  closeBanners();
  bench::settle(2000);
  const double after = bench::residentMb();
  char measured[256];
  std::snprintf(measured, sizeof measured,
                "RSS %.1f MB before the burst, %.1f MB after it, %.1f MB once it passed: %.1f MB more (at most %.0f); "
                "heap in use %.1f MB before, %.1f MB after",
                before, afterBurst, after, after - before, kMaxGrowthMb, heapBefore, bench::heapInUseMb());
  bench::verdict("the memory of a burst over 1,000 chats is given back once it has passed: at most 10 MB above the "
                 "resident set before it",
                 after - before <= kMaxGrowthMb, measured);
  QObject::disconnect(global::getGlobalEvents(), nullptr, &manager, nullptr);
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
