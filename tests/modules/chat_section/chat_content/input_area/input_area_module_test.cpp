// The input area's construction, loading, QML surface and deletion, and the composer the
// interface reaches through "chatSectionChatContentInputArea".
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include "core/errors.h"
#include "input_area_fixture.h"
#include "modules/chat_section/chat_content/input_area/module_interface.h"
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/chat_section/chat_content/input_area/urls_model.h"
#include "modules/chat_section/chat_content/input_area/view.h"
#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/payment_request_model.h"
#include "records/chat/chat_event_args.h"
#include "records/messages/message_events.h"
#include "services/global/qml_engine.h"
#include "records/chat/chat_events.h"
#include "records/settings/settings_events.h"
#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>

namespace input_area_test {
namespace {

// Reads the property back from the shared engine's root context, so the tests compare what QML
// itself would resolve. A property that is unset or holds a null object comes back as nullptr,
// which the tests read as no composer shown.
QObject* composerShown() {
  return global::getEngine().rootContext()->contextProperty(kInputAreaContextProperty).value<QObject*>();
}

// The tests count handlers by these plain names: none before load, one after it, none after
// destroy. An event left out of this list is not counted, so a handler left behind on it would go
// unnoticed.
const char* const kHandledEvents[] = {"urlsUnfurled", "urlUnfurlingModeUpdated", "urlsUnfurlingPlanReady",
                                      "messageSendingSuccess", "messageSendingFailed"};

TEST_F(InputAreaTest, AFreshInputAreaIsEmptyAndLoadsOnce) {
  makeModule("chat", false);
  EXPECT_FALSE(module->isLoaded());
  for (const char* name : kHandledEvents) EXPECT_EQ(events->handlerCount(name), 0u) << name;
  auto* preserved = qobject_cast<PreservedProperties*>(view().getPreservedProperties().value<QObject*>());
  ASSERT_NE(preserved, nullptr);
  EXPECT_EQ(preserved->getText(), "");
  EXPECT_EQ(preserved->getReplyMessageId(), "");
  EXPECT_EQ(preserved->getFileUrlsAndSourcesJson(), "[]");
  EXPECT_FALSE(view().getAskToEnableLinkPreview());
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_EQ(view().linkPreviewModel().rowCount(), 0);
  EXPECT_EQ(view().paymentRequestModel().rowCount(), 0);
  EXPECT_EQ(view().urlsModel().rowCount(), 0);
  EXPECT_EQ(module->getModuleAsVariant().value<QObject*>(), module->view());
  EXPECT_EQ(view().property("urlsModel").value<QObject*>(), &view().urlsModel());

  // The second call must change nothing. If it registered again, each event would count two
  // handlers and didLoad would be 2.
  module->load();
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(didLoad, 1);
  for (const char* name : kHandledEvents) EXPECT_EQ(events->handlerCount(name), 1u) << name;
  EXPECT_EQ(composerShown(), module->view());
}

TEST_F(InputAreaTest, ItsStateObjectsSignalOnlyWhatTheyMust) {
  makeModule("chat");
  PreservedProperties& preserved = view().preservedProperties();
  int textSignals = 0;
  QObject::connect(&preserved, &PreservedProperties::textChanged, [&] { ++textSignals; });
  // Only a changed value signals: the first "abc" does, its repeat does not, and "abd" does, which
  // makes two.
  preserved.setText("abc");
  preserved.setText("abc");
  preserved.setText("abd");  // same length, another byte
  EXPECT_EQ(textSignals, 2);

  int askSignals = 0;
  QObject::connect(&view(), &View::askToEnableLinkPreviewChanged, [&] { ++askSignals; });
  // The flag is false from the start and is set to false twice, yet both calls signal. Unlike the
  // text, this setter reports each call and not each change.
  view().setAskToEnableLinkPreview(false);
  view().setAskToEnableLinkPreview(false);
  EXPECT_EQ(askSignals, 2);

  UrlsModel& urls = view().urlsModel();
  int counts = 0;
  QObject::connect(&urls, &UrlsModel::countChanged, [&] { ++counts; });
  // setUrls merges into the rows already there and does not replace them. After b, a, the list a,
  // c, c, b keeps b and a where they were and appends c twice, giving b, a, c, c.
  urls.setUrls({"b", "a"});
  urls.setUrls({"a", "c", "c", "b"});  // a new URL listed twice gets two rows; a and b keep their order
  EXPECT_EQ(urls.urls(), (std::vector<QString>{"b", "a", "c", "c"}));
  urls.setUrls({"a", "b", "c"});
  // Three setUrls calls gave three signals. The last call named a before b, yet row 0 is still b,
  // because a new order alone moves no row.
  EXPECT_EQ(counts, 3);
  EXPECT_EQ(urls.data(urls.index(0), UrlsModel::Url), QVariant("b"));
  // An unknown role and a row past the end both give an invalid QVariant, which QML sees as
  // undefined.
  EXPECT_FALSE(urls.data(urls.index(0), UrlsModel::Url + 1).isValid());
  EXPECT_FALSE(urls.data(urls.index(9), UrlsModel::Url).isValid());
  // The key is Qt::UserRole + 1, that is 256 + 1. QML delegates bind to the name "url", so
  // renaming the role breaks them without a compile error.
  EXPECT_EQ(urls.roleNames(), (QHash<int, QByteArray>{{257, "url"}}));

  view().addPaymentRequest("0xr", "1", "ETH", "ETH", "logo");
  view().addPaymentRequest("0xs", "2", "ETH", "ETH", "logo");
  // Removal goes by row, so dropping row 0 moves the second request, 0xs, to the front.
  view().removePaymentRequestPreviewData(0);
  EXPECT_EQ(view().paymentRequestModel().items().at(0).receiver, "0xs");
  view().removeAllPaymentRequestPreviewData();
  EXPECT_TRUE(view().paymentRequestModel().items().empty());
}

// The composer the interface shows is the one of the chat the user is in: it follows the
// chat made active, and a composer that goes is no longer shown.
TEST_F(InputAreaTest, TheSharedComposerFollowsTheActiveChatAndGoesWithItsView) {
  // Both modules load here, and the later load takes the shared property over from the earlier
  // one.
  auto first = makeModule("first");
  auto second = makeModule("second");
  EXPECT_EQ(composerShown(), second->view());
  first->onMadeActive();
  EXPECT_EQ(composerShown(), first->view());
  // At this point the first composer is shown. A destroy that cleared the property without
  // checking whose view it holds would blank the active chat's composer.
  second->destroy();
  EXPECT_EQ(composerShown(), first->view());  // it did not show the second one
  first->destroy();
  EXPECT_EQ(composerShown(), nullptr);
  // A module that never loaded never sets it.
  auto third = makeModule("third", false);
  // onMadeActive shows the composer even without a load before it, so destroy has to clear the
  // property for such a module as well.
  third->onMadeActive();
  EXPECT_EQ(composerShown(), third->view());
  third->destroy();
  EXPECT_EQ(composerShown(), nullptr);
}

TEST_F(InputAreaTest, ADeletedInputAreaHearsNothingMore) {
  makeModule("chat");
  view().sendMessage("pending", "", 1);  // no reply scripted: the send stays in progress
  // A QPointer turns null when its object is deleted, so it can tell a view that is only scheduled
  // for deletion from one that is gone.
  QPointer<View> gone = module->view();
  module->destroy();
  for (const char* name : kHandledEvents) EXPECT_EQ(events->handlerCount(name), 0u) << name;
  records::chat::MessageSendingFailureArgs failed;
  // The failure names this very chat, so a handler left registered would end the busy state. The
  // view is still alive, and its flag is checked further down.
  failed.chatId = "chat";
  events->emitEvent(records::chat::kMessageSendingFailed, failed);
  answerPlan({{"https://a.example", 0, false}});
  // The module lets go of its view at once, although the object itself lives until its deferred
  // deletion is delivered.
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_FALSE(module->getModuleAsVariant().isValid());
  // The view goes through the event loop, and a slot reached before that does nothing.
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->sendMessage("more", "", 1));
  EXPECT_TRUE(gone->getSendingInProgress());
  // Asking for DeferredDelete by type delivers the pending deletion here, without a running event
  // loop. Before this call the view still exists, and that is what the checks above rely on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

// An emission runs the handlers it began with: one that drops the input area comes
// first, and the input area's own handler of that emission must not run after it.
TEST_F(InputAreaTest, AnInputAreaDroppedDuringAnEmissionIsNotReachedByIt) {
  bool dropOnUnfurl = false;
  // Registered before makeModule loads the input area, so it runs first in each emission. The flag
  // keeps it idle until a request is out and there is an answer for the input area to miss.
  events->on(records::messages::kUrlsUnfurled, [&](const Args&) {
    if (dropOnUnfurl) module->destroy();
  });
  setStoredMode(UrlUnfurlingMode::EnableAll);
  makeModule("chat");
  view().setText("https://a.example");
  answerPlan({{"https://a.example", 0, false}});
  ASSERT_EQ(services->unfurlRequests.size(), 1u);
  dropOnUnfurl = true;
  answerUnfurl(services->unfurlRequests[0]);
  // Handling the answer would have taken the request off this list and put the URL in the cache.
  // Both are unchanged, which shows that the handler was skipped.
  EXPECT_EQ(module->controller().unfurlRequests().size(), 1u);  // its handler did not run
  EXPECT_FALSE(module->controller().linkPreviewCache().isCached("https://a.example"));

  // Deleted outright inside the emission: nothing reaches the freed input area.
  auto doomed = makeModule("doomed", false);
  // The module was made without loading so that this handler can be registered ahead of the
  // module's own, which load adds on the next line.
  events->on(records::chat::kMessageSendingFailed, [&](const Args&) { doomed.reset(); });
  doomed->load();
  doomed->view()->sendMessage("hi", "", 1);
  records::chat::MessageSendingFailureArgs failed;
  // The id matches the doomed chat, so its handler would act on the freed objects if the emission
  // still reached it.
  failed.chatId = "doomed";
  EXPECT_NO_THROW(events->emitEvent(records::chat::kMessageSendingFailed, failed));
  EXPECT_EQ(doomed, nullptr);
}

TEST_F(InputAreaTest, AHandlerErrorStaysInTheHandler) {
  makeModule("chat");
  // Not the record the event carries: only a plain-name emission can send it.
  Args odd;
  // The plain Args has none of the fields these handlers read, such as the chat or the new mode.
  // The error this raises must end in the handler and not reach whoever emits the event.
  EXPECT_NO_THROW(events->emitEvent(records::chat::kMessageSendingSuccess.name(), odd));
  EXPECT_NO_THROW(events->emitEvent(records::settings::kUrlUnfurlingModeUpdated.name(), odd));
}

// QML reaches the composer by these members in this order; the window's own come after.
TEST(InputAreaViewMetaObject, MembersInTheirOrderWithTheWindowsOwnAfterThem) {
  // The static meta-object is enough here, so no view is built. Starting at the offsets leaves out
  // what is inherited from QObject, such as objectName and deleteLater.
  const QMetaObject& meta = chat_content::input_area::View::staticMetaObject;
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties << meta.property(i).name();
  EXPECT_EQ(properties.join(' ').toStdString(),
            "preservedProperties paymentRequestModel linkPreviewModel askToEnableLinkPreview urlsModel "
            "sendingInProgress composerDraft sendError maxTextLength");
  QStringList signalNames;
  QStringList slotNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Signal) signalNames << method.name();
    // Slots that are not public are left out, so they can be added without touching the expected
    // list.
    if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public) slotNames << method.name();
  }
  EXPECT_EQ(signalNames.join(' ').toStdString(),
            "askToEnableLinkPreviewChanged urlsModelChanged sendingInProgressChanged sendErrorChanged");
  // Moc lists a slot with default arguments once for each number of arguments it accepts, so
  // giving a slot a default repeats its name here.
  EXPECT_EQ(slotNames.join(' ').toStdString(),
            "sendMessage sendImages getPreservedProperties getPaymentRequestModel getLinkPreviewModel "
            "getAskToEnableLinkPreview setAskToEnableLinkPreview setText getPlainText clearLinkPreviewCache "
            "reloadLinkPreview enableLinkPreview disableLinkPreview setLinkPreviewEnabledForCurrentMessage "
            "removeLinkPreviewData addPaymentRequest removePaymentRequestPreviewData "
            "removeAllPaymentRequestPreviewData getUrlsModel getSendingInProgress getComposerDraft getSendError "
            "getMaxTextLength");
}

TEST(InputAreaInterfaceTest, EveryOperationWithoutABodySaysSo) {
  AccessInterface bare;
  // Each name is also the end of the expected message, so it must match the method's own spelling.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"load", [&] { bare.load(); }},
      {"isLoaded", [&] { bare.isLoaded(); }},
      {"sendChatMessage", [&] { bare.sendChatMessage("", "", 1, {}, {}); }},
      {"setText", [&] { bare.setText("", true); }},
      {"linkPreviewsFromCache", [&] { bare.linkPreviewsFromCache({}); }},
      {"getContactDetails", [&] { bare.getContactDetails(""); }},
      {"onSendingMessageFailure", [&] { bare.onSendingMessageFailure("x"); }},
      {"onMadeActive", [&] { bare.onMadeActive(); }},
  };
  for (const auto& [name, call] : operations) {
    try {
      call();
      // Reached only when the call returns normally. An exception of another type is not caught
      // below and fails the whole test.
      ADD_FAILURE() << name << " did not raise";
    } catch (const ValueError& error) {
      // what() returns a char pointer, so both sides are made std::string to compare the text and
      // not the addresses.
      EXPECT_EQ(std::string(error.what()), std::string("No implementation available: ") + name);
    }
  }
}

}  // namespace
}  // namespace input_area_test
