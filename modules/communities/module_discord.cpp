// The backend's answers to a Discord import, as the community service passes them on:
// the categories and channels found in the export files, and the progress, end or
// cancel of a running import, applied to the view's models and state.
#include <cmath>

#include "core/events/event_subscriptions.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "qml_bridge/discord_categories_model.h"
#include "qml_bridge/discord_channels_model.h"
#include "qml_bridge/discord_file_list_model.h"
#include "qml_bridge/discord_import_tasks_model.h"
#include "records/communities/community_events.h"
#include "records/communities/discord_event_args.h"

namespace communities {

namespace {

using namespace records::communities;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The backend's share done (0 to 1) as a whole percent, cut toward zero.
qlonglong percentOf(double progress) { return qlonglong(std::trunc(progress * 100)); }

}  // namespace

void Module::onDiscordCategoriesAndChannelsExtracted(const DiscordCategoriesAndChannelsArgs& args) {
  View& view = *m_view;
  // The files read may be those of a list the user has changed since (other files
  // picked, one removed, the list cleared or the import reset): their answer leaves
  // the list, the categories and the channels as they are.
  if (!view.takeDiscordExtractionAnswer()) return;
  bridge::DiscordFileListModel& files = view.discordFileListModel();
  // A file the backend could not read shows its error and is left out of the import.
  for (const auto& [path, error] : args.errors) {
    const auto& items = files.items();
    for (int row = 0; row < int(items.size()); ++row) {
      if (items[row].filePath != qs(path)) continue;
      bridge::DiscordFileItem item = items[row];
      QList<int> roles;
      if (item.errorMessage != qs(error.message)) {
        item.errorMessage = qs(error.message);
        roles << bridge::DiscordFileListModel::ErrorMessage;
      }
      if (item.errorCode != error.code) {
        item.errorCode = error.code;
        roles << bridge::DiscordFileListModel::ErrorCode;
      }
      const bool unselected = item.selected;
      if (unselected) {
        item.selected = false;
        roles << bridge::DiscordFileListModel::Selected;
      }
      if (!item.validated) {
        item.validated = true;
        roles << bridge::DiscordFileListModel::Validated;
      }
      if (unselected) emit files.selectedCountChanged();
      files.replaceItemAt(row, item, roles);
      break;
    }
  }
  const auto& items = files.items();
  for (int row = 0; row < int(items.size()); ++row) {
    if (items[row].validated) continue;
    bridge::DiscordFileItem item = items[row];
    item.validated = true;
    files.replaceItemAt(row, item, {bridge::DiscordFileListModel::Validated});
  }
  emit files.selectedFilesValidChanged();
  view.discordCategoriesModel().clearItems();
  view.discordChannelsModel().setItems({});
  view.setDiscordOldestMessageTimestamp(args.oldestMessageTimestamp);
  for (const auto& category : args.categories)
    view.discordCategoriesModel().addItem({qs(category.id), qs(category.name), true});
  std::vector<bridge::DiscordChannelItem> channels;
  for (const auto& channel : args.channels)
    channels.push_back({qs(channel.id), qs(channel.categoryId), qs(channel.name), qs(channel.topic),
                        qs(channel.filePath), true});
  view.discordChannelsModel().setItems(channels);
  view.setDiscordDataExtractionInProgress(false);
  view.setDiscordImportErrorsCount(args.errorsCount);
  emit view.discordChannelsModel().hasSelectedItemsChanged();
  // Last, after the steps the portal's handler takes: the server's name, to offer.
  view.setDiscordImportGuildName(qs(args.guildName));
}

void Module::applyDiscordProgress(const DiscordProgressFields& progress) {
  View& view = *m_view;
  bridge::DiscordImportTasksModel& tasks = view.discordImportTasksModel();
  for (const auto& task : progress.tasks) {
    if (tasks.hasItemByType(qs(task.type)))
      tasks.updateItem(task);
    else
      tasks.addItem(bridge::initDiscordImportTaskItem(task));
  }
}

void Module::finishDiscordProgress(const DiscordProgressFields& progress) {
  View& view = *m_view;
  view.setDiscordImportErrorsCount(progress.errorsCount);
  view.setDiscordImportWarningsCount(progress.warningsCount);
  view.setDiscordImportProgress(percentOf(progress.progress));
  view.setDiscordImportProgressStopped(progress.stopped);
  view.setDiscordImportProgressTotalChunksCount(progress.totalChunksCount);
  view.setDiscordImportProgressCurrentChunk(progress.currentChunk);
  // Done at a whole 1 (not at 0.999), or when the backend stopped it.
  if (std::trunc(progress.progress) > 0 || progress.stopped) view.setDiscordImportInProgress(false);
}

void Module::subscribeDiscord(EventSubscriptions& on) {
  on.on(kDiscordCategoriesAndChannelsExtracted,
                                          [this](const DiscordCategoriesAndChannelsArgs& args) {
                                            onDiscordCategoriesAndChannelsExtracted(args);
                                          });
  on.on(kDiscordCommunityImportProgress, [this](const DiscordImportProgressArgs& args) {
    applyDiscordProgress(args);
    m_view->setDiscordImportCommunityId(qs(args.communityId));
    m_view->setDiscordImportCommunityName(qs(args.communityName));
    m_view->setDiscordImportCommunityImage(qs(args.communityImage));
    finishDiscordProgress(args);
  });
  on.on(kDiscordChannelImportProgress,
                                          [this](const DiscordChannelImportProgressArgs& args) {
                                            applyDiscordProgress(args);
                                            m_view->setDiscordImportChannelId(qs(args.channelId));
                                            m_view->setDiscordImportChannelName(qs(args.channelName));
                                            finishDiscordProgress(args);
                                          });
  on.on(kDiscordChannelImportFinished, [this](const CommunityChatIdArgs& args) {
    m_view->setDiscordImportedChannel(qs(args.communityId), qs(args.chatId));
    m_view->setDiscordImportProgress(100);
    m_view->setDiscordImportProgressStopped(true);
    m_view->setDiscordImportInProgress(false);
  });
  on.on(kDiscordChannelImportCanceled, [this](const DiscordChannelIdArgs& args) {
    if (qs(args.channelId) != m_view->getDiscordImportChannelId()) return;
    m_view->setDiscordImportProgress(0);
    m_view->setDiscordImportProgressStopped(true);
    m_view->setDiscordImportInProgress(false);
  });
}

}  // namespace communities
