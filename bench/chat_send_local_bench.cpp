// A send from the composer in the logged-in window on the local backend, offscreen: from
// the input area's sendMessage (what Enter in the composer calls) to the first frame whose
// message list shows the new row at the bottom, beside the bare round trip of the same
// text through zephelext_sendChatMessage on the main thread, the two alternating round by
// round. The backend answers at its usual pace (the envelope is sent 50 ms later), so the
// row is shown as "sending". Target: at most the round trip plus 20 ms.
#include <nlohmann/json.hpp>

#include <string>

#include "bench/local_chat_window.h"
#include "bench/verdict.h"
#include "services/backend_calls/chat_calls.h"

namespace {

constexpr int kRounds = 21;

// The row of the text among the newest few rows, or -1.
int rowOf(const bridge::MessagesModel& model, const QString& text) {
  const auto& items = model.items();
  for (std::size_t i = 0; i < items.size() && i < 4; ++i)
    if (items[i]->unparsedText == text) return int(i);
  return -1;
}

void verdicts() {
  // The composer's chat, with a page of history, and a chat the bare sends go to.
  bench::ChatWindow window("veltrix-chat-send-bench", {{"Nova", 200}, {"Orion", 0}});
  if (!bench::windowsShown(window.ok())) return;
  const QString& nova = window.chatId(0);
  const std::string orion = window.chatId(1).toStdString();
  window.open(nova, 20);
  QObject* composer = window.composerOf(nova);
  const bridge::MessagesModel& model = window.messagesOf(nova);
  QQuickItem* list = window.messageList();

  int sent = 0;
  int seenSending = 0;
  const auto send = [&] {
    const QString text = QStringLiteral("a message from the composer, number %1").arg(++sent);
    QString status;
    const double ns = bench::toFrameWhere(
        window.window(),
        [&] {
          QMetaObject::invokeMethod(composer, "sendMessage", Q_ARG(QString, text), Q_ARG(QString, QString()),
                                    Q_ARG(qlonglong, 1));
        },
        [&] {
          const int row = rowOf(model, text);
          if (row < 0) return false;
          QQuickItem* item = nullptr;
          QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
          if (item) status = model.items()[std::size_t(row)]->outgoingStatus;
          return item != nullptr;
        });
    if (status == QLatin1String("sending")) ++seenSending;
    return ns;
  };
  int bareSent = 0;
  const auto bareSend = [&] {
    const std::string text = "a bare message, number " + std::to_string(++bareSent);
    return bench::nanosecondsOf([&] {
      const auto reply = backend_calls::ChatBackend::sendChatMessage(orion, text, "", 1, "", nlohmann::ordered_json::array(),
                                                                     nlohmann::ordered_json::array(),
                                                                     nlohmann::ordered_json::array(), "", "", "0");
      benchmark::DoNotOptimize(reply);
    });
  };
  const auto medians = bench::interleavedMedians({send, bareSend}, kRounds);
  bench::slackVerdict("send, sendMessage to the frame showing the row as sending: at most the bare "
                      "zephelext_sendChatMessage round trip plus 20 ms",
                      "send", medians[0], "bare round trip", medians[1], 20e6,
                      std::to_string(seenSending) + " of " + std::to_string(sent) + " rows shown as sending");
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
