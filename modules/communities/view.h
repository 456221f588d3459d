// The communities portal's face to QML (QML: communitiesModule): the user's
// communities, the curated directory, the token lists that permissions name, the
// permissions of the community being looked at, the keypairs that sign the addresses
// shared with a community, a community import's files, categories, channels and tasks,
// and the fetch of a community the client does not hold yet. Slots answer from the
// view's own fields or go to the module (module.h).
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"

namespace bridge {
// Forward declarations are enough here because the view holds the models through unique_ptr and
// hands them out by reference or pointer. A source file that calls into a model includes that
// model's own header, as view_discord.cpp does for the four Discord models.
class CuratedCommunityModel;
class DiscordCategoriesModel;
class DiscordChannelsModel;
class DiscordFileListModel;
class DiscordImportTasksModel;
class SectionModel;
class TokenListModel;
class TokenPermissionsModel;
struct SectionItem;
}  // namespace bridge
namespace shared_models {
// The items arrive in shared_ptr, which can be copied and destroyed while the type is still
// incomplete, so a declaration is enough for the setter below.
class KeyPairItem;
class KeyPairModel;
}  // namespace shared_models

namespace communities {

// The view keeps only a reference to the module, so the header does not depend on module.h; the
// source files that call the module include it.
class Module;

// QML reads this object through the properties and calls its slots, while the module writes
// results back through the plain setters. It owns one model per list, plus scalar fields that each
// have a notify signal where QML shows them. A change made directly to a field reaches no binding
// until the matching signal is emitted, so writes should go through the setters.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong discordOldestMessageTimestamp READ getDiscordOldestMessageTimestamp NOTIFY discordOldestMessageTimestampChanged FINAL)
  Q_PROPERTY(bool downloadingCommunityHistoryArchives READ getDownloadingCommunityHistoryArchives NOTIFY downloadingCommunityHistoryArchivesChanged FINAL)
  Q_PROPERTY(bool discordImportHasCommunityImage READ getDiscordImportHasCommunityImage NOTIFY discordImportHasCommunityImageChanged FINAL)
  Q_PROPERTY(qlonglong discordImportWarningsCount READ getDiscordImportWarningsCount NOTIFY discordImportWarningsCountChanged FINAL)
  Q_PROPERTY(QString discordImportedChannelId READ getDiscordImportedChannelId NOTIFY discordImportedChannelIdChanged FINAL)
  Q_PROPERTY(qlonglong discordImportErrorsCount READ getDiscordImportErrorsCount NOTIFY discordImportErrorsCountChanged FINAL)
  Q_PROPERTY(qlonglong discordImportProgress READ getDiscordImportProgress NOTIFY discordImportProgressChanged FINAL)
  Q_PROPERTY(bool discordImportInProgress READ getDiscordImportInProgress NOTIFY discordImportInProgressChanged FINAL)
  Q_PROPERTY(bool discordImportCancelled READ getDiscordImportCancelled NOTIFY discordImportCancelledChanged FINAL)
  Q_PROPERTY(bool discordImportProgressStopped READ getDiscordImportProgressStopped NOTIFY discordImportProgressStoppedChanged FINAL)
  Q_PROPERTY(qlonglong discordImportProgressTotalChunksCount READ getDiscordImportProgressTotalChunksCount NOTIFY discordImportProgressTotalChunksCountChanged FINAL)
  Q_PROPERTY(qlonglong discordImportProgressCurrentChunk READ getDiscordImportProgressCurrentChunk NOTIFY discordImportProgressCurrentChunkChanged FINAL)
  Q_PROPERTY(QVariant tags READ getTags NOTIFY communityTagsChanged FINAL)
  Q_PROPERTY(QVariant model READ getModel CONSTANT FINAL)
  Q_PROPERTY(QVariant spectatedCommunityPermissionModel READ getSpectatedCommunityPermissionModel CONSTANT FINAL)
  Q_PROPERTY(QVariant curatedCommunities READ getCuratedCommunitiesModel CONSTANT FINAL)
  Q_PROPERTY(bool curatedCommunitiesLoading READ getCuratedCommunitiesLoading NOTIFY curatedCommunitiesLoadingChanged FINAL)
  Q_PROPERTY(QVariant discordFileList READ getDiscordFileListModel CONSTANT FINAL)
  Q_PROPERTY(QVariant discordCategories READ getDiscordCategoriesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant discordChannels READ getDiscordChannelsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant discordImportTasks READ getDiscordImportTasksModel CONSTANT FINAL)
  Q_PROPERTY(bool discordDataExtractionInProgress READ getDiscordDataExtractionInProgress NOTIFY discordDataExtractionInProgressChanged FINAL)
  Q_PROPERTY(QString discordImportCommunityId READ getDiscordImportCommunityId NOTIFY discordImportCommunityIdChanged FINAL)
  Q_PROPERTY(QString discordImportCommunityImage READ getDiscordImportCommunityImage NOTIFY discordImportCommunityImageChanged FINAL)
  Q_PROPERTY(QString discordImportCommunityName READ getDiscordImportCommunityName NOTIFY discordImportCommunityNameChanged FINAL)
  Q_PROPERTY(QString discordImportChannelId READ getDiscordImportChannelId NOTIFY discordImportChannelChanged FINAL)
  Q_PROPERTY(QString discordImportChannelName READ getDiscordImportChannelName NOTIFY discordImportChannelChanged FINAL)
  Q_PROPERTY(QVariant tokenList READ getTokenListModel CONSTANT FINAL)
  Q_PROPERTY(bool tokenListLoading READ getTokenListLoading NOTIFY tokenListLoadingChanged FINAL)
  Q_PROPERTY(QVariant collectiblesModel READ getCollectiblesListModel CONSTANT FINAL)
  Q_PROPERTY(QString myRevealedAddressesStringForCurrentCommunity READ getMyRevealedAddressesStringForCurrentCommunity NOTIFY myRevealedAirdropAddressesForCurrentCommunityChanged FINAL)
  Q_PROPERTY(QString myRevealedAirdropAddressForCurrentCommunity READ getMyRevealedAirdropAddressStringForCurrentCommunity NOTIFY myRevealedAirdropAddressesForCurrentCommunityChanged FINAL)
  Q_PROPERTY(bool requirementsCheckPending READ getCheckingPermissionsInProgress NOTIFY checkingPermissionsInProgressChanged FINAL)
  Q_PROPERTY(bool checkingPermissionToJoinInProgress READ getCheckingPermissionToJoinInProgress NOTIFY checkingPermissionToJoinInProgressChanged FINAL)
  Q_PROPERTY(bool joinPermissionsCheckCompletedWithoutErrors READ getJoinPermissionsCheckSuccessful NOTIFY joinPermissionsCheckSuccessfulChanged FINAL)
  Q_PROPERTY(bool channelsPermissionsCheckSuccessful READ getChannelsPermissionsCheckSuccessful NOTIFY channelsPermissionsCheckSuccessfulChanged FINAL)
  Q_PROPERTY(QVariant keypairsSigningModel READ getKeypairsSigningModel NOTIFY keypairsSigningModelChanged FINAL)
  // Beyond the portal's table: the name of the server the export files come from, which
  // the import offers as the new community's name.
  Q_PROPERTY(QString discordImportGuildName READ getDiscordImportGuildName NOTIFY discordImportGuildNameChanged FINAL)

 public:
  // The module is kept by reference and not owned, so it has to stay alive for as long as slots
  // can be called on the view.
  explicit View(Module& delegate);
  // Declared here and defined in a source file because destroying the unique_ptr members needs the
  // complete model types, which this header only declares.
  ~View() override;

  // --- for the module ---
  bridge::SectionModel& sectionModel() { return *m_model; }
  // This accessor and its neighbours dereference their pointer without a check, so the models must
  // exist before the module first asks for one. The keypairs model is the exception and is
  // returned as a pointer that may be null.
  bridge::TokenPermissionsModel& spectatedPermissionModel() { return *m_spectatedCommunityPermissionModel; }
  bridge::CuratedCommunityModel& curatedModel() { return *m_curatedCommunitiesModel; }
  bridge::TokenListModel& tokenListModel() { return *m_tokenListModel; }
  // Shares its type with tokenListModel() but is a separate instance, so mixing up the two still
  // compiles and fills the wrong list.
  bridge::TokenListModel& collectiblesListModel() { return *m_collectiblesListModel; }
  // Changing the file list through this reference does not start a new generation. Code that
  // replaces or removes files should use the view's slots, or a waiting extraction would be taken
  // as an answer for the changed list.
  bridge::DiscordFileListModel& discordFileListModel() { return *m_discordFileListModel; }
  bridge::DiscordCategoriesModel& discordCategoriesModel() { return *m_discordCategoriesModel; }
  // Selection changes made here do not reach the categories; the toggle slots of the view are what
  // keep the two models in step.
  bridge::DiscordChannelsModel& discordChannelsModel() { return *m_discordChannelsModel; }
  // resetDiscordImport empties these tasks, so rows put in before an import is requested do not
  // survive the request.
  bridge::DiscordImportTasksModel& discordImportTasksModel() { return *m_discordImportTasksModel; }
  // None before the first preparation of keypairs.
  shared_models::KeyPairModel* keypairsSigningModel() { return m_keypairsSigningModel.get(); }

  // Adds the community's row (a known id is left as it is), then communityAdded.
  void addItem(const bridge::SectionItem& item);
  void setTags(const QString& tags);
  void setCuratedCommunitiesLoading(bool loading);
  void setTokenListLoading(bool loading);
  void setDownloadingCommunityHistoryArchives(bool downloading);
  void setKeypairsSigningModelItems(const std::vector<std::shared_ptr<shared_models::KeyPairItem>>& items);
  // Both texts come in one call because their two properties share one notify signal,
  // myRevealedAirdropAddressesForCurrentCommunityChanged; a binding on either is evaluated again
  // when it fires.
  void setMyRevealedAddressesForCurrentCommunity(const QString& revealedAddresses, const QString& airdropAddress);
  // QML sees this flag under another name, requirementsCheckPending.
  void setCheckingPermissionsInProgress(bool inProgress);
  // QML sees this result as joinPermissionsCheckCompletedWithoutErrors, so a search for the
  // field's name does not find its uses there.
  void setJoinPermissionsCheckSuccessful(bool successful);
  void setChannelsPermissionsCheckSuccessful(bool successful);
  // Plain accessor for C++ callers; QML goes through the slot getCheckingPermissionsInProgress
  // instead.
  bool checkingPermissionsInProgress() const { return m_checkingPermissionsInProgress; }
  // The Discord import's state as the module's handlers of the import events set it;
  // each emits its notify signal only on a change (view_discord.cpp).
  void setDiscordImportErrorsCount(qlonglong count);
  // Goes back to 0 together with the error count whenever the file list is set, cleared or reset,
  // since both counts belong to the files last picked.
  void setDiscordImportWarningsCount(qlonglong count);
  void setDiscordImportProgress(qlonglong percent);
  // Stopped, in progress and cancelled are three independent fields. Setting one leaves the others
  // as they are, so a handler that ends an import has to set each one it means to change.
  void setDiscordImportProgressStopped(bool stopped);
  // A request for a new community sets this from whether an image path was given; a reset puts it
  // back to false.
  void setDiscordImportHasCommunityImage(bool hasImage);
  // Raised by the view just before it sends an import request and lowered by it on refusal or
  // reset. After an accepted request it stays true until a handler or a reset lowers it.
  void setDiscordImportInProgress(bool inProgress);
  void setDiscordImportCancelled(bool cancelled);
  // A reset of the import does not touch the chunk counts, so the values of the last import stay
  // visible until new ones are set.
  void setDiscordImportProgressTotalChunksCount(qlonglong count);
  void setDiscordImportProgressCurrentChunk(qlonglong chunk);
  // The channel an import just made, which removeImportedDiscordChannel deletes.
  void setDiscordImportedChannel(const QString& communityId, const QString& channelId);
  // The server's name the last extraction found; reset empties it.
  void setDiscordImportGuildName(const QString& name);
  // The property's READ function. It need not stand among the slots, because Qt's property system
  // accepts any member function for READ.
  QString getDiscordImportGuildName() const;
  // Takes an extraction's answer, which names no request: it answers the oldest
  // extraction still waiting. True when that one was asked for the file list as it is
  // now (also when none was waiting); an answer for a list changed since only ends the
  // extraction, once no later one waits.
  bool takeDiscordExtractionAnswer();
  // These two accessors give the module the last results it stored; both start as false, so false
  // can also mean that no check has finished yet.
  bool joinPermissionsCheckSuccessful() const { return m_joinPermissionsCheckSuccessful; }
  bool channelsPermissionsCheckSuccessful() const { return m_channelsPermissionsCheckSuccessful; }

 signals:
  // Emitted by addItem after the row is in place, so a listener can look the community up in the
  // model.
  void communityAdded(const QString& communityId);
  void communityChanged(const QString& communityId);
  // A property's notify signal carries no value here: a binding reads the getter again when it
  // fires. The field must therefore be written before the signal is emitted.
  void discordOldestMessageTimestampChanged();
  void discordImportErrorsCountChanged();
  void communityAccessRequested(const QString& communityId);
  void communityAccessFailed(const QString& communityId, const QString& error);
  void communityEditSharedAddressesSucceeded(const QString& communityId);
  void communityEditSharedAddressesFailed(const QString& communityId, const QString& error);
  void communityTagsChanged();
  void downloadingCommunityHistoryArchivesChanged();
  void discordImportHasCommunityImageChanged();
  void discordImportWarningsCountChanged();
  void discordImportedChannelIdChanged();
  void discordImportProgressChanged();
  void discordImportInProgressChanged();
  void discordImportCancelledChanged();
  void discordImportProgressStoppedChanged();
  void discordImportProgressTotalChunksCountChanged();
  void discordImportProgressCurrentChunkChanged();
  // The address travels with the request, and onSigningResult takes an address beside the
  // signature, so a result can be matched to what was asked.
  void signingRequested(const QString& keyUid, const QString& txHash, const QString& path, const QString& address);
  void curatedCommunitiesLoadingChanged();
  void discordDataExtractionInProgressChanged();
  void discordImportCommunityIdChanged();
  void discordImportCommunityImageChanged();
  void discordImportCommunityNameChanged();
  // This signal and the three that follow carry a requestId beside the community's id. A listener
  // can compare it to tell a late answer to an earlier fetch of the same community from the answer
  // to the current one.
  void communityFetchStarted(const QString& communityId, const QString& channelUuid, qlonglong requestId,
                             qlonglong timeoutSeconds);
  void communityFetchCompleted(const QString& communityId, qlonglong requestId);
  void communityFetchFailed(const QString& communityId, qlonglong requestId);
  void communityFetchCancelled(const QString& communityId, qlonglong requestId);
  // The state travels as a plain qlonglong, so the compiler cannot check it against an
  // enumeration; sender and QML have to agree on the numbers.
  void importingCommunityStateChanged(const QString& communityId, qlonglong state, const QString& errorMsg);
  void communityInfoRequestCompleted(const QString& communityId, const QString& errorMsg);
  // Shared by the channel's id and name. Code that changes both should write both fields first and
  // emit once, as toggleOneDiscordChannel does, so that no listener sees a new id beside an old
  // name.
  void discordImportChannelChanged();
  void tokenListLoadingChanged();
  // Serves both revealed-address properties, the joined list and the single airdrop address.
  void myRevealedAirdropAddressesForCurrentCommunityChanged();
  void checkingPermissionsInProgressChanged();
  void checkingPermissionToJoinInProgressChanged();
  void joinPermissionsCheckSuccessfulChanged();
  void channelsPermissionsCheckSuccessfulChanged();
  // Needed because the signing model does not exist from the start. The other models' properties
  // are CONSTANT and have no such signal.
  void keypairsSigningModelChanged();
  void allSharedAddressesSigned();
  void discordImportGuildNameChanged();

 public slots:
  // The trailing numbers count the slots in declaration order. QML calls slots by name at run
  // time, so renaming one or changing its parameters breaks callers without a compile error in
  // C++.
  void cleanJoinEditCommunityData();                                    // 1
  // The time set here outlives resetDiscordImport, unlike most of the import's state.
  void setDiscordOldestMessageTimestamp(qlonglong timestamp);            // 2
  qlonglong getDiscordOldestMessageTimestamp() const;                    // 3
  bool getDownloadingCommunityHistoryArchives() const;                   // 4
  bool getDiscordImportHasCommunityImage() const;                        // 5
  qlonglong getDiscordImportWarningsCount() const;                       // 6
  QString getDiscordImportedChannelId() const;                           // 7
  qlonglong getDiscordImportErrorsCount() const;                         // 8
  qlonglong getDiscordImportProgress() const;                            // 9
  bool getDiscordImportInProgress() const;                               // 10
  bool getDiscordImportCancelled() const;                                // 11
  bool getDiscordImportProgressStopped() const;                          // 12
  qlonglong getDiscordImportProgressTotalChunksCount() const;            // 13
  qlonglong getDiscordImportProgressCurrentChunk() const;                // 14
  QVariant getTags() const;                                              // 15
  QVariant getModel() const;                                             // 16
  void prepareTokenModelForCommunity(const QString& communityId);        // 17
  void prepareTokenModelForCommunityChat(const QString& communityId, const QString& chatId);  // 18
  void signSharedAddressesForKeypair(const QString& keyUid);             // 19
  void onSigningResult(const QString& signature, const QString& address);  // 20
  void joinCommunityOrEditSharedAddresses();                             // 21
  void checkPermissions(const QString& communityId, const QString& addressesToShare);  // 22
  QVariant getSpectatedCommunityPermissionModel() const;                 // 23
  QVariant getCuratedCommunitiesModel() const;                           // 24
  bool getCuratedCommunitiesLoading() const;                             // 25
  QVariant getDiscordFileListModel() const;                              // 26
  QVariant getDiscordCategoriesModel() const;                            // 27
  QVariant getDiscordChannelsModel() const;                              // 28
  QVariant getDiscordImportTasksModel() const;                           // 29
  bool getDiscordDataExtractionInProgress() const;                       // 30
  // A slot, but the view also calls it itself: an extraction request raises the flag, and a
  // refusal or the last outdated answer lowers it.
  void setDiscordDataExtractionInProgress(bool inProgress);              // 31
  QString getDiscordImportCommunityId() const;                           // 32
  void setDiscordImportCommunityId(const QString& id);                   // 33
  QString getDiscordImportCommunityImage() const;                        // 34
  // Stores the image only; whether an import has an image is kept separately and is not derived
  // from this text.
  void setDiscordImportCommunityImage(const QString& image);             // 35
  QString getDiscordImportCommunityName() const;                         // 36
  void setDiscordImportCommunityName(const QString& name);               // 37
  void navigateToCommunity(const QString& communityId);                  // 38
  void spectateCommunity(const QString& communityId);                    // 39
  bool isDisplayNameDupeOfCommunityMember(const QString& displayName);   // 40
  // The first fourteen parameters are the same, in the same order, as those of
  // requestImportDiscordCommunity; only the last differs. Neighbours often share a type, so two
  // swapped arguments compile unnoticed.
  void createCommunity(const QString& name, const QString& description, const QString& introMessage,
                       const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                       const QString& imagePath, qlonglong aX, qlonglong aY, qlonglong bX, qlonglong bY,
                       bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                       const QString& bannerJsonStr);                   // 41
  // Empties the files and their counts but leaves extracted categories and channels in place;
  // clearDiscordCategoriesAndChannels removes those.
  void clearFileList();                                                  // 42
  // Leaves the file list and its generation alone, so the answer to an extraction still under way
  // counts as current and may be applied afterwards.
  void clearDiscordCategoriesAndChannels();                              // 43
  // The argument becomes the value of discordImportCancelled. The import requests pass false, the
  // cancel slots pass true.
  void resetDiscordImport(bool cancelled);                               // 44
  // Takes no file list: the files are read from the channels selected at the time of the call, so
  // the selection has to be complete before.
  void requestImportDiscordCommunity(const QString& name, const QString& description, const QString& introMessage,
                                     const QString& outroMessage, qlonglong access, const QString& color,
                                     const QString& tags, const QString& imagePath, qlonglong aX, qlonglong aY,
                                     qlonglong bX, qlonglong bY, bool historyArchiveSupportEnabled,
                                     bool pinMessageAllMembersEnabled, qlonglong fromTimestamp);  // 45
  // As with a new community, the files come from the selected channels. The discordChannelId given
  // here is passed to the service and does not choose the files.
  void requestImportDiscordChannel(const QString& name, const QString& discordChannelId, const QString& communityId,
                                   const QString& description, const QString& color, const QString& emoji,
                                   qlonglong fromTimestamp);            // 46
  void cancelRequestToJoinCommunity(const QString& communityId);         // 47
  void requestCommunityInfo(const QString& communityId, bool importing);  // 48
  void cancelPendingCommunityFetch();                                    // 49
  void timeoutPendingCommunityFetch();                                   // 50
  void retryCommunityFetch(const QString& communityId, const QString& channelUuid);  // 51
  QString getCommunityDetails(const QString& communityId) const;         // 52
  bool isUserMemberOfCommunity(const QString& communityId) const;        // 53
  bool isMyCommunityRequestPending(const QString& communityId) const;    // 54
  void removeFileListItem(const QString& filePath);                      // 55
  // Replaces the whole list and does not add to it. Paths that contain a comma have to come as a
  // JSON array, for instance ["/a,b.json"], because plain text is cut at every comma.
  void setFileListItems(const QString& filePaths);                       // 56
  // Sends every listed file. The slot returns before any result is known; the progress flag and
  // the models show the outcome later.
  void requestExtractDiscordChannelsAndCategories();                     // 57
  void requestCancelDiscordCommunityImport(const QString& id);           // 58
  void requestCancelDiscordChannelImport(const QString& discordChannelId);  // 59
  // Takes no ids because it works on the channel recorded by setDiscordImportedChannel, which the
  // following reset forgets.
  void removeImportedDiscordChannel();                                   // 60
  void resetImport();                                                    // 61
  void toggleDiscordCategory(const QString& id, bool selected);          // 62
  void toggleDiscordChannel(const QString& id, bool selected);           // 63
  // Picks exactly one channel, for importing a single channel, where toggleDiscordChannel adds to
  // or takes from a selection of several.
  void toggleOneDiscordChannel(const QString& id);                       // 64
  // Records the id alone and selects nothing in the channels model; toggleOneDiscordChannel does
  // both.
  void setDiscordImportChannelId(const QString& id);                     // 65
  QString getDiscordImportChannelId() const;                             // 66
  void setDiscordImportChannelName(const QString& name);                 // 67
  QString getDiscordImportChannelName() const;                           // 68
  QVariant getTokenListModel() const;                                    // 69
  bool getTokenListLoading() const;                                      // 70
  void loadTokenList();                                                  // 71
  QVariant getCollectiblesListModel() const;                             // 72
  QString shareCommunityUrlWithChatKey(const QString& communityId);      // 73
  QString shareCommunityUrlWithData(const QString& communityId);         // 74
  QString shareCommunityChannelUrlWithChatKey(const QString& communityId, const QString& chatId);  // 75
  QString shareCommunityChannelUrlWithData(const QString& communityId, const QString& chatId);     // 76
  void prepareKeypairsForSigning(const QString& communityId, const QString& ensName, const QString& addresses,
                                 const QString& airdropAddress, bool editMode);  // 77
  QString getCommunityPublicKeyFromPrivateKey(const QString& communityPrivateKey);  // 78
  QString getMyRevealedAddressesStringForCurrentCommunity() const;       // 79
  QString getMyRevealedAirdropAddressStringForCurrentCommunity() const;  // 80
  // Read by the property requirementsCheckPending.
  bool getCheckingPermissionsInProgress() const;                         // 81
  bool getCheckingPermissionToJoinInProgress() const;                    // 82
  bool getJoinPermissionsCheckSuccessful() const;                        // 83
  bool getChannelsPermissionsCheckSuccessful() const;                    // 84
  // Its property has a notify signal, so QML asks again once the model has been made.
  QVariant getKeypairsSigningModel() const;                              // 85
  void promoteSelfToControlNode(const QString& communityId);             // 86

 private:
  // The export files of the selected channels, in row order (a file twice for two channels).
  std::vector<std::string> selectedChannelFiles() const;
  // Empties the file list and zeroes the error and warning counts.
  void emptyFileList();

  // Handed to QML as a QVariant, so the type inside is settled by whoever calls setTags and not by
  // the property.
  QVariant m_tags;
  // A reference member cannot be reseated, so a view belongs to one module for its whole life.
  Module& m_delegate;
  // The property for this model is CONSTANT, as for the other models except the signing one.
  // Change the model's contents and never replace the object, since QML would not be told and
  // would keep the old pointer.
  std::unique_ptr<bridge::SectionModel> m_model;
  // Each variant stands after its model. Members are destroyed in reverse order, so the variant
  // goes before the object it belongs to.
  QVariant m_modelVariant;
  std::unique_ptr<bridge::TokenPermissionsModel> m_spectatedCommunityPermissionModel;
  QVariant m_spectatedCommunityPermissionModelVariant;
  std::unique_ptr<bridge::CuratedCommunityModel> m_curatedCommunitiesModel;
  QVariant m_curatedCommunitiesModelVariant;
  bool m_curatedCommunitiesLoading = false;
  bool m_tokenListLoading = false;
  std::unique_ptr<bridge::TokenListModel> m_tokenListModel;
  QVariant m_tokenListModelVariant;
  std::unique_ptr<bridge::TokenListModel> m_collectiblesListModel;
  QVariant m_collectiblesListModelVariant;
  std::unique_ptr<bridge::DiscordFileListModel> m_discordFileListModel;
  QVariant m_discordFileListModelVariant;
  std::unique_ptr<bridge::DiscordCategoriesModel> m_discordCategoriesModel;
  QVariant m_discordCategoriesModelVariant;
  std::unique_ptr<bridge::DiscordChannelsModel> m_discordChannelsModel;
  QVariant m_discordChannelsModelVariant;
  qlonglong m_discordOldestMessageTimestamp = 0;
  qlonglong m_discordImportErrorsCount = 0;
  qlonglong m_discordImportWarningsCount = 0;
  qlonglong m_discordImportProgress = 0;
  bool m_discordImportInProgress = false;
  bool m_discordImportCancelled = false;
  bool m_discordImportProgressStopped = false;
  qlonglong m_discordImportProgressTotalChunksCount = 0;
  qlonglong m_discordImportProgressCurrentChunk = 0;
  std::unique_ptr<bridge::DiscordImportTasksModel> m_discordImportTasksModel;
  QVariant m_discordImportTasksModelVariant;
  // True while an extraction is awaited. It is separate from m_discordExtractionsWaiting, which
  // can hold several requests at once.
  bool m_discordDataExtractionInProgress = false;
  QString m_discordImportCommunityId;
  QString m_discordImportCommunityName;
  // The channel being imported, as chosen in QML. It is not the community channel that the import
  // makes, which m_discordImportedChannelId holds.
  QString m_discordImportChannelId;
  QString m_discordImportChannelName;
  QString m_discordImportCommunityImage;
  QString m_discordImportedChannelId;
  // Has no property of its own; it is kept because deleting the imported channel needs the
  // community's id as well as the channel's.
  QString m_discordImportedChannelCommunityId;
  QString m_discordImportGuildName;
  bool m_discordImportHasCommunityImage = false;
  // Every change of the file list starts a new generation of it; the extractions the
  // backend took wait with the generation they were asked for, the oldest first.
  std::int64_t m_discordFileListGeneration = 0;
  // Front is the oldest request, back the newest. Answers are taken from the front and a refused
  // request from the back, so the order has to match the order of sending.
  std::deque<std::int64_t> m_discordExtractionsWaiting;
  bool m_downloadingCommunityHistoryArchives = false;
  bool m_checkingPermissionsInProgress = false;
  bool m_joinPermissionsCheckSuccessful = false;
  bool m_channelsPermissionsCheckSuccessful = false;
  QString m_myRevealedAddressesStringForCurrentCommunity;
  QString m_myRevealedAirdropAddressForCurrentCommunity;
  // Null until keypairs are first prepared, so each use needs a check for null.
  std::unique_ptr<shared_models::KeyPairModel> m_keypairsSigningModel;
};

}  // namespace communities
