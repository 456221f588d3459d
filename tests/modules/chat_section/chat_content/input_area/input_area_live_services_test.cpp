// The composer on the program's own services: a typed link goes through the messages
// service's plan and unfurling, over the fake backend, and comes back as a preview card.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include "input_area_fixture.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/link_preview_model.h"
#include "services/message/service.h"

namespace input_area_test {
namespace {

// Results reach the module through this thread's event loop, so waiting has to keep processing
// events. It gives up after 5 seconds; the last call to done() still accepts a result that came in
// the final pass.
bool runEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

class LiveServicesTest : public InputAreaTest {
 protected:
  // The base SetUp must run first, since the messages service takes its chat and contacts
  // services. The mode is stored before the module is made. Assigning module directly lets view()
  // and the base TearDown work as usual.
  void SetUp() override {
    InputAreaTest::SetUp();
    messages = std::make_shared<message::Service>(events, pool, chatService, contactsService, nullptr, nullptr,
                                                  nullptr);
    live = std::make_shared<LiveInputServices>(chatService, contactsService, messages, settingsService);
    setStoredMode(UrlUnfurlingMode::EnableAll);
    module = newInputAreaModule([] {}, events, "chat", live);
    module->load();
  }
  std::shared_ptr<message::Service> messages;
  std::shared_ptr<LiveInputServices> live;
};

TEST_F(LiveServicesTest, ATypedLinkBecomesAPreviewThroughTheMessagesService) {
  // Both replies are scripted before setText, which sets the requests going.
  fake_backend::script("linkpreview_getTextURLsToUnfurl",
                       R"({"urls":[{"url":"https://a.example","permission":0,"isVeltrixSharedURL":false},
                                   {"url":"https://never.example","permission":2,"isVeltrixSharedURL":false}]})");
  fake_backend::script("linkpreview_unfurlURLs",
                       R"({"linkPreviews":[{"url":"https://a.example","hostname":"a.example","title":"A","type":1}],
                           "veltrixLinkPreviews":[]})");
  view().setText("see https://a.example and https://never.example");
  ASSERT_TRUE(runEventsUntil([&] { return !fake_backend::requests("linkpreview_unfurlURLs").empty(); }));
  EXPECT_EQ(fake_backend::requests("linkpreview_unfurlURLs").size(), 1u);
  // Waits for the filled card, because a row with the URL alone doesn't show that the unfurled
  // data arrived.
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& item : view().linkPreviewModel().items())
      if (item.linkPreview->url == "https://a.example" &&
          item.linkPreview->previewType == records::messages::PreviewType::StandardPreview)
        return true;
    return false;
  }));
  // The plan also listed never.example, with permission 2, and it must not get a card.
  EXPECT_EQ(previewUrls(), std::vector<std::string>({"https://a.example"}));
}

}  // namespace
}  // namespace input_area_test
