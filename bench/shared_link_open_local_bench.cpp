// A message link handed over by a second instance, in the logged-in window on the local
// backend, offscreen: from the URL entry receiving the line to the linked chat being the
// active one of the Messages section, beside the two parse calls of the shared URLs
// service (message link, shared link) on the same link alone, the runs alternating
// round by round. Each run opens the other of two chats opened before, at its newest
// message. Target: every link opens its chat; the time beside the two parse calls is a
// figure without a verdict. A third run, the Messages
// section's setActiveItem between the same two chats, shows what of the time is the
// chat switch itself.
#include <cstdio>
#include <string>

#include "app/app_controller/urls_manager.h"
#include "bench/local_chat_window.h"
#include "bench/verdict.h"
#include "modules/chat_section/active_item.h"

namespace {

constexpr int kRounds = 21;

// The link of the chat's newest stored message, as "Copy link" makes it.
std::string newestMessageLink(bench::ChatWindow& window, const QString& chatId) {
  const auto page =
      callPrivateRPC("zephelext_chatMessages", nlohmann::ordered_json::array({chatId.toStdString(), "", 1})).result;
  const std::string messageId = page["messages"][0]["id"];
  return window.stack().sharedUrls().createMessageUrl(chatId.toStdString(), messageId);
}

void verdicts() {
  bench::ChatWindow window("veltrix-shared-link-bench", bench::peersWithHistories(2, 200));
  if (!bench::windowsShown(window.ok())) return;
  const QString chats[2] = {window.chatId(0), window.chatId(1)};
  const std::string links[2] = {newestMessageLink(window, chats[0]), newestMessageLink(window, chats[1])};
  if (links[0].empty() || links[1].empty()) {
    bench::verdict("shared link opening", false, "no message link was made");
    return;
  }
  window.open(chats[0], 20);
  window.open(chats[1], 20);

  UrlsManager urls(window.stack().events(), QString());
  urls.release();
  chat_section::View& section = *window.section().view();
  const shared_urls::Service& service = window.stack().sharedUrls();
  int parsed = 0;
  bool opened = true;
  const auto medians = bench::interleavedMedians(
      {[&] {
         // Always the chat that is not active, so that every run switches.
         const int target = section.activeItem().getId() == chats[0] ? 1 : 0;
         const QString line = QString::fromStdString(links[target]) + "\n";
         return bench::nanosecondsOf([&] {
           urls.onUrlActivated(line);
           opened = bench::eventsUntil([&] { return section.activeItem().getId() == chats[target]; }) && opened;
         });
       },
       [&] {
         const std::string& link = links[parsed++ % 2];
         return bench::nanosecondsOf([&] {
           service.parseMessageUrl(link);
           service.parseSharedUrl(link);
         });
       },
       [&] {
         const QString& chat = section.activeItem().getId() == chats[0] ? chats[1] : chats[0];
         return bench::nanosecondsOf([&] {
           section.setActiveItem(chat);
           opened = bench::eventsUntil([&] { return section.activeItem().getId() == chat; }) && opened;
         });
       }},
      kRounds);
  if (!bench::verdict("a message link from a second instance makes its chat the active one", opened,
                      opened ? "every timed link opened its chat" : "a link did not open its chat"))
    return;
  // Both far below what a person perceives: a figure to read, not a target.
  bench::ratioFigure("a message link from a second instance, line received to its chat active, beside the two parse "
                     "calls alone",
                     "line to chat", medians[0], "two parse calls", medians[1]);
  std::printf("the chat switch alone (setActiveItem between the same chats): %s\n",
              bench::formatNanoseconds(medians[2]).c_str());
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
