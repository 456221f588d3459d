// The shared links module over its service on the fake backend: the JSON text of each
// part with its members in QML's order (all present for a link without that part or
// for no link at all, texts escaped), the message link, and the view published as
// "sharedUrlsModule" by load and gone after delete.
#include "modules/shared_urls/module.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlApplicationEngine>

#include <memory>
#include <string>

#include "core/events/event_emitter.h"
#include "modules/main_module/io_interface.h"
#include "modules/shared_urls/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/qml_engine.h"
#include "services/shared_urls/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// The main module as the shared links module sees it: nothing is asked of it.
class MainModuleStub : public main_module::AccessInterface {};

// The display name holds quotes and a line break and the description a backslash, so the answer
// has to escape them again. "tagIndices" is a member that the answer does not pass on.
constexpr const char* kCommunity =
    R"({"community":{"displayName":"Echo \"Bay\"\nnorth","description":"d\\e","membersCount":12,
        "color":"#aabbcc","communityId":"0x02c","tagIndices":[1]}})";
// The community here has just a name and an id, so its other members must come out as defaults.
// The backend's "channelUuid" is called "uuid" in the answer.
constexpr const char* kChannel =
    R"({"community":{"displayName":"Echo","communityId":"0x02c"},
        "channel":{"displayName":"general","description":"talk","emoji":"🐙","color":"#001122","channelUuid":"u-1"}})";
constexpr const char* kContact = R"({"contact":{"displayName":"Nova","description":"hi","publicKey":"zQ3sh"}})";

// What QML gets when there is no community: the same members as a filled answer, with membersCount
// as the number 0 and not a text.
const QString kEmptyCommunity =
    QStringLiteral(R"({"displayName":"","description":"","membersCount":0,"color":"","communityId":""})");
const QString kEmptyChannel = QStringLiteral(R"({"displayName":"","description":"","emoji":"","color":"","uuid":""})");
const QString kEmptyContact = QStringLiteral(R"({"displayName":"","description":"","publicKey":""})");

// Runs the module over the real service, with scripted replies in place of the backend. The module
// is built in SetUp but not loaded, so the parse and message tests also show that these calls work
// without load().
class SharedUrlsModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    // The log capture starts before the module is built and ends after it is gone, so lines
    // written while it is set up or torn down are caught as well.
    LogCapture::SetUp();
    fake_backend::reset();
    m_module = std::make_unique<shared_urls_module::Module>(m_main, m_events, m_service);
  }
  void TearDown() override {
    // Runs after tests that never called load() and after the one that already called destroy(),
    // so destroy() has to bear both.
    if (m_module) m_module->destroy();
    m_module.reset();
    // The engine goes after the module, because destroy() still changes the engine's root context.
    global::destroyEngine();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // The three parse slots on one link, called as QML calls them: by name.
  std::string parts(const char* slot) {
    // invokeMethod finds a slot by name and argument types and returns false if none fits, so a
    // renamed slot shows up here at run time. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value; after a failure the answer is simply empty. The link's text
    // does not matter, since the reply is scripted.
    QString answer;
    EXPECT_TRUE(QMetaObject::invokeMethod(m_module->view(), slot, Q_RETURN_ARG(QString, answer),
                                          Q_ARG(QString, QStringLiteral("https://veltrix.invalid/c/x"))));
    return answer.toStdString();
  }

  MainModuleStub m_main;
  // Declaration order matters: the service's initializer uses m_events, so the emitter must come
  // first. The module is declared last and so would be destroyed before the things it was given.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<shared_urls::Service> m_service = std::make_shared<shared_urls::Service>(m_events);
  std::unique_ptr<shared_urls_module::Module> m_module;
};

TEST_F(SharedUrlsModuleTest, EachPartIsCompactJsonWithEveryMemberInOrder) {
  struct Case {
    const char* name;
    const char* result;
    QString community, channel, contact;
  };
  // A channel link fills two parts, since its reply names the community as well. In "wrong kinds"
  // the count is the text "12" and the name the number 3: neither is converted, both fall back to
  // their defaults, and the result equals the empty community.
  for (const Case& c : {
           Case{"community", kCommunity,
                QStringLiteral(R"({"displayName":"Echo \"Bay\"\nnorth","description":"d\\e","membersCount":12,)"
                               R"("color":"#aabbcc","communityId":"0x02c"})"),
                kEmptyChannel, kEmptyContact},
           Case{"channel", kChannel,
                QStringLiteral(R"({"displayName":"Echo","description":"","membersCount":0,"color":"",)"
                               R"("communityId":"0x02c"})"),
                QStringLiteral(R"({"displayName":"general","description":"talk","emoji":"🐙","color":"#001122",)"
                               R"("uuid":"u-1"})"),
                kEmptyContact},
           Case{"contact", kContact, kEmptyCommunity, kEmptyChannel,
                QStringLiteral(R"({"displayName":"Nova","description":"hi","publicKey":"zQ3sh"})")},
           Case{"wrong kinds", R"({"community":{"membersCount":"12","displayName":3}})", kEmptyCommunity,
                kEmptyChannel, kEmptyContact},
       }) {
    // One reply serves the three slots, and each slot must pick its own part and give the empty
    // form when that part is missing.
    fake_backend::script("sharedurls_parseSharedURL", c.result);
    // The whole text is compared, so a changed member order or an added space fails as surely as a
    // wrong value.
    EXPECT_EQ(parts("parseCommunitySharedUrl"), c.community.toStdString()) << c.name;
    EXPECT_EQ(parts("parseCommunityChannelSharedUrl"), c.channel.toStdString()) << c.name;
    EXPECT_EQ(parts("parseContactSharedUrl"), c.contact.toStdString()) << c.name;
  }
}

// A text that is no shared link reads as the empty parts, and the backend's ordinary
// answer for it is not logged.
TEST_F(SharedUrlsModuleTest, NoLinkGivesEmptyPartsWithoutALogLine) {
  fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "not a veltrix shared url");
  EXPECT_EQ(parts("parseCommunitySharedUrl"), kEmptyCommunity.toStdString());
  EXPECT_EQ(parts("parseCommunityChannelSharedUrl"), kEmptyChannel.toStdString());
  EXPECT_EQ(parts("parseContactSharedUrl"), kEmptyContact.toStdString());
  EXPECT_EQ(console().find("failed to parse"), std::string::npos) << console();
  // The JSON texts cannot tell a failed parse from a link that lacks the part, as both give the
  // empty form. The module's own result keeps the difference in parseFailed.
  EXPECT_TRUE(m_module->parseSharedUrl(QStringLiteral("x")).parseFailed);
}

TEST_F(SharedUrlsModuleTest, MessageLinkCreationAndReading) {
  // The reply is a JSON string, so its quotes belong to the JSON and must be gone from the link
  // that the view returns.
  fake_backend::script("sharedurls_shareMessageURL", R"("https://veltrix.invalid/m/abc#zQ3")");
  fake_backend::script("sharedurls_parseMessageURL", R"({"chatId":"c1","messageId":"0xm","communityId":""})");
  QString link;
  ASSERT_TRUE(QMetaObject::invokeMethod(m_module->view(), "createMessageUrl", Q_RETURN_ARG(QString, link),
                                        Q_ARG(QString, QStringLiteral("c1")), Q_ARG(QString, QStringLiteral("0xm"))));
  EXPECT_EQ(link, QStringLiteral("https://veltrix.invalid/m/abc#zQ3"));
  const auto message = m_module->parseMessageUrl(link);
  EXPECT_EQ(message.chatId, "c1");
  EXPECT_EQ(message.messageId, "0xm");
  fake_backend::scriptError("sharedurls_shareMessageURL", -32000, "boom");
  // A backend error gives an empty link. QString's comparison treats null and empty alike, so this
  // does not settle which of the two it is.
  EXPECT_EQ(m_module->createMessageUrl(QStringLiteral("c1"), QStringLiteral("0xm")), QString());
}

TEST_F(SharedUrlsModuleTest, LoadPublishesTheViewAndDeleteRemovesIt) {
  QQmlContext* root = global::getEngine().rootContext();
  EXPECT_FALSE(m_module->isLoaded());
  EXPECT_FALSE(root->contextProperty(QStringLiteral("sharedUrlsModule")).isValid());
  m_module->load();
  EXPECT_TRUE(m_module->isLoaded());
  // A QPointer turns null when its object is deleted, so the check after destroy() can tell that
  // the view is gone without touching freed memory.
  QPointer<QObject> view = m_module->view();
  EXPECT_EQ(root->contextProperty(QStringLiteral("sharedUrlsModule")).value<QObject*>(), view.data());
  m_module->destroy();
  EXPECT_TRUE(view.isNull());
  // QQmlContext has no call to remove a property, so the check here is for a null object, whereas
  // before load() it was for no value at all.
  EXPECT_EQ(root->contextProperty(QStringLiteral("sharedUrlsModule")).value<QObject*>(), nullptr);
}

}  // namespace
