// A page of messages on the local backend, in a chat of 100,000 messages: from
// `asyncLoadMoreMessagesForChat` to the messages service's "messagesLoaded" (the task on
// the pool, the page and its reactions asked of the backend, the reply decoded on the main
// thread), the newest page (no cursor) and the oldest one (the cursor of the 21st oldest
// message), beside the bare SQLite query of the same page on the backend's database.
// Targets: each page within 1.5x its bare query plus 5 ms; the oldest within 2x the newest.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/local_chat_window.h"
#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/sqlite_db.h"
#include "records/messages/chat_dto.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/message/message_cursor.h"
#include "services/message/service.h"
#include "records/messages/message_events.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMessages = 100000;
constexpr int kPage = 20;

std::string idOf(int n) { return bench::storedMessageId(0, n); }

// A logged-in local profile whose chat with Nova holds the long history, and the
// services of the login.
class LongChat {
 public:
  LongChat() {
    m_chat = m_profile.chatWithHistory("Nova", 0, kMessages);
    m_chats->updateOrAddChat(
        records::messages::toChatDto(Json{{"id", m_chat}, {"chatType", 1}, {"active", true}, {"name", "Nova"}}));
    m_messages->init();
    m_events->on(records::messages::kMessagesLoaded, [this](const Args&) {
      ++m_loaded;
      if (m_waiting) m_waiting->quit();
    });
    m_oldestCursor = message::cursorValueOf(idOf(kPage), bench::storedMessageClock(kPage));
  }
  ~LongChat() {
    m_messages->destroy();
    m_pool->shutdown();
  }

  // The page through the service: a fresh cursor, empty for the newest page.
  void loadPage(const std::string& from) {
    m_messages->forgetMessageCursor(m_chat);
    if (!from.empty()) m_messages->messageCursorFor(m_chat)->setValue(from);
    const long before = m_loaded;
    QEventLoop loop;
    m_waiting = &loop;
    m_messages->asyncLoadMoreMessagesForChat(m_chat, kPage);
    if (m_loaded == before) loop.exec();
    m_waiting = nullptr;
  }

  // The same page as one query on the backend's database, its rows read as text.
  void queryPage(const std::string& from) {
    std::vector<std::string> rows;
    const auto collect = [&](const local_backend::SqliteDb::Row& row) { rows.push_back(row.text(0)); };
    auto& db = local_backend::Backend::instance().activeProfile().db();
    if (from.empty()) {
      db.run("SELECT json FROM messages WHERE local_chat_id = ? ORDER BY clock DESC, id DESC LIMIT ?",
             {m_chat, static_cast<long long>(kPage + 1)}, collect);
    } else {
      db.run("SELECT json FROM messages WHERE local_chat_id = ? AND (clock, id) < (?, ?) ORDER BY clock DESC, id DESC "
             "LIMIT ?",
             {m_chat, static_cast<long long>(bench::storedMessageClock(kPage)), idOf(kPage), static_cast<long long>(kPage + 1)}, collect);
    }
    benchmark::DoNotOptimize(rows);
  }

  const std::string& oldestCursor() const { return m_oldestCursor; }

 private:
  bench::LocalProfile m_profile{"veltrix-page-bench"};
  std::string m_chat;
  std::string m_oldestCursor;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> m_chats = std::make_shared<chat::Service>(m_events, m_pool, m_contacts);
  std::shared_ptr<message::Service> m_messages =
      std::make_shared<message::Service>(m_events, m_pool, m_chats, m_contacts, nullptr, nullptr, nullptr);
  long m_loaded = 0;
  QEventLoop* m_waiting = nullptr;  // the wait of the page under way
};

LongChat& longChat() {
  static LongChat chat;
  return chat;
}

void NewestPageToMessagesLoaded(benchmark::State& state) {
  for (auto _ : state) longChat().loadPage("");
}
BENCHMARK(NewestPageToMessagesLoaded)->Unit(benchmark::kMicrosecond);

void NewestPageBareQuery(benchmark::State& state) {
  for (auto _ : state) longChat().queryPage("");
}
BENCHMARK(NewestPageBareQuery)->Unit(benchmark::kMicrosecond);

void OldestPageToMessagesLoaded(benchmark::State& state) {
  for (auto _ : state) longChat().loadPage(longChat().oldestCursor());
}
BENCHMARK(OldestPageToMessagesLoaded)->Unit(benchmark::kMicrosecond);

void OldestPageBareQuery(benchmark::State& state) {
  for (auto _ : state) longChat().queryPage(longChat().oldestCursor());
}
BENCHMARK(OldestPageBareQuery)->Unit(benchmark::kMicrosecond);

void verdicts() {
  LongChat& chat = longChat();
  const std::string oldest = chat.oldestCursor();
  const auto medians = bench::interleavedMedians({bench::repeated([&] { chat.loadPage(""); }, 0.02),
                                                  bench::repeated([&] { chat.queryPage(""); }, 0.02),
                                                  bench::repeated([&] { chat.loadPage(oldest); }, 0.02),
                                                  bench::repeated([&] { chat.queryPage(oldest); }, 0.02)},
                                                 21);
  constexpr double kSlackNs = 5e6;
  const auto pageVerdict = [&](const char* which, double page, double query) {
    bench::verdict(std::string("the ") + which + " page of 100000 messages, asyncLoadMoreMessagesForChat to messagesLoaded: "
                                                 "within 1.5x the bare SQLite query plus 5 ms",
                   page <= 1.5 * query + kSlackNs,
                   "page " + bench::formatNanoseconds(page) + ", bare query " + bench::formatNanoseconds(query) +
                       ", limit " + bench::formatNanoseconds(1.5 * query + kSlackNs));
  };
  pageVerdict("newest", medians[0], medians[1]);
  pageVerdict("oldest", medians[2], medians[3]);
  bench::ratioVerdict("the oldest page of 100000 messages within 2x the newest", "oldest page", medians[2],
                      "newest page", medians[0], 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::quietLines();
  longChat();  // the history is written before any clock starts
  return bench::runWithVerdicts(argc, argv, verdicts);
}
