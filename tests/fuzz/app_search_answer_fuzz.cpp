// The app search's road for a message search's answer: any text posted to the
// messages service's search slot is read or refused with a logged error, and what it
// yields (messages of any shape, the question it claims to answer) is turned into the
// hits of the app search module, with its chats and communities, without an error
// leaving the module; every hit built can be clicked.
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/event_emitter.h"
#include "core/log/log_outputs.h"
#include "core/tasks/thread_pool.h"
#include "modules/app_search/module.h"
#include "modules/app_search/search_results_model.h"
#include "modules/app_search/view.h"
#include "modules/main_module/io_interface.h"
#include "records/communities/community_dto.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"

namespace {

class MainStub : public main_module::AccessInterface {
 public:
  void appSearchDidLoad() override {}
  QString getSectionId() const override { return "0x04self"; }
  QString getSectionName(const QString& id) const override { return id; }
};

struct Harness {
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, contacts);
  std::shared_ptr<community::Service> communities =
      std::make_shared<community::Service>(events, pool, chats, nullptr, nullptr);
  std::shared_ptr<message::Service> messages =
      std::make_shared<message::Service>(events, pool, chats, contacts, nullptr, nullptr, nullptr);
  MainStub main;
  app_search::Module module{main, events, contacts, chats, communities, messages};

  Harness() {
    records::messages::ChatDto channel;
    channel.id = "K1-c";
    channel.name = "hello";
    channel.chatType = records::messages::ChatType::CommunityChat;
    channel.communityId = "K1";
    records::communities::CommunityDto community;
    community.id = "K1";
    community.name = "Hello";
    community.joined = true;
    community.chats = {channel};
    communities->checkForMemberStatusUpdates(community);
    chats->updateOrAddChat(channel);
    module.load();
    // Whatever the answer claims to answer, its messages are also built into hits.
    events->on(records::messages::kSearchMessagesLoaded, [this](const records::messages::MessagesArgs& args) {
      module.onSearchMessagesDone(args.messages);
    });
  }
};

Harness& harness() {
  static Harness instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vlog::setRuntimeLevels(vlog::Level::Fatal);
  // A message's text is read as HTML through Qt's text document, whose code blocks
  // ask for the system's fixed font: that needs a GUI application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  static char name[] = "app_search_answer_fuzz";
  static char* appArgv[] = {name, nullptr};
  static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Harness& h = harness();
  h.messages->onAsyncSearchMessages(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  for (const auto& hit : h.module.view()->resultModel().items()) h.module.resultItemClicked(hit.itemId);
  return 0;
}
