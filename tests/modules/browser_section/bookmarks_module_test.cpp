// The browser's bookmarks list over the bookmarks service on the fake backend: listed
// once the service has read the backend's list (a failed read is asked again on the
// next activation), after rows added before it; changes through the service shown only
// when it accepts them; a blank address refused; a bookmark stored again bringing its
// row up to date; other devices' changes touching one row with only the roles that
// differ; and no handler left once the list is gone.
#include "modules/browser_section/bookmarks/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/browser_section/bookmarks/model.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/bookmarks/bookmarks_events.h"
#include "services/bookmarks/service.h"
#include "services/global/qml_engine.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using browser_section::bookmarks::Model;

// Runs the bookmarks list from its load to its end against scripted backend replies, with the
// delegate counting how often the module says it has loaded. Changes enter through the view, as
// from QML, or as events on the shared emitter, as from another device. Results are read from the
// model's rows and its signals, while a model tester watches the same model for broken row
// bookkeeping. Loading and listing are separate steps: load() leaves the rows empty and
// onActivated() fills them.
struct SectionProbe : browser_section::bookmarks::Delegate {
  int loaded = 0;
  void bookmarkDidLoad() override { ++loaded; }
};

// The scripted replies hold for each test until it scripts the same method again. A test that
// scripts an error must therefore script the good reply again before it expects success.
class BookmarksModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("browsers_getBookmarks",
                         R"([{"name":"A","url":"a","imageUrl":"ia"},{"name":"B","url":"b"},{"name":"C","url":"c"}])");
    fake_backend::script("zephelext_addBookmark", R"({"imageUrl":"icon"})");
    fake_backend::script("zephelext_updateBookmark", R"({"imageUrl":"icon2"})");
    fake_backend::script("zephelext_removeBookmark", "null");
    module = std::make_unique<browser_section::bookmarks::Module>(section, events, service);
    // Attached before load(), so the tester sees each row change from the start. In fatal mode a
    // model that breaks the Qt model contract ends the run at that point.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    module->load();
  }
  void TearDown() override {
    // The tester watches a model reached through the module's view, so it goes before destroy()
    // releases that view. The engine follows the module, whose view was set as a context property
    // on it.
    tester.reset();
    module->destroy();
    module.reset();
    global::destroyEngine();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Works only while the module has its view, since view() is null after destroy().
  Model& model() { return module->view()->model(); }
  // Writes each row as url=name@image, in model order. The backend's first bookmark becomes
  // "a=A@ia", and one without an image ends in "@".
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (const auto& item : model().items())
      out.push_back(item.url.toStdString() + "=" + item.name.toStdString() + "@" + item.imageUrl.toStdString());
    return out;
  }
  // Emits the update event alone, without a call to the service or the backend, so the model has
  // nothing but these args to work from.
  void fromOtherDevice(const std::string& url, const std::string& name, const std::string& image) {
    bookmarks::BookmarkArgs args;
    args.bookmark.url = url;
    args.bookmark.name = name;
    args.bookmark.imageUrl = image;
    events->emitEvent(bookmarks::kBookmarkUpdated, args);
  }

  SectionProbe section;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<bookmarks::Service> service = std::make_shared<bookmarks::Service>(events);
  std::unique_ptr<browser_section::bookmarks::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(BookmarksModuleTest, TheFirstActivationListsAfterWhatWasAddedBefore) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.loaded, 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("bookmarkModule").value<QObject*>(), module->view());
  EXPECT_TRUE(rows().empty()) << "loading lists nothing";

  // The url is also in the backend's list. Listing must merge the two: this row and the backend's
  // three give 3 rows, not 4, with "b" still first.
  module->view()->addBookmark("b", "Mine");
  // A failed read lists nothing, and the next activation asks again.
  fake_backend::scriptError("browsers_getBookmarks", -32000, "not logged in");
  module->onActivated();
  EXPECT_EQ(rows().size(), 1u);
  fake_backend::script("browsers_getBookmarks",
                       R"([{"name":"A","url":"a","imageUrl":"ia"},{"name":"B","url":"b"},{"name":"C","url":"c"}])");
  module->onActivated();
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[0].substr(0, 2), "b=") << "the row added before keeps its place";
  // Stored straight in the service, past the view. The third activation neither asks the backend
  // nor picks it up, so the rows stay at 3 and the requests at 2: the failed read and the good
  // one.
  service->storeBookmark("d", "D");
  module->onActivated();
  EXPECT_EQ(rows().size(), 3u) << "only the first activation lists";
  EXPECT_EQ(fake_backend::requests("browsers_getBookmarks").size(), 2u);
  // The lookup by url minds letter case and gives -1 when there is no match.
  EXPECT_EQ(model().getBookmarkIndexByUrl("B"), -1);
  EXPECT_GE(model().getBookmarkIndexByUrl("b"), 0);
}

TEST_F(BookmarksModuleTest, ChangesShowOnlyWhenTheServiceTakesThem) {
  module->onActivated();
  // A blank address is refused.
  module->view()->addBookmark("", "Draft");
  module->view()->addBookmark("   ", "Blank");
  // Blank means empty or spaces only, and such an address is turned away before any request is
  // sent.
  EXPECT_TRUE(fake_backend::requests("zephelext_addBookmark").empty());
  EXPECT_EQ(rows().size(), 3u);
  // The urls a page's star reads follow the rows' urls, and only them.
  QSignalSpy urlsChanged(&model(), &Model::urlsChanged);
  // The backend's a, b, c are listed as c, b, a, whereas a bookmark added later goes to the end,
  // as "e" does below.
  EXPECT_EQ(model().urls(), (QStringList{"c", "b", "a"}));
  // Stored again, a listed bookmark's row takes the new name and icon.
  module->view()->addBookmark("c", "C again");
  EXPECT_EQ(rows().size(), 3u);
  EXPECT_EQ(urlsChanged.count(), 0) << "a new name is no new url";
  // The name comes from the call and the icon from the backend's reply to the add.
  EXPECT_EQ(rows()[static_cast<std::size_t>(model().getBookmarkIndexByUrl("c"))], "c=C again@icon");

  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  // Remembered to show that an edited url keeps its row instead of being removed and added again.
  const int row = static_cast<int>(model().getBookmarkIndexByUrl("a"));
  module->view()->updateBookmark("a", "a2", "A2");
  ASSERT_EQ(changed.count(), 1);
  // One signal names all three roles, because url, name and icon all differ: a to a2, A to A2 and
  // ia to icon2.
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), (QList<int>{Model::Name, Model::Url, Model::ImageUrl}));
  EXPECT_EQ(model().getBookmarkIndexByUrl("a2"), row);
  EXPECT_EQ(urlsChanged.count(), 1);
  EXPECT_EQ(model().urls(), (QStringList{"c", "b", "a2"}));

  // The backend refuses the delete, so neither the row nor the url list may change. The good reply
  // is scripted again below before the retry.
  fake_backend::scriptError("zephelext_removeBookmark", -32000, "locked");
  module->view()->deleteBookmark("a2");
  EXPECT_GE(model().getBookmarkIndexByUrl("a2"), 0) << "a refused delete keeps the row";
  EXPECT_EQ(urlsChanged.count(), 1);
  fake_backend::script("zephelext_removeBookmark", "null");
  module->view()->deleteBookmark("a2");
  EXPECT_EQ(model().getBookmarkIndexByUrl("a2"), -1);
  EXPECT_EQ(urlsChanged.count(), 2);
  module->view()->addBookmark("e", "E");
  // Three changes of the url list so far: the edit to a2, the delete of it and this add. The
  // refused delete and the renamed "c" are not among them.
  EXPECT_EQ(urlsChanged.count(), 3);
  EXPECT_EQ(model().urls(), (QStringList{"c", "b", "e"}));
}

TEST_F(BookmarksModuleTest, OtherDevicesChangesTouchOneRow) {
  module->onActivated();
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  // Taken from the model, so the test does not depend on the listing order. The row's own image is
  // sent back with the new name, which leaves the name as the single difference.
  const std::string second = model().items()[1].url.toStdString();
  const std::string image = model().items()[1].imageUrl.toStdString();
  fromOtherDevice(second, "Renamed", image);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{Model::Name});
  fromOtherDevice(second, "Renamed", "new-icon");
  // The name now matches the row, so the image role alone is announced.
  EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(), QList<int>{Model::ImageUrl});
  fromOtherDevice(second, "Renamed", "new-icon");
  EXPECT_EQ(changed.count(), 2) << "nothing changed, nothing said";

  QSignalSpy removed(&model(), &QAbstractItemModel::rowsRemoved);
  // Read before the removal, because the row at index 2 moves up to index 1 once the second row is
  // gone.
  const std::string third = model().items()[2].url.toStdString();
  bookmarks::BookmarkRemovedArgs gone;
  gone.url = second;
  events->emitEvent(bookmarks::kBookmarkRemoved, gone);
  ASSERT_EQ(removed.count(), 1);
  // The signal's second argument is the first removed row.
  EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
  EXPECT_EQ(model().items()[1].url.toStdString(), third);
}

TEST_F(BookmarksModuleTest, NoHandlerOutlivesTheList) {
  // Must come before destroy(), as in TearDown(), because the tester still watches the model.
  // TearDown() then calls destroy() a second time, so the module has to accept that.
  tester.reset();
  module->destroy();
  bookmarks::BookmarkArgs args;
  args.bookmark.url = "z";
  // Emitted after the view is gone; a handler still connected would act on a list that no longer
  // exists.
  events->emitEvent(bookmarks::kBookmarkAdded, args);
  EXPECT_EQ(module->view(), nullptr);
}

}  // namespace
