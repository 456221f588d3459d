// A Discord import driven through the portal's view over the fake backend: the files
// sent for extraction, the categories and channels the backend's answer fills in and
// their selection, the files of the selected channels sent with an import, the
// progress, end and cancel the backend reports, and the requests it refuses, which end
// the view's waiting instead of leaving it "in progress".
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "qml_bridge/discord_categories_model.h"
#include "qml_bridge/discord_channels_model.h"
#include "qml_bridge/discord_file_list_model.h"
#include "qml_bridge/discord_import_tasks_model.h"
#include "tests/modules/communities/communities_fixture.h"
#include "tests/services/community/community_signal_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

// The layout drives the expectations below: h1 and h2 share both category c1 and file /a/1.json,
// h3 is alone in category c2 and file /a/2.json, and /a/3.json gives no channel, only an error.
// Moving a channel to another file or category changes what the selection, removal and import
// tests must expect.
const char* kExtracted = R"({"discordCategories":[{"id":"c1","name":"Talk"},{"id":"c2","name":"Games"}],
  "discordChannels":[{"id":"h1","categoryId":"c1","name":"general","topic":"hi","filePath":"/a/1.json"},
                     {"id":"h2","categoryId":"c1","name":"random","topic":"","filePath":"/a/1.json"},
                     {"id":"h3","categoryId":"c2","name":"chess","topic":"","filePath":"/a/2.json"}],
  "oldestMessageTimestamp":1600000000,"errors":{"/a/3.json":{"code":2,"message":"bad file"}},"guildName":"Stars"})";

// Sets the module up as CommunitiesModuleTest does, but on the signal fixture's base, so a test
// can play both sides: it calls the view as the interface would and delivers the backend's events
// itself.
class DiscordImportView : public CommunitySignalTest {
 protected:
  // The base goes first because the module is built from the events, services and pool inherited
  // from it. The testers attach before load(), so they also check the changes made while loading.
  void SetUp() override {
    CommunitySignalTest::SetUp();
    module = std::make_unique<communities::Module>(events, sections,
                                                   communities::Module::Services{service, chatService, pool});
    // Each model is watched from empty on.
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&view().discordFileListModel()));
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&view().discordCategoriesModel()));
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&view().discordChannelsModel()));
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&view().discordImportTasksModel()));
    // The joined community 0xc is the one the channel imports below name as their target.
    initService(R"([{"id":"0xc","name":"Club","joined":true,"isMember":true,"memberRole":1}])");
    module->load();
  }
  // Goes in the reverse order of SetUp: the testers watch models reached through the module's
  // view, and the module uses services that belong to the base, so each goes before what it
  // depends on.
  void TearDown() override {
    testers.clear();
    module.reset();
    CommunitySignalTest::TearDown();
  }
  communities::View& view() { return module->view(); }

  // The three files picked, the backend's answer to their extraction delivered.
  void extract() {
    view().setFileListItems(R"(["/a/1.json","/a/2.json","/a/3.json"])");
    // Unless a test has scripted a reply, this request is refused and its wait ends at once. The
    // answer delivered next fills the models all the same, which the tests that go on from here
    // rely on.
    view().requestExtractDiscordChannelsAndCategories();
    deliver("community.discordCategoriesAndChannelsExtracted", kExtracted);
  }
  // Writes each channel in model order as its id and a sign, such as "h1-" or "h3+", so that one
  // comparison checks which channels are there, their order and their selection.
  QStringList channelsSelected() {
    QStringList out;
    for (const auto& c : view().discordChannelsModel().items()) out << c.id + (c.selected ? "+" : "-");
    return out;
  }
  QStringList categoriesSelected() {
    QStringList out;
    for (const auto& c : view().discordCategoriesModel().items()) out << c.id + (c.selected ? "+" : "-");
    return out;
  }

  // Members are destroyed from the last to the first, so this order keeps the log alive longer
  // than the module that was given it, and the module longer than the testers.
  communities_test::SectionsLog sections;
  std::unique_ptr<communities::Module> module;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// The steps build on one another: each expected selection is what the toggles before it left, so a
// step can't be moved or dropped without working out the later ones again.
TEST_F(DiscordImportView, TheExtractionFillsTheModelsAndItsSelectionFollowsCategoriesAndChannels) {
  QSignalSpy extracting(&view(), &communities::View::discordDataExtractionInProgressChanged);
  // The backend refuses the first request: the view stops waiting at once.
  view().setFileListItems(R"(["/a/1.json","/a/2.json","/a/3.json"])");
  view().requestExtractDiscordChannelsAndCategories();
  EXPECT_FALSE(view().getDiscordDataExtractionInProgress());
  // The flag went up and came down again within the one call, which makes two changes although it
  // reads false both before and after.
  EXPECT_EQ(extracting.count(), 2);
  EXPECT_TRUE(logged("Error extracting discord channels and categories"));

  // A null result means the request was accepted. The extraction itself arrives later as an event,
  // so the view goes on waiting after the call returns.
  fake_backend::script("zephelext_requestExtractDiscordChannelsAndCategories", "null");
  view().requestExtractDiscordChannelsAndCategories();
  EXPECT_TRUE(view().getDiscordDataExtractionInProgress());
  // The fake backend records refused requests too, so the accepted one is the last. The outer
  // brackets are the parameter list, whose single parameter is the array of paths.
  EXPECT_EQ(paramsOf("zephelext_requestExtractDiscordChannelsAndCategories").back(),
            R"([["/a/1.json","/a/2.json","/a/3.json"]])");

  // Both spies start after the request, so they count only what the answer brings.
  QSignalSpy hasSelected(&view().discordChannelsModel(), &bridge::DiscordChannelsModel::hasSelectedItemsChanged);
  QSignalSpy guild(&view(), &communities::View::discordImportGuildNameChanged);
  deliver("community.discordCategoriesAndChannelsExtracted", kExtracted);
  EXPECT_FALSE(view().getDiscordDataExtractionInProgress());
  EXPECT_EQ(view().getDiscordImportGuildName(), "Stars") << "the server's name, offered as the community's";
  EXPECT_EQ(guild.count(), 1);
  EXPECT_EQ(view().getDiscordOldestMessageTimestamp(), 1600000000);
  EXPECT_EQ(view().getDiscordImportErrorsCount(), 1);
  const auto& files = view().discordFileListModel().items();
  ASSERT_EQ(files.size(), 3);
  // Validated means that the backend has read the file, not that the file is good: /a/3.json is
  // validated as well, but its entry under "errors" unticks it and gives it a message and a code.
  EXPECT_TRUE(files[0].selected && files[0].validated && files[0].errorMessage.isEmpty());
  EXPECT_FALSE(files[2].selected);
  EXPECT_TRUE(files[2].validated);
  EXPECT_EQ(files[2].errorMessage, "bad file");
  EXPECT_EQ(files[2].errorCode, 2);
  EXPECT_EQ(view().discordChannelsModel().items()[0].description, "hi");
  EXPECT_EQ(categoriesSelected(), QStringList({"c1+", "c2+"}));
  EXPECT_EQ(channelsSelected(), QStringList({"h1+", "h2+", "h3+"}));
  // Three channels arrive selected with a single signal, not one for each.
  EXPECT_EQ(hasSelected.count(), 1);

  // A category stays selected while one of its channels is.
  view().toggleDiscordChannel("h1", false);
  // h2 is still selected in c1 here. Once it goes too, no channel of c1 is left selected and the
  // category follows.
  EXPECT_EQ(categoriesSelected(), QStringList({"c1+", "c2+"}));
  view().toggleDiscordChannel("h2", false);
  EXPECT_EQ(categoriesSelected(), QStringList({"c1-", "c2+"}));
  // Drops the signals of the two single toggles, so that the count below belongs to the category
  // alone.
  hasSelected.clear();
  view().toggleDiscordCategory("c1", true);
  EXPECT_EQ(channelsSelected(), QStringList({"h1+", "h2+", "h3+"}));
  // h3 was selected all along, so there were selected items before and after. The signal therefore
  // tells that the selection changed, not that the property took another value.
  EXPECT_EQ(hasSelected.count(), 1) << "one signal for the whole category";
  view().toggleDiscordCategory("c1", true);
  EXPECT_EQ(hasSelected.count(), 1) << "nothing changed";

  QSignalSpy channelChanged(&view(), &communities::View::discordImportChannelChanged);
  view().toggleOneDiscordChannel("h3");
  // Choosing one channel deselects every other one, here h1 and h2, and with them c1. The view
  // also keeps the chosen channel's id and name for the import.
  EXPECT_EQ(channelsSelected(), QStringList({"h1-", "h2-", "h3+"}));
  EXPECT_EQ(categoriesSelected(), QStringList({"c1-", "c2+"}));
  EXPECT_EQ(view().getDiscordImportChannelId(), "h3");
  EXPECT_EQ(view().getDiscordImportChannelName(), "chess");
  view().toggleOneDiscordChannel("h3");
  EXPECT_EQ(channelChanged.count(), 2) << "told again though nothing changed";

  // A file goes with its channels and, when no other channel is in it, their category.
  view().removeFileListItem("/a/2.json");
  // h3 was the only channel in /a/2.json and the only one of c2, so both disappear. c1 stays,
  // unselected, because its channels come from /a/1.json.
  EXPECT_EQ(view().discordFileListModel().items().size(), 2);
  EXPECT_EQ(channelsSelected(), QStringList({"h1-", "h2-"}));
  EXPECT_EQ(categoriesSelected(), QStringList({"c1-"}));

  // A reset forgets the server with the rest.
  view().resetImport();
  EXPECT_EQ(view().getDiscordImportGuildName(), "");
  // One change when the answer brought the name, one when the reset emptied it.
  EXPECT_EQ(guild.count(), 2);
}

// The backend reads the files after the request returns and its answer names no
// request: an answer for the files as they were before the user changed the list
// leaves the list, the categories and the channels as the change left them, and ends
// the wait. Reading the list as it is now fills them as ever.
TEST_F(DiscordImportView, AnAnswerForTheFilesBeforeTheListChangedLeavesTheListAsItIs) {
  // Each change is applied between the request and its answer. The last member holds the paths the
  // list must have afterwards, in order.
  const struct {
    const char* change;
    std::function<void()> apply;
    QStringList files;
  } cases[] = {
      {"other files picked", [this] { view().setFileListItems(R"(["/b/1.json"])"); }, {"/b/1.json"}},
      {"a file removed", [this] { view().removeFileListItem("/a/2.json"); }, {"/a/1.json", "/a/3.json"}},
      {"the list cleared", [this] { view().clearFileList(); }, {}},
      {"the import reset", [this] { view().resetImport(); }, {}},
  };
  // With the request accepted, the wait is still open when the list changes. A refusal would end
  // it before the answer came.
  fake_backend::script("zephelext_requestExtractDiscordChannelsAndCategories", "null");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    view().clearDiscordCategoriesAndChannels();
    view().setFileListItems(R"(["/a/1.json","/a/2.json","/a/3.json"])");
    view().requestExtractDiscordChannelsAndCategories();
    c.apply();
    // Changing the list, even by a reset, doesn't end the wait. Without this check, the one after
    // the answer would also pass if the change itself had ended it.
    ASSERT_TRUE(view().getDiscordDataExtractionInProgress());
    // The same answer serves every case, even where it names files still in the list. After
    // /a/2.json is removed, /a/1.json and /a/3.json are both covered by it, yet the first must not
    // become validated nor the second get its error.
    deliver("community.discordCategoriesAndChannelsExtracted", kExtracted);
    QStringList files;
    for (const auto& file : view().discordFileListModel().items()) {
      files << file.filePath;
      EXPECT_FALSE(file.validated) << file.filePath.toStdString() << " was never read";
      EXPECT_TRUE(file.selected && file.errorMessage.isEmpty()) << file.filePath.toStdString();
    }
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(channelsSelected(), QStringList()) << "the channels of the files read before";
    EXPECT_EQ(categoriesSelected(), QStringList());
    EXPECT_EQ(view().getDiscordImportGuildName(), QString());
    EXPECT_EQ(view().getDiscordImportErrorsCount(), 0);
    EXPECT_FALSE(view().getDiscordDataExtractionInProgress()) << "the wait ends with the answer";
  }

  // Read again after the change, and again in between: the first answer is for the list
  // before, the second for the list as it is; only the second fills the view.
  view().setFileListItems(R"(["/b/1.json"])");
  // Two requests are now open, for different lists. Their answers are delivered in the order the
  // requests were made, the only thing here that ties an answer to its request.
  view().requestExtractDiscordChannelsAndCategories();
  view().setFileListItems(R"(["/a/1.json","/a/2.json","/a/3.json"])");
  view().requestExtractDiscordChannelsAndCategories();
  deliver("community.discordCategoriesAndChannelsExtracted",
          R"({"discordCategories":[],"discordChannels":[{"id":"b1","categoryId":"","name":"old","topic":"",)"
          R"("filePath":"/b/1.json"}],"oldestMessageTimestamp":1,"errors":{},"guildName":"Old"})");
  // The channel b1 belongs to /b/1.json, which is no longer listed, so it must not show up.
  EXPECT_EQ(channelsSelected(), QStringList());
  EXPECT_TRUE(view().getDiscordDataExtractionInProgress()) << "the second answer is still to come";
  deliver("community.discordCategoriesAndChannelsExtracted", kExtracted);
  EXPECT_EQ(channelsSelected(), QStringList({"h1+", "h2+", "h3+"}));
  EXPECT_EQ(categoriesSelected(), QStringList({"c1+", "c2+"}));
  EXPECT_EQ(view().getDiscordImportGuildName(), "Stars");
  EXPECT_FALSE(view().getDiscordDataExtractionInProgress());
  // /a/3.json counts here too: a file read with an error is validated like the others.
  for (const auto& file : view().discordFileListModel().items()) EXPECT_TRUE(file.validated);
}

// A reset empties every model, each announcing its reset and counts, and signals only
// the view's values that changed: the channel asked for and the one just imported are
// forgotten without a signal. A second reset changes nothing of the view.
TEST_F(DiscordImportView, AResetAnnouncesTheModelsAndOnlyTheViewsValuesThatChanged) {
  // Gives the reset something to undo: a server name, an error count, a chosen channel and, from
  // the finished import, a created channel and a progress of 100.
  extract();
  view().toggleOneDiscordChannel("h3");
  deliver("community.discordChannelImportFinished", R"({"communityId":"0xc","channelId":"0xcch"})");
  ASSERT_EQ(view().getDiscordImportChannelId(), "h3");
  ASSERT_EQ(view().getDiscordImportedChannelId(), "0xcch");

  // Every notify signal of the view, and the models' own.
  std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> viewSignals;
  // Takes the signals from the meta-object, so a property added to the view later is watched
  // without a change here. Starting at propertyOffset() leaves out inherited properties such as
  // objectName, and properties without a notify signal are skipped.
  const QMetaObject* meta = view().metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
    if (const QMetaMethod notify = meta->property(i).notifySignal(); notify.isValid())
      viewSignals.emplace_back(QString::fromLatin1(notify.name()), std::make_unique<QSignalSpy>(&view(), notify));
  // Returns the names of the signals sent since the last call and clears the spies, so each reset
  // is judged on its own. Only the names count: a signal sent twice looks the same as one sent
  // once.
  const auto viewSignalsSent = [&] {
    QStringList sent;
    for (auto& [name, spy] : viewSignals) {
      if (spy->count() > 0) sent << name;
      spy->clear();
    }
    // Properties may share a notify signal, which then has several spies. Sorting frees the result
    // from the order in which properties are declared, so the expected lists must be in
    // alphabetical order.
    sent.removeDuplicates();
    sent.sort();
    return sent;
  };
  QStringList models;
  // Makes a slot that appends its text to the common list, so the list holds the signals of all
  // three models in the order they were sent.
  const auto note = [&](const char* what) { return [&models, what] { models << what; }; };
  auto& files = view().discordFileListModel();
  auto& categories = view().discordCategoriesModel();
  auto& channels = view().discordChannelsModel();
  QObject::connect(&files, &bridge::DiscordFileListModel::countChanged, note("files count"));
  QObject::connect(&files, &bridge::DiscordFileListModel::selectedCountChanged, note("files selectedCount"));
  QObject::connect(&files, &bridge::DiscordFileListModel::selectedFilesValidChanged, note("files selectedFilesValid"));
  QObject::connect(&categories, &bridge::DiscordCategoriesModel::countChanged, note("categories count"));
  QObject::connect(&channels, &bridge::DiscordChannelsModel::countChanged, note("channels count"));
  QObject::connect(&channels, &bridge::DiscordChannelsModel::hasSelectedItemsChanged, note("channels hasSelectedItems"));
  // Compared as a whole, this fixes the order as well: files, then categories, then channels, each
  // signal exactly once.
  const QStringList everyModel{"files count",      "files selectedCount", "files selectedFilesValid",
                               "categories count", "channels count",      "channels hasSelectedItems"};

  view().resetDiscordImport(true);
  EXPECT_EQ(models, everyModel);
  EXPECT_EQ(viewSignalsSent(),
            QStringList({"discordImportCancelledChanged", "discordImportErrorsCountChanged",
                         "discordImportGuildNameChanged", "discordImportProgressChanged",
                         "discordImportProgressStoppedChanged"}));
  // These three values did change, but none of their signals is in the list above.
  EXPECT_EQ(view().getDiscordImportChannelId(), "");
  EXPECT_EQ(view().getDiscordImportChannelName(), "");
  EXPECT_EQ(view().getDiscordImportedChannelId(), "");

  models.clear();
  view().resetDiscordImport(true);
  EXPECT_EQ(models, everyModel) << "the models announce their resets every time";
  EXPECT_EQ(viewSignalsSent(), QStringList());
}

// The picked files as text: pieces between commas as given, or a JSON array of paths.
TEST_F(DiscordImportView, TheFileTextGivesOneTickedFileAPiece) {
  // Text that isn't JSON is split at every comma and nothing is trimmed or dropped. Empty text is
  // thus one piece and gives one file with an empty path, not an empty list, and a space after a
  // comma stays part of the path.
  const struct {
    const char* text;
    QStringList paths;
  } cases[] = {
      {"", {""}},
      {"/a/1.json", {"/a/1.json"}},
      {"/a/1.json,/a/2.json", {"/a/1.json", "/a/2.json"}},
      {"/a/1.json,,/a/2.json", {"/a/1.json", "", "/a/2.json"}},
      {"/a/1.json, /a/2.json", {"/a/1.json", " /a/2.json"}},
      {R"(["/a/1.json","/a/2.json"])", {"/a/1.json", "/a/2.json"}},
      // A file whose name holds a comma can be picked only in the JSON form.
      {R"(["/a/one, two.json"])", {"/a/one, two.json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QStringList paths;
    // Replaces the list of the case before, so no clearing is needed between cases.
    view().setFileListItems(c.text);
    for (const auto& file : view().discordFileListModel().items()) {
      paths << file.filePath;
      EXPECT_TRUE(file.selected);
      EXPECT_FALSE(file.validated);
    }
    EXPECT_EQ(paths, c.paths);
  }
}

TEST_F(DiscordImportView, AnImportSendsTheSelectedChannelsFilesAndItsProgressEndsIt) {
  extract();
  // h1 is still selected and lives in the same file as h2, so /a/1.json is sent all the same, and
  // only once. /a/2.json comes from h3, while /a/3.json has no channel and is left out.
  view().toggleDiscordChannel("h2", false);
  // Refused by the backend: nothing stays in progress.
  view().requestImportDiscordCommunity("Imp", "d", "i", "o", 1, "#fff", "", "", 0, 0, 0, 0, false, false, 5);
  EXPECT_FALSE(view().getDiscordImportInProgress());
  EXPECT_TRUE(logged("Error importing discord community"));
  // Recorded although it was refused. The search below matches raw text, so it depends on "from"
  // standing directly before "filesToImport".
  const std::string sent = paramsOf("zephelext_requestImportDiscordCommunity").at(0);
  EXPECT_NE(sent.find(R"("from":5,"filesToImport":["/a/1.json","/a/2.json"])"), std::string::npos) << sent;
  // The reset happens even when the request is refused, yet the files sent were those selected
  // before it. The next import therefore needs a new extraction.
  EXPECT_TRUE(view().discordChannelsModel().items().empty()) << "the import starts from a reset";

  extract();
  fake_backend::script("zephelext_requestImportDiscordCommunity", "null");
  view().requestImportDiscordCommunity("Imp", "d", "i", "o", 1, "#fff", "", "file:///logo.png", 0, 0, 0, 0, false,
                                       false, 0);
  EXPECT_TRUE(view().getDiscordImportInProgress());
  // Follows from the logo path passed this time; the refused request gave an empty one.
  EXPECT_TRUE(view().getDiscordImportHasCommunityImage());
  EXPECT_FALSE(view().getDiscordImportCancelled());

  // Builds a whole-community progress report. Only the share and the stopped flag vary, so two
  // reports differ in nothing else, not even in their one task.
  const auto progress = [](double share, bool stopped) {
    return R"({"importProgress":{"communityId":"0xi","communityName":"Imp","progress":)" + std::to_string(share) +
           R"(,"errorsCount":1,"warningsCount":2,"stopped":)" + (stopped ? "true" : "false") +
           R"(,"totalChunksCount":4,"currentChunk":2,"communityImages":{"thumbnail":{"uri":"file:///t.png"}},
               "tasks":[{"type":"import.communityCreation","progress":1,"state":"completed","errors":[],
                         "errorsCount":0,"warningsCount":0,"stopped":false}]}})";
  };
  deliver("community.discordCommunityImportProgress", progress(0.999, false));
  // The percentage is cut off, not rounded: 0.999 gives 99, so 100 never shows before the import
  // is complete.
  EXPECT_EQ(view().getDiscordImportProgress(), 99);
  EXPECT_TRUE(view().getDiscordImportInProgress());
  EXPECT_EQ(view().getDiscordImportCommunityId(), "0xi");
  EXPECT_EQ(view().getDiscordImportCommunityName(), "Imp");
  EXPECT_EQ(view().getDiscordImportCommunityImage(), "file:///t.png");
  EXPECT_EQ(view().getDiscordImportErrorsCount(), 1);
  EXPECT_EQ(view().getDiscordImportWarningsCount(), 2);
  EXPECT_EQ(view().getDiscordImportProgressCurrentChunk(), 2);
  EXPECT_EQ(view().getDiscordImportProgressTotalChunksCount(), 4);
  EXPECT_EQ(view().discordImportTasksModel().items().size(), 1);
  deliver("community.discordCommunityImportProgress", progress(1.0, false));
  EXPECT_EQ(view().getDiscordImportProgress(), 100);
  // A share of 1 is enough to end the import, although the report says that it wasn't stopped.
  EXPECT_FALSE(view().getDiscordImportInProgress());
  EXPECT_EQ(view().discordImportTasksModel().items().size(), 1) << "the task is updated, not added again";

  // A cancel resets the view even though the backend refuses it.
  view().requestCancelDiscordCommunityImport("0xi");
  EXPECT_EQ(paramsOf("zephelext_requestCancelDiscordCommunityImport").at(0), R"(["0xi"])");
  EXPECT_TRUE(view().getDiscordImportCancelled());
  EXPECT_EQ(view().getDiscordImportCommunityId(), "");
  EXPECT_FALSE(view().getDiscordImportHasCommunityImage());
  EXPECT_TRUE(view().discordImportTasksModel().items().empty());
}

TEST_F(DiscordImportView, AChannelImportEndsFinishedOrCancelledAndTheImportedChannelCanBeRemoved) {
  extract();
  // Leaves h3 as the only selected channel, so the request below carries just its file, /a/2.json.
  view().toggleOneDiscordChannel("h3");
  fake_backend::script("zephelext_requestImportDiscordChannel", "null");
  view().requestImportDiscordChannel("chess", "h3", "0xc", "", "#000", "", 7);
  EXPECT_EQ(paramsOf("zephelext_requestImportDiscordChannel").at(0),
            R"([{"name":"chess","discordChannelId":"h3","communityId":"0xc","description":"","color":"#000",)"
            R"("emoji":"","filesToImport":["/a/2.json"],"from":7}])");
  EXPECT_TRUE(view().getDiscordImportInProgress());
  // The report leaves out the error and warning counts, the stopped flag and most of the task's
  // fields; the view must take it without them. A share of 0.5 shows as 50.
  deliver("community.discordChannelImportProgress",
          R"({"importProgress":{"channelId":"h3","channelName":"chess","progress":0.5,"totalChunksCount":2,
              "currentChunk":1,"tasks":[{"type":"import.channelsCreation"}]}})");
  EXPECT_EQ(view().getDiscordImportChannelId(), "h3");
  EXPECT_EQ(view().getDiscordImportProgress(), 50);
  EXPECT_TRUE(view().getDiscordImportInProgress());

  // Another channel's cancel is not this import's.
  deliver("community.discordChannelImportCancelled", R"({"channelId":"h9"})");
  // A cancel is matched by channel id: h9 isn't the channel being imported, so only the event for
  // h3 ends the import.
  EXPECT_TRUE(view().getDiscordImportInProgress());
  deliver("community.discordChannelImportCancelled", R"({"channelId":"h3"})");
  EXPECT_FALSE(view().getDiscordImportInProgress());
  EXPECT_EQ(view().getDiscordImportProgress(), 0);
  EXPECT_TRUE(view().getDiscordImportProgressStopped());

  // The finish is taken even after the cancel above. It brings the id of the channel created in
  // the community, 0xcch, which differs from the imported one's id, h3.
  deliver("community.discordChannelImportFinished", R"({"communityId":"0xc","channelId":"0xcch"})");
  EXPECT_EQ(view().getDiscordImportedChannelId(), "0xcch");
  EXPECT_EQ(view().getDiscordImportProgress(), 100);
  fake_backend::script("zephelext_deleteCommunityChat", R"({"communities":[]})");
  view().removeImportedDiscordChannel();
  // Both ids come from the finish event, since the call itself takes none. Exactly one deletion is
  // sent, and the view is then reset as after a cancel.
  EXPECT_EQ(paramsOf("zephelext_deleteCommunityChat"), std::vector<std::string>({R"(["0xc","0xcch"])"}));
  EXPECT_TRUE(view().getDiscordImportCancelled());
  EXPECT_EQ(view().getDiscordImportedChannelId(), "");
}

}  // namespace
