// The view's side of a community import from Discord export files: the picked files,
// the categories and channels the backend extracted and their selection, the import of
// a new community or of one channel, and the state of the running import. Requests go
// to the community service, whose answers come back as events that the module's
// handlers (module_discord.cpp) apply through the setters here.
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <string>
#include <vector>

#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "qml_bridge/discord_categories_model.h"
#include "qml_bridge/discord_channels_model.h"
#include "qml_bridge/discord_file_list_model.h"
#include "qml_bridge/discord_import_tasks_model.h"
#include "qml_bridge/set_if_changed.h"
#include "services/community/service.h"

namespace communities {

namespace {

// The result is UTF-8, which is what QString::toStdString produces, so paths and names outside
// ASCII keep their characters.
std::string ss(const QString& text) { return text.toStdString(); }

// Removes "file://" wherever it stands when the text begins with it.
QString localPath(const QString& filePath) {
  if (!filePath.startsWith(QStringLiteral("file://"))) return filePath;
  QString path = filePath;
  return path.remove(QStringLiteral("file://"));
}

}  // namespace

// --- for the module ---

void View::setDiscordImportErrorsCount(qlonglong count) {
  // setIfChanged compares first, so zeroing a count that is already 0 wakes no binding.
  bridge::setIfChanged(*this, m_discordImportErrorsCount, count, &View::discordImportErrorsCountChanged);
}
void View::setDiscordImportWarningsCount(qlonglong count) {
  bridge::setIfChanged(*this, m_discordImportWarningsCount, count, &View::discordImportWarningsCountChanged);
}
void View::setDiscordImportProgress(qlonglong percent) {
  bridge::setIfChanged(*this, m_discordImportProgress, percent, &View::discordImportProgressChanged);
}
void View::setDiscordImportProgressStopped(bool stopped) {
  bridge::setIfChanged(*this, m_discordImportProgressStopped, stopped, &View::discordImportProgressStoppedChanged);
}
void View::setDiscordImportHasCommunityImage(bool hasImage) {
  bridge::setIfChanged(*this, m_discordImportHasCommunityImage, hasImage, &View::discordImportHasCommunityImageChanged);
}
// Lowering the flag does nothing else: files, channels and tasks stay until resetDiscordImport
// clears them.
void View::setDiscordImportInProgress(bool inProgress) {
  bridge::setIfChanged(*this, m_discordImportInProgress, inProgress, &View::discordImportInProgressChanged);
}
void View::setDiscordImportCancelled(bool cancelled) {
  bridge::setIfChanged(*this, m_discordImportCancelled, cancelled, &View::discordImportCancelledChanged);
}
void View::setDiscordImportProgressTotalChunksCount(qlonglong count) {
  bridge::setIfChanged(*this, m_discordImportProgressTotalChunksCount, count, &View::discordImportProgressTotalChunksCountChanged);
}
void View::setDiscordImportProgressCurrentChunk(qlonglong chunk) {
  bridge::setIfChanged(*this, m_discordImportProgressCurrentChunk, chunk, &View::discordImportProgressCurrentChunkChanged);
}
// The community's id is stored first because setting the channel's id may emit. A listener that
// calls removeImportedDiscordChannel at once then finds both ids of the same channel.
void View::setDiscordImportedChannel(const QString& communityId, const QString& channelId) {
  m_discordImportedChannelCommunityId = communityId;
  bridge::setIfChanged(*this, m_discordImportedChannelId, channelId, &View::discordImportedChannelIdChanged);
}

// Reads the channels model, so it has to run before resetDiscordImport empties that model. The
// paths are copied into the result and survive the reset. With no channel selected the result is
// empty.
std::vector<std::string> View::selectedChannelFiles() const {
  std::vector<std::string> files;
  for (const auto& channel : m_discordChannelsModel->items())
    if (channel.selected) files.push_back(ss(channel.filePath));
  return files;
}

void View::emptyFileList() {
  // Moves on even when the list was empty already. An extraction waiting with generation 3 then
  // meets generation 4 when its answer comes, and the answer is turned away.
  ++m_discordFileListGeneration;
  m_discordFileListModel->clearItems();
  setDiscordImportErrorsCount(0);
  setDiscordImportWarningsCount(0);
}

// --- slots ---

void View::setDiscordOldestMessageTimestamp(qlonglong timestamp) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_discordOldestMessageTimestamp, timestamp, &View::discordOldestMessageTimestampChanged); };
}
void View::setDiscordDataExtractionInProgress(bool inProgress) {
  // A current answer does not lower the flag by itself: takeDiscordExtractionAnswer returns true
  // without touching it, so the code that applies the answer has to end the extraction.
  BRIDGE_SLOT {
    bridge::setIfChanged(*this, m_discordDataExtractionInProgress, inProgress, &View::discordDataExtractionInProgressChanged);
  };
}
void View::setDiscordImportCommunityId(const QString& id) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_discordImportCommunityId, id, &View::discordImportCommunityIdChanged); };
}
void View::setDiscordImportCommunityImage(const QString& image) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_discordImportCommunityImage, image, &View::discordImportCommunityImageChanged); };
}
void View::setDiscordImportGuildName(const QString& name) {
  // Written for the module's use and not declared as a slot, unlike the community name's setter,
  // which QML can call.
  bridge::setIfChanged(*this, m_discordImportGuildName, name, &View::discordImportGuildNameChanged);
}

QString View::getDiscordImportGuildName() const {
  BRIDGE_SLOT { return m_discordImportGuildName; };
}

void View::setDiscordImportCommunityName(const QString& name) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_discordImportCommunityName, name, &View::discordImportCommunityNameChanged); };
}
void View::setDiscordImportChannelId(const QString& id) {
  // Id and name share one signal, so setting both through these two setters can emit twice, the
  // first time with the old name still in place.
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_discordImportChannelId, id, &View::discordImportChannelChanged); };
}
void View::setDiscordImportChannelName(const QString& name) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_discordImportChannelName, name, &View::discordImportChannelChanged); };
}

// A JSON array of paths, else the paths separated by ",".
void View::setFileListItems(const QString& filePaths) {
  // Text that parses as JSON but is no array also goes to the comma split. "/a.json,/b.json" gives
  // two files, and so does ["/a.json","/b,c.json"], with the comma kept. The new generation makes
  // any waiting extraction outdated, since it was asked for the list being replaced.
  BRIDGE_SLOT {
    QStringList paths;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(filePaths.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && document.isArray()) {
      // Array entries that are not strings are skipped, and an empty array leaves an empty file
      // list.
      for (const auto& value : document.array())
        if (value.isString()) paths.push_back(value.toString());
    } else {
      // Every piece is a file, as given: an empty text is one file with an empty path.
      paths = filePaths.split(QLatin1Char(','));
    }
    std::vector<bridge::DiscordFileItem> items;
    for (const QString& path : paths) items.push_back({path, QString(), 0, true, false});
    ++m_discordFileListGeneration;
    m_discordFileListModel->setItems(items);
    setDiscordImportErrorsCount(0);
    setDiscordImportWarningsCount(0);
  };
}

void View::clearFileList() {
  BRIDGE_SLOT { emptyFileList(); };
}

// The file goes in the form it was added in; its channels, which carry the local path,
// go with it, and their category when no other channel is in it.
void View::removeFileListItem(const QString& filePath) {
  // The channels reference shows the live model, so the category is looked up before any row goes.
  // Rows are then removed from the last to the first, because a removal shifts the rows after it
  // and a forward walk would skip one. The generation moves only if a file really left the list,
  // so an unknown path does not outdate a waiting extraction.
  BRIDGE_SLOT {
    const QString path = localPath(filePath);
    const auto& channels = m_discordChannelsModel->items();
    QString categoryId;
    for (const auto& channel : channels)
      if (channel.filePath == path) {
        // Copied, because the channel it comes from is removed below.
        categoryId = channel.categoryId;
        // The first matching channel decides the category. If the id is still empty after the
        // loop, no channel came from the file or it had no category, and the categories are left
        // alone.
        break;
      }
    const auto filesBefore = m_discordFileListModel->items().size();
    m_discordFileListModel->removeItemByPath(filePath);
    if (m_discordFileListModel->items().size() != filesBefore) ++m_discordFileListGeneration;
    for (int row = int(channels.size()) - 1; row >= 0; --row)
      if (channels[row].filePath == path) m_discordChannelsModel->removeItemAt(row);
    if (categoryId.isEmpty()) return;
    for (const auto& channel : m_discordChannelsModel->items())
      if (channel.categoryId == categoryId) return;
    m_discordCategoriesModel->removeItemById(categoryId);
  };
}

// A request the backend refuses is logged by the service and ends the extraction
// here, so that the view does not wait for an answer that never comes. One it takes
// waits for its answer with the list's generation.
void View::requestExtractDiscordChannelsAndCategories() {
  // The flag and the waiting entry are set before the service is called, so an answer can find
  // them as soon as the request is out. A missing service is handled like a refusal.
  BRIDGE_SLOT {
    std::vector<std::string> files;
    for (const auto& item : m_discordFileListModel->items()) files.push_back(ss(item.filePath));
    setDiscordDataExtractionInProgress(true);
    m_discordExtractionsWaiting.push_back(m_discordFileListGeneration);
    community::Service* service = m_delegate.communityService();
    if (!service || !service->requestExtractDiscordChannelsAndCategories(files)) {
      // The refused request is the newest entry, hence the back. With {2} waiting and a refusal at
      // generation 3, {2, 3} goes back to {2}, and the earlier request still gets its answer.
      m_discordExtractionsWaiting.pop_back();
      setDiscordDataExtractionInProgress(false);
    }
  };
}

// With {4, 5} waiting and the list at generation 5, the first answer takes 4 and returns false,
// and the flag stays up because 5 still waits. The second answer takes 5 and returns true. Call it
// exactly once per answer, since each call uses up an entry.
bool View::takeDiscordExtractionAnswer() {
  if (m_discordExtractionsWaiting.empty()) return true;
  // Copied before the pop, which would leave a reference to the front dangling.
  const std::int64_t askedFor = m_discordExtractionsWaiting.front();
  m_discordExtractionsWaiting.pop_front();
  if (askedFor == m_discordFileListGeneration) return true;
  // While a later request waits, its answer is still to come, so the view goes on showing
  // progress.
  if (m_discordExtractionsWaiting.empty()) setDiscordDataExtractionInProgress(false);
  return false;
}

void View::clearDiscordCategoriesAndChannels() {
  BRIDGE_SLOT {
    m_discordCategoriesModel->clearItems();
    m_discordChannelsModel->clearItems();
  };
}

void View::toggleDiscordCategory(const QString& id, bool selected) {
  // setSelectedAt stands left of the || so that it runs for every row; the other way round, the
  // first change would stop the remaining channels from being set. The signal follows the loop and
  // goes out once for the whole category, and not at all if no channel changed.
  BRIDGE_SLOT {
    if (selected)
      m_discordCategoriesModel->selectItem(id);
    else
      m_discordCategoriesModel->unselectItem(id);
    const auto& channels = m_discordChannelsModel->items();
    bool changed = false;
    for (int row = 0; row < int(channels.size()); ++row)
      if (channels[row].categoryId == id) changed = m_discordChannelsModel->setSelectedAt(row, selected) || changed;
    if (changed) emit m_discordChannelsModel->hasSelectedItemsChanged();
  };
}

// The channel's category stays selected while any of its channels is.
void View::toggleDiscordChannel(const QString& id, bool selected) {
  // With A and B selected in one category, deselecting A leaves the category selected because of
  // B; deselecting B as well unselects it. The scan comes after the channel's own change, so that
  // it no longer counts that channel.
  BRIDGE_SLOT {
    const auto& channels = m_discordChannelsModel->items();
    QString categoryId;
    for (int row = 0; row < int(channels.size()); ++row)
      if (channels[row].id == id) {
        // Copied here because the category is needed after the loop, whether or not the channel's
        // selection changes.
        categoryId = channels[row].categoryId;
        if (m_discordChannelsModel->setSelectedAt(row, selected)) emit m_discordChannelsModel->hasSelectedItemsChanged();
        break;
      }
    if (selected) {
      // Selecting one channel is enough to select its category, so the other channels need no
      // look; the scan below serves deselection only.
      m_discordCategoriesModel->selectItem(categoryId);
      return;
    }
    for (const auto& channel : m_discordChannelsModel->items())
      if (channel.categoryId == categoryId && channel.selected) return;
    m_discordCategoriesModel->unselectItem(categoryId);
  };
}

void View::toggleOneDiscordChannel(const QString& id) {
  // Every other channel and category is deselected. An id that no channel has leaves no channel
  // selected and the name empty, yet the id is recorded and the signal emitted all the same.
  BRIDGE_SLOT {
    const auto& channels = m_discordChannelsModel->items();
    bridge::DiscordChannelItem chosen;
    bool changed = false;
    for (int row = 0; row < int(channels.size()); ++row) {
      // Keeps a copy of the first channel with this id; the check for an empty id stops a later
      // duplicate from replacing it. Only its category and name are used afterwards.
      if (channels[row].id == id && chosen.id.isEmpty()) chosen = channels[row];
      // The call comes first in the || here too, so that each row is set even after a change was
      // found.
      changed = m_discordChannelsModel->setSelectedAt(row, channels[row].id == id) || changed;
    }
    if (changed) emit m_discordChannelsModel->hasSelectedItemsChanged();
    for (const auto& category : m_discordCategoriesModel->items())
      if (category.id == chosen.categoryId)
        m_discordCategoriesModel->selectItem(category.id);
      else
        m_discordCategoriesModel->unselectItem(category.id);
    m_discordImportChannelId = id;
    m_discordImportChannelName = chosen.name;
    emit discordImportChannelChanged();
  };
}

// The files are those of the channels selected before the reset; a request the backend
// refuses ends the import here.
void View::requestImportDiscordCommunity(const QString& name, const QString& description, const QString& introMessage,
                                         const QString& outroMessage, qlonglong access, const QString& color,
                                         const QString& tags, const QString& imagePath, qlonglong aX, qlonglong aY,
                                         qlonglong bX, qlonglong bY, bool historyArchiveSupportEnabled,
                                         bool pinMessageAllMembersEnabled, qlonglong fromTimestamp) {
  // The order matters: the files are collected while the selection still exists, and the two flags
  // are raised after the reset, which would lower them again. A refusal lowers only the progress
  // flag; the selection and file list are already gone, so a new try starts from picking files.
  BRIDGE_SLOT {
    const std::vector<std::string> files = selectedChannelFiles();
    resetDiscordImport(false);
    setDiscordImportInProgress(true);
    setDiscordImportHasCommunityImage(!imagePath.isEmpty());
    community::Service* service = m_delegate.communityService();
    if (!service || !service->requestImportDiscordCommunity(
                        ss(name), ss(description), ss(introMessage), ss(outroMessage), access, ss(color), ss(tags),
                        ss(imagePath), aX, aY, bX, bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled,
                        fromTimestamp, files))
      setDiscordImportInProgress(false);
  };
}

void View::requestImportDiscordChannel(const QString& name, const QString& discordChannelId,
                                       const QString& communityId, const QString& description, const QString& color,
                                       const QString& emoji, qlonglong fromTimestamp) {
  // Same order as for a new community: collect the files, reset, then raise the flag. No image is
  // involved, so the image flag stays false from the reset.
  BRIDGE_SLOT {
    const std::vector<std::string> files = selectedChannelFiles();
    resetDiscordImport(false);
    setDiscordImportInProgress(true);
    community::Service* service = m_delegate.communityService();
    if (!service || !service->requestImportDiscordChannel(ss(name), ss(discordChannelId), ss(communityId),
                                                          ss(description), ss(color), ss(emoji), fromTimestamp, files))
      setDiscordImportInProgress(false);
  };
}

// A cancel resets the view even when the backend refused it.
void View::requestCancelDiscordCommunityImport(const QString& id) {
  // Without a service only the view is reset. The reset also marks the import as cancelled,
  // without waiting for word from the backend.
  BRIDGE_SLOT {
    if (community::Service* service = m_delegate.communityService()) service->requestCancelDiscordCommunityImport(ss(id));
    resetDiscordImport(true);
  };
}
void View::requestCancelDiscordChannelImport(const QString& discordChannelId) {
  // Differs from cancelling a community import only in the service call; what the view forgets is
  // the same.
  BRIDGE_SLOT {
    if (community::Service* service = m_delegate.communityService())
      service->requestCancelDiscordChannelImport(ss(discordChannelId));
    resetDiscordImport(true);
  };
}

void View::removeImportedDiscordChannel() {
  // The deletion has to be requested before the reset, which clears both ids it needs.
  BRIDGE_SLOT {
    if (community::Service* service = m_delegate.communityService())
      service->deleteCommunityChat(ss(m_discordImportedChannelCommunityId), ss(m_discordImportedChannelId));
    resetDiscordImport(true);
  };
}

// Back to the start of an import. The oldest message's time, the extraction flag and
// the chunk counts stay as they are.
void View::resetDiscordImport(bool cancelled) {
  // Emptying the file list also starts a new generation, so an extraction answer still on its way
  // is turned away and cannot refill the cleared models. The cancelled flag is set last; a
  // listener called directly by its signal finds everything else already reset.
  BRIDGE_SLOT {
    emptyFileList();
    m_discordCategoriesModel->clearItems();
    m_discordChannelsModel->clearItems();
    m_discordImportTasksModel->clearItems();
    setDiscordImportProgress(0);
    setDiscordImportProgressStopped(false);
    bridge::setIfChanged(*this, m_discordImportCommunityId, QString(), &View::discordImportCommunityIdChanged);
    bridge::setIfChanged(*this, m_discordImportCommunityName, QString(), &View::discordImportCommunityNameChanged);
    setDiscordImportGuildName(QString());
    // The channel asked for and the one just imported are forgotten quietly: once the
    // import is reset nothing shows them.
    m_discordImportChannelId.clear();
    m_discordImportChannelName.clear();
    m_discordImportedChannelId.clear();
    m_discordImportedChannelCommunityId.clear();
    bridge::setIfChanged(*this, m_discordImportCommunityImage, QString(), &View::discordImportCommunityImageChanged);
    setDiscordImportHasCommunityImage(false);
    setDiscordImportInProgress(false);
    setDiscordImportCancelled(cancelled);
  };
}

void View::resetImport() {
  // Sends nothing to the backend, unlike the cancel slots; it only puts the view back and marks
  // the import as cancelled.
  BRIDGE_SLOT { resetDiscordImport(true); };
}

}  // namespace communities
