/*
 * Holds the models and flags the communities pages show, and relays what QML asks for. The models
 * are built once with the view, except the key pair model, which appears with its first items;
 * each getter hands out a pointer wrapped in a variant, while the view keeps ownership. The module
 * pushes state in through the setters, which store first and then signal. Slots go to the module,
 * but links, keys, the duplicate name check and the control node promotion go straight to the
 * community service, which may be absent.
 */
#include "modules/communities/view.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "modules/communities/module.h"
#include "qml_bridge/curated_community_model.h"
#include "qml_bridge/discord_categories_model.h"
#include "qml_bridge/discord_channels_model.h"
#include "qml_bridge/discord_file_list_model.h"
#include "qml_bridge/discord_import_tasks_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "qml_bridge/section_item.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/token_list_model.h"
#include "services/community/service.h"
#include "qml_bridge/token_permissions_model.h"

namespace communities {

namespace {

// The parameter type turns any model pointer into a QObject* first, so each variant holds the type
// QML knows how to handle.
QVariant objectValue(QObject* object) { return QVariant::fromValue(object); }
std::string ss(const QString& text) { return text.toStdString(); }

// A text the community service answers (a link, a key), empty without the service.
template <class Call>
QString communityText(Module& module, Call call) {
  // The service is looked up at each call and not kept, so its absence is noticed each time.
  community::Service* service = module.communityService();
  // The call runs here, before the function returns, and only with a service present. Callers can
  // therefore capture their arguments by reference.
  return service ? QString::fromStdString(call(*service)) : QString();
}


}  // namespace

// Each variant wraps the raw pointer of the model before it. Members are initialised in the order
// the class declares them, not the order written here, so a model must be declared ahead of its
// variant. The tags start as a variant holding an empty string, which QML sees as a string rather
// than as undefined.
View::View(Module& delegate)
    : m_tags(QVariant(QString())),
      m_delegate(delegate),
      m_model(std::make_unique<bridge::SectionModel>()),
      m_modelVariant(objectValue(m_model.get())),
      m_spectatedCommunityPermissionModel(std::make_unique<bridge::TokenPermissionsModel>()),
      m_spectatedCommunityPermissionModelVariant(objectValue(m_spectatedCommunityPermissionModel.get())),
      m_curatedCommunitiesModel(std::make_unique<bridge::CuratedCommunityModel>()),
      m_curatedCommunitiesModelVariant(objectValue(m_curatedCommunitiesModel.get())),
      m_tokenListModel(std::make_unique<bridge::TokenListModel>()),
      m_tokenListModelVariant(objectValue(m_tokenListModel.get())),
      m_collectiblesListModel(std::make_unique<bridge::TokenListModel>()),
      m_collectiblesListModelVariant(objectValue(m_collectiblesListModel.get())),
      m_discordFileListModel(std::make_unique<bridge::DiscordFileListModel>()),
      m_discordFileListModelVariant(objectValue(m_discordFileListModel.get())),
      m_discordCategoriesModel(std::make_unique<bridge::DiscordCategoriesModel>()),
      m_discordCategoriesModelVariant(objectValue(m_discordCategoriesModel.get())),
      m_discordChannelsModel(std::make_unique<bridge::DiscordChannelsModel>()),
      m_discordChannelsModelVariant(objectValue(m_discordChannelsModel.get())),
      m_discordImportTasksModel(std::make_unique<bridge::DiscordImportTasksModel>()),
      m_discordImportTasksModelVariant(objectValue(m_discordImportTasksModel.get())) {
}

// Defined here, where the model headers are included, because destroying the owned models needs
// their complete types.
View::~View() = default;

// --- for the module ---

void View::addItem(const bridge::SectionItem& item) {
  // An id already in the model keeps its existing row, and the new item's fields are not copied
  // into it. Adding the same community twice gives one row but two communityAdded signals.
  if (!m_model->hasItem(item.id)) m_model->addItem(item);
  emit communityAdded(item.id);
}

void View::setTags(const QString& tags) {
  // Assigned and announced on each call, with no comparison to the old tags.
  m_tags = QVariant(tags);
  emit communityTagsChanged();
}

void View::setCuratedCommunitiesLoading(bool loading) {
  // The field, its new value and its signal are handed over together, so the setters in this group
  // share one way of storing and announcing a flag.
  bridge::setIfChanged(*this, m_curatedCommunitiesLoading, loading, &View::curatedCommunitiesLoadingChanged);
}
void View::setTokenListLoading(bool loading) { bridge::setIfChanged(*this, m_tokenListLoading, loading, &View::tokenListLoadingChanged); }
void View::setDownloadingCommunityHistoryArchives(bool downloading) {
  bridge::setIfChanged(*this, m_downloadingCommunityHistoryArchives, downloading, &View::downloadingCommunityHistoryArchivesChanged);
}
// Says that a check is running, not how it ended. The outcomes for joining and for the channels
// are two flags of their own, set separately.
void View::setCheckingPermissionsInProgress(bool inProgress) {
  bridge::setIfChanged(*this, m_checkingPermissionsInProgress, inProgress, &View::checkingPermissionsInProgressChanged);
}
void View::setJoinPermissionsCheckSuccessful(bool successful) {
  bridge::setIfChanged(*this, m_joinPermissionsCheckSuccessful, successful, &View::joinPermissionsCheckSuccessfulChanged);
}
void View::setChannelsPermissionsCheckSuccessful(bool successful) {
  bridge::setIfChanged(*this, m_channelsPermissionsCheckSuccessful, successful, &View::channelsPermissionsCheckSuccessfulChanged);
}

void View::setKeypairsSigningModelItems(const std::vector<std::shared_ptr<shared_models::KeyPairItem>>& items) {
  // Built on first use and reused afterwards, so the pointer QML holds stays the same when the
  // items change.
  if (!m_keypairsSigningModel) m_keypairsSigningModel = std::make_unique<shared_models::KeyPairModel>();
  m_keypairsSigningModel->setItems(items);
  // Emitted after the items are in place. On the first call this is also what tells QML that the
  // property now has a model, since the getter gave an empty variant until then.
  emit keypairsSigningModelChanged();
}

// Both values are stored before the single signal, so a handler that reads them sees a matching
// pair and never a new list beside an old airdrop address.
void View::setMyRevealedAddressesForCurrentCommunity(const QString& revealedAddresses, const QString& airdropAddress) {
  m_myRevealedAddressesStringForCurrentCommunity = revealedAddresses;
  m_myRevealedAirdropAddressForCurrentCommunity = airdropAddress;
  emit myRevealedAirdropAddressesForCurrentCommunityChanged();
}

// --- slots ---

void View::cleanJoinEditCommunityData() {
  BRIDGE_SLOT { m_delegate.cleanJoinEditCommunityData(); };
}
// The Discord getters read stored fields and ask neither module nor service, so QML bindings can
// read them repeatedly at little cost.
qlonglong View::getDiscordOldestMessageTimestamp() const {
  BRIDGE_SLOT { return m_discordOldestMessageTimestamp; };
}
bool View::getDownloadingCommunityHistoryArchives() const {
  BRIDGE_SLOT { return m_downloadingCommunityHistoryArchives; };
}
bool View::getDiscordImportHasCommunityImage() const {
  BRIDGE_SLOT { return m_discordImportHasCommunityImage; };
}
qlonglong View::getDiscordImportWarningsCount() const {
  BRIDGE_SLOT { return m_discordImportWarningsCount; };
}
QString View::getDiscordImportedChannelId() const {
  BRIDGE_SLOT { return m_discordImportedChannelId; };
}
qlonglong View::getDiscordImportErrorsCount() const {
  BRIDGE_SLOT { return m_discordImportErrorsCount; };
}
qlonglong View::getDiscordImportProgress() const {
  BRIDGE_SLOT { return m_discordImportProgress; };
}
bool View::getDiscordImportInProgress() const {
  BRIDGE_SLOT { return m_discordImportInProgress; };
}
bool View::getDiscordImportCancelled() const {
  BRIDGE_SLOT { return m_discordImportCancelled; };
}
bool View::getDiscordImportProgressStopped() const {
  BRIDGE_SLOT { return m_discordImportProgressStopped; };
}
// The total that goes with the current chunk below. The two are separate reads, so the view does
// not promise that they belong to the same moment.
qlonglong View::getDiscordImportProgressTotalChunksCount() const {
  BRIDGE_SLOT { return m_discordImportProgressTotalChunksCount; };
}
qlonglong View::getDiscordImportProgressCurrentChunk() const {
  BRIDGE_SLOT { return m_discordImportProgressCurrentChunk; };
}
QVariant View::getTags() const {
  BRIDGE_SLOT { return m_tags; };
}
// Returns the variant made in the constructor, so QML gets the same model object on each read and
// follows changes through the model's own signals.
QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}
// Identifiers go to this module as QString; only calls that reach the community service convert to
// std::string here.
void View::prepareTokenModelForCommunity(const QString& communityId) {
  BRIDGE_SLOT { m_delegate.prepareTokenModelForCommunity(communityId); };
}
void View::prepareTokenModelForCommunityChat(const QString& communityId, const QString& chatId) {
  BRIDGE_SLOT { m_delegate.prepareTokenModelForCommunityChat(communityId, chatId); };
}
void View::signSharedAddressesForKeypair(const QString& keyUid) {
  BRIDGE_SLOT { m_delegate.signSharedAddressesForKeypair(keyUid); };
}
// The address travels with the signature, so the module can tell which of several requested
// signatures has arrived.
void View::onSigningResult(const QString& signature, const QString& address) {
  BRIDGE_SLOT { m_delegate.onSigningResult(signature, address); };
}
void View::joinCommunityOrEditSharedAddresses() {
  BRIDGE_SLOT { m_delegate.joinCommunityOrEditSharedAddresses(); };
}

// A text that is not JSON prints one line and checks nothing; an array gives its
// texts, anything else no addresses.
void View::checkPermissions(const QString& communityId, const QString& addressesToShare) {
  BRIDGE_SLOT {
    try {
      // With the text ["0x1", 5] the module gets two entries, "0x1" and an empty one. With {} it
      // gets an empty list and still checks. An empty text is not valid JSON, so the module is not
      // called at all.
      QJsonParseError error{};
      // The parser reads UTF-8 bytes and reports a failure through the error object instead of
      // throwing.
      const QJsonDocument document = QJsonDocument::fromJson(addressesToShare.toUtf8(), &error);
      // Raised as an exception so that a parse failure ends in the same handler as one thrown by
      // the module.
      if (error.error != QJsonParseError::NoError) throw std::runtime_error(ss(error.errorString()));
      std::vector<std::string> addresses;
      // An element that is not a string becomes an empty address instead of being skipped, so the
      // positions and the count match the array QML sent.
      if (document.isArray())
        for (const auto& value : document.array())
          addresses.push_back(value.isString() ? ss(value.toString()) : std::string());
      // Inside the try block on purpose: an exception derived from std::exception that the module
      // throws is printed too and does not leave the slot.
      m_delegate.checkPermissions(communityId, addresses);
    } catch (const std::exception& error) {
      std::printf("Error updating token model with addresses: %s\n", error.what());
      // Flushed at once, since output to a pipe or file is buffered and the line could otherwise
      // appear much later.
      std::fflush(stdout);
    }
  };
}
QVariant View::getSpectatedCommunityPermissionModel() const {
  BRIDGE_SLOT { return m_spectatedCommunityPermissionModelVariant; };
}
QVariant View::getCuratedCommunitiesModel() const {
  BRIDGE_SLOT { return m_curatedCommunitiesModelVariant; };
}
bool View::getCuratedCommunitiesLoading() const {
  BRIDGE_SLOT { return m_curatedCommunitiesLoading; };
}
QVariant View::getDiscordFileListModel() const {
  BRIDGE_SLOT { return m_discordFileListModelVariant; };
}
QVariant View::getDiscordCategoriesModel() const {
  BRIDGE_SLOT { return m_discordCategoriesModelVariant; };
}
QVariant View::getDiscordChannelsModel() const {
  BRIDGE_SLOT { return m_discordChannelsModelVariant; };
}
QVariant View::getDiscordImportTasksModel() const {
  BRIDGE_SLOT { return m_discordImportTasksModelVariant; };
}
bool View::getDiscordDataExtractionInProgress() const {
  BRIDGE_SLOT { return m_discordDataExtractionInProgress; };
}
QString View::getDiscordImportCommunityId() const {
  BRIDGE_SLOT { return m_discordImportCommunityId; };
}
QString View::getDiscordImportCommunityImage() const {
  BRIDGE_SLOT { return m_discordImportCommunityImage; };
}
QString View::getDiscordImportCommunityName() const {
  BRIDGE_SLOT { return m_discordImportCommunityName; };
}
void View::navigateToCommunity(const QString& communityId) {
  BRIDGE_SLOT { m_delegate.navigateToCommunity(communityId); };
}
void View::spectateCommunity(const QString& communityId) {
  BRIDGE_SLOT { m_delegate.spectateCommunity(communityId); };
}
// Answers false when there is no service, so false can also mean that the name was never compared.
bool View::isDisplayNameDupeOfCommunityMember(const QString& displayName) {
  BRIDGE_SLOT {
    community::Service* service = m_delegate.communityService();
    return service && service->isDisplayNameDupeOfCommunityMember(ss(displayName));
  };
}
// The four coordinates are neighbours of one type, and so are the two flags after them. A swapped
// pair would compile, so the order has to match the module's.
void View::createCommunity(const QString& name, const QString& description, const QString& introMessage,
                           const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                           const QString& imagePath, qlonglong aX, qlonglong aY, qlonglong bX, qlonglong bY,
                           bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                           const QString& bannerJsonStr) {
  BRIDGE_SLOT {
    m_delegate.createCommunity(name, description, introMessage, outroMessage, access, color, tags, imagePath, aX, aY,
                               bX, bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled, bannerJsonStr);
  };
}
void View::cancelRequestToJoinCommunity(const QString& communityId) {
  BRIDGE_SLOT {
    m_delegate.cancelRequestToJoinCommunity(communityId);
  };
}
// Returns nothing, and the importing flag is passed on without being looked at here.
void View::requestCommunityInfo(const QString& communityId, bool importing) {
  BRIDGE_SLOT { m_delegate.requestCommunityInfo(communityId, importing); };
}
void View::cancelPendingCommunityFetch() {
  BRIDGE_SLOT { m_delegate.cancelPendingCommunityFetch(); };
}
// Kept apart from the cancel slot above, so the module can treat a fetch that ran out of time
// differently from one the user gave up.
void View::timeoutPendingCommunityFetch() {
  BRIDGE_SLOT { m_delegate.timeoutPendingCommunityFetch(); };
}
// An empty community id ends here without a word to the module. An empty channel id is let
// through, so a community can be fetched without naming a channel.
void View::retryCommunityFetch(const QString& communityId, const QString& channelUuid) {
  BRIDGE_SLOT {
    if (communityId.isEmpty()) return;
    m_delegate.startPendingCommunityFetch(communityId, channelUuid);
  };
}
// Looks only at the rows already in the model and requests nothing. A community named Cats with
// colour #112233 and no image gives
// {"name":"Cats","image":"","color":"#112233","isControlNode":false}, with the keys in that order.
QString View::getCommunityDetails(const QString& communityId) const {
  // The lookup returns an item by value, and an empty id in it marks a community that is not
  // listed. QML then gets an empty string, not an empty JSON object, and should test for that
  // before parsing.
  BRIDGE_SLOT {
    const bridge::SectionItem item = m_model->getSectionItemById(communityId);
    if (item.id.isEmpty()) return QString();
    const nlohmann::ordered_json details{{"name", ss(item.name)},
                                         {"image", ss(item.image)},
                                         {"color", ss(item.color)},
                                         {"isControlNode", item.isControlNode}};
    return QString::fromStdString(details.dump());
  };
}
// Asked of the module on each call; the view keeps no copy of the membership that could go stale.
bool View::isUserMemberOfCommunity(const QString& communityId) const {
  BRIDGE_SLOT { return m_delegate.isUserMemberOfCommunity(communityId); };
}
bool View::isMyCommunityRequestPending(const QString& communityId) const {
  BRIDGE_SLOT { return m_delegate.isMyCommunityRequestPending(communityId); };
}
QString View::getDiscordImportChannelId() const {
  BRIDGE_SLOT { return m_discordImportChannelId; };
}
QString View::getDiscordImportChannelName() const {
  BRIDGE_SLOT { return m_discordImportChannelName; };
}
QVariant View::getTokenListModel() const {
  BRIDGE_SLOT { return m_tokenListModelVariant; };
}
bool View::getTokenListLoading() const {
  BRIDGE_SLOT { return m_tokenListLoading; };
}
// Starts the load and returns nothing. QML reads the results from the token models and the
// progress from the loading flag.
void View::loadTokenList() {
  BRIDGE_SLOT { m_delegate.loadTokenList(); };
}
QVariant View::getCollectiblesListModel() const {
  BRIDGE_SLOT { return m_collectiblesListModelVariant; };
}
// The lambda uses communityId by reference, which is sound because communityText runs it before
// returning. Without the service the link is an empty string.
QString View::shareCommunityUrlWithChatKey(const QString& communityId) {
  BRIDGE_SLOT { return communityText(m_delegate, [&](community::Service& c) { return c.shareCommunityUrlWithChatKey(ss(communityId)); }); };
}
QString View::shareCommunityUrlWithData(const QString& communityId) {
  BRIDGE_SLOT { return communityText(m_delegate, [&](community::Service& c) { return c.shareCommunityUrlWithData(ss(communityId)); }); };
}
QString View::shareCommunityChannelUrlWithChatKey(const QString& communityId, const QString& chatId) {
  BRIDGE_SLOT {
    return communityText(
        m_delegate, [&](community::Service& c) { return c.shareCommunityChannelUrlWithChatKey(ss(communityId), ss(chatId)); });
  };
}
// Needs both ids, since the link leads to a channel within a community. Neither is checked for
// being empty here.
QString View::shareCommunityChannelUrlWithData(const QString& communityId, const QString& chatId) {
  BRIDGE_SLOT {
    return communityText(
        m_delegate, [&](community::Service& c) { return c.shareCommunityChannelUrlWithData(ss(communityId), ss(chatId)); });
  };
}
// The addresses stay one text, passed on unparsed. The key pairs come back through
// setKeypairsSigningModelItems and its signal, not as a result of this slot.
void View::prepareKeypairsForSigning(const QString& communityId, const QString& ensName, const QString& addresses,
                                     const QString& airdropAddress, bool editMode) {
  BRIDGE_SLOT { m_delegate.prepareKeypairsForSigning(communityId, ensName, addresses, airdropAddress, editMode); };
}
// The key is passed to the service for this one call and no field of the view keeps it. An empty
// answer may simply mean that the service is absent.
QString View::getCommunityPublicKeyFromPrivateKey(const QString& communityPrivateKey) {
  BRIDGE_SLOT {
    return communityText(
        m_delegate, [&](community::Service& c) { return c.getCommunityPublicKeyFromPrivateKey(ss(communityPrivateKey)); });
  };
}
// Shares its change signal with the airdrop address below, so QML should read both again when it
// fires.
QString View::getMyRevealedAddressesStringForCurrentCommunity() const {
  BRIDGE_SLOT { return m_myRevealedAddressesStringForCurrentCommunity; };
}
QString View::getMyRevealedAirdropAddressStringForCurrentCommunity() const {
  BRIDGE_SLOT { return m_myRevealedAirdropAddressForCurrentCommunity; };
}
bool View::getCheckingPermissionsInProgress() const {
  BRIDGE_SLOT { return m_checkingPermissionsInProgress; };
}
// Unlike the flag above, this one is not a field of the view: the module is asked on each read.
bool View::getCheckingPermissionToJoinInProgress() const {
  BRIDGE_SLOT { return m_delegate.checkingPermissionToJoinInProgress(); };
}
bool View::getJoinPermissionsCheckSuccessful() const {
  BRIDGE_SLOT { return m_joinPermissionsCheckSuccessful; };
}
bool View::getChannelsPermissionsCheckSuccessful() const {
  BRIDGE_SLOT { return m_channelsPermissionsCheckSuccessful; };
}
QVariant View::getKeypairsSigningModel() const {
  // The variant is built on each read because the model may not exist yet. Until the first items
  // are set it is an invalid variant, which QML sees as undefined, so bindings must allow for
  // that.
  BRIDGE_SLOT { return m_keypairsSigningModel ? objectValue(m_keypairsSigningModel.get()) : QVariant(); };
}
// Goes straight to the service and does nothing without one. No result is returned, so the caller
// cannot learn from this call whether the promotion took place.
void View::promoteSelfToControlNode(const QString& communityId) {
  BRIDGE_SLOT {
    if (community::Service* service = m_delegate.communityService()) service->promoteSelfToControlNode(ss(communityId));
  };
}

}  // namespace communities
