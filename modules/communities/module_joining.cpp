// Asking to join a community (or changing the addresses shared with one): the
// community's token permissions for the view, the checks of the chosen addresses, the
// keypairs that must sign, the backend's message for each address signed keypair by
// keypair, and the request sent with every signature.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/communities/module.h"

#include "modules/communities/join_requests_view.h"
#include "modules/communities/view.h"
#include "modules/main_module/io_interface.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "modules/shared_models/keypairs.h"
#include "modules/shared_models/qml_shared.h"
#include "platform/backend/veltrix_backend.h"
#include "qml_bridge/token_permissions_model.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/communities/community_operations.h"
#include "records/wallet/wallet_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"

namespace communities {

namespace {

const vlog::Logger kLog{""};
const vlog::Logger kServiceLog{"community-service"};
const vlog::Logger kRpcLog{"rpc-general"};

using Json = nlohmann::ordered_json;
using records::communities::CanceledCommunityRequestArgs;
using records::communities::CheckPermissionsToJoinFailedArgs;
using records::communities::CheckPermissionsToJoinResponseArgs;
using records::communities::CommunityDto;
using records::communities::CommunityIdArgs;
using records::communities::CommunityMemberStateArgs;
using records::communities::CommunityRequestArgs;
using records::communities::RequestToJoinState;
using records::communities::CommunityRequestFailedArgs;

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The wallet's keypairs as the backend lists them, the profile keypair first; a
// keypair's chat account is no wallet account and stays out.
std::vector<shared_models::KeyPairItemPtr> knownKeypairItems() {
  const Json keypairs = callPrivateRPC("accounts_getKeypairs", Json::array()).result;
  std::vector<std::shared_ptr<records::accounts::KeypairDto>> records;
  if (keypairs.is_array())
    for (const auto& keypair : keypairs)
      if (keypair.is_object()) records.push_back(records::accounts::toKeypairDto(keypair));
  return shared_models::makeKeyPairItems(records, false, false);
}

// The texts of a JSON array of addresses, in order (an element that is no text gives
// ""); another JSON value gives none. Text that is not JSON raises with the reader's message.
std::vector<std::string> addressList(const QString& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) throw ValueError(ss(error.errorString()));
  std::vector<std::string> addresses;
  if (!document.isArray()) return addresses;
  for (const auto& value : document.array()) addresses.push_back(value.isString() ? ss(value.toString()) : std::string());
  return addresses;
}

// Whether an answer carrying `checkNumber` is that of the latest check, numbered
// `latest`; the services number their checks from 1, so 0 is no check of the module's.
bool isLatest(std::int64_t checkNumber, std::int64_t latest) { return checkNumber != 0 && checkNumber == latest; }

// The backend's hash of a message to sign; "" when its reply does not read.
QString hashMessage(const QString& message) {
  try {
    const Json reply = Json::parse(callBackendExport(&HashMessage, ss(message)));
    const auto result = reply.find("result");
    return result != reply.end() && result->is_string() ? qs(result->get<std::string>()) : QString();
  } catch (const std::exception& error) {
    kRpcLog.error("hashMessage: failed to parse json response", {{"error", error.what()}});
    return {};
  }
}

}  // namespace

AddressSigningEntry* JoinEditCommunityData::entry(const QString& address) {
  for (auto& e : signingEntries)
    if (e.address == address) return &e;
  return nullptr;
}

std::vector<SignParamsDto> mapJsonToSignParams(std::string_view arrayJson) {
  const Json values = Json::parse(arrayJson);
  std::vector<SignParamsDto> params;
  if (!values.is_array()) return params;
  for (const auto& value : values) {
    SignParamsDto dto;
    if (value.is_object()) {
      dto.data = textOf(value, "data");
      dto.account = textOf(value, "account");
      dto.password = textOf(value, "password");
    }
    params.push_back(std::move(dto));
  }
  return params;
}

void Module::subscribeJoining(EventSubscriptions& on) {
  on.on(records::communities::kCommunityMyRequestAdded, [this](const CommunityRequestArgs& args) {
    cleanJoinEditCommunityData();
    emit m_view->communityAccessRequested(qs(args.communityRequest.communityId));
  });
  // Whether the user's own request to a community waits (isMyCommunityRequestPending)
  // is asked again on communityChanged: the directory shows a pending request in place
  // of its Join. A request taken back or answered changes it (an acceptance also marks
  // the community joined). The service announces a cancel before its table lets go of
  // the request, so that one is told once the emission is over.
  on.on(records::communities::kRequestToJoinCommunityCanceled, [this](const CanceledCommunityRequestArgs& args) {
    if (qs(args.pubKey) != userPublicKey()) return;
    QTimer::singleShot(0, m_view.get(), [view = m_view.get(), id = qs(args.communityId)] {
      emit view->communityChanged(id);
    });
  });
  on.on(records::communities::kCommunityMemberStatusChanged, [this](const CommunityMemberStateArgs& args) {
    if (qs(args.memberPubkey) == userPublicKey()) emit m_view->communityChanged(qs(args.communityId));
  });
  on.on(records::communities::kCommunityMyRequestFailed, [this](const CommunityRequestFailedArgs& args) {
    communityAccessFailed(qs(args.communityId), qs(args.error));
  });
  on.on(records::communities::kCommunityEditSharedAddressesSucceded, [this](const CommunityIdArgs& args) {
    cleanJoinEditCommunityData();
    emit m_view->communityEditSharedAddressesSucceeded(qs(args.communityId));
  });
  on.on(records::communities::kCommunityEditSharedAddressesFailed,
                                    [this](const CommunityRequestFailedArgs& args) {
                                      cleanJoinEditCommunityData();
                                      emit m_view->communityEditSharedAddressesFailed(qs(args.communityId),
                                                                                      qs(args.error));
                                    });
  on.on(records::communities::kCheckPermissionsToJoinResponse,
                                            [this](const CheckPermissionsToJoinResponseArgs& args) {
                                              onCheckPermissionsToJoinResponse(args);
                                            });
  on.on(
      records::communities::kCommunityMemberRevealedAccountsLoaded, [this](const records::communities::CommunityMemberRevealedAccountsArgs& args) {
        onCommunityMemberRevealedAccountsLoaded(args);
      });
  on.on(records::communities::kCheckPermissionsToJoinFailed, [this](const CheckPermissionsToJoinFailedArgs& args) {
    if (!isLatest(args.checkNumber, m_joinCheckNumber)) return;
    m_view->setJoinPermissionsCheckSuccessful(false);
    setCheckingPermissionToJoin(false);
    settleCheckingPermissions();
  });
  on.on(records::chat::kCheckAllChannelsPermissionsResponse,
        [this](const records::chat::CheckAllChannelsPermissionsResponseArgs& args) {
          onCheckAllChannelsPermissionsResponse(args);
        });
  on.on(
      records::chat::kCheckAllChannelsPermissionsFailed, [this](const records::chat::CheckChannelsPermissionsErrorArgs& args) {
        if (!isLatest(args.checkNumber, m_channelsCheckNumber)) return;
        m_view->setChannelsPermissionsCheckSuccessful(false);
        m_checkingAllChannelsPermissionsInProgress = false;
        settleCheckingPermissions();
      });
}

// Only the answers (and failures) of the latest checkPermissions count. The checks run
// side by side on the pool, so an earlier one (for addresses the user has since ticked
// or unticked) may answer before or after the latest; and the services answer checks
// that other parts of the program asked for, the chat section's among them. Taken, such
// an answer would show criteria met by addresses the user no longer shares, or end the
// check still running. The latest join check's answer shows in the permissions which
// criteria the chosen addresses meet.
void Module::onCheckPermissionsToJoinResponse(const CheckPermissionsToJoinResponseArgs& args) {
  if (!isLatest(args.checkNumber, m_joinCheckNumber)) return;
  const QString communityId = qs(args.communityId);
  updateTokenPermissionModel(communityId, args.checkPermissionsToJoinResponse.permissions);
  setCheckingPermissionToJoin(false);
  m_view->setJoinPermissionsCheckSuccessful(true);
  settleCheckingPermissions();
}

// The latest check's channels answer ends its check first; then each channel's two
// permission tables show which criteria the chosen addresses meet.
void Module::onCheckAllChannelsPermissionsResponse(const records::chat::CheckAllChannelsPermissionsResponseArgs& args) {
  if (!isLatest(args.checkNumber, m_channelsCheckNumber)) return;
  const QString communityId = qs(args.communityId);
  m_checkingAllChannelsPermissionsInProgress = false;
  m_view->setChannelsPermissionsCheckSuccessful(true);
  settleCheckingPermissions();
  for (const auto& [chatId, channel] : args.checkAllChannelsPermissionsResponse.channels) {
    updateTokenPermissionModel(communityId, channel.viewOnlyPermissions.permissions);
    updateTokenPermissionModel(communityId, channel.viewAndPostPermissions.permissions);
  }
}

// Each result goes to its permission's row, when the community has that permission and
// the model holds it; a row whose criteria read the same is left alone.
void Module::updateTokenPermissionModel(
    const QString& communityId, const std::map<std::string, records::communities::CheckPermissionsResult>& permissions) {
  bridge::TokenPermissionsModel& model = m_view->spectatedPermissionModel();
  for (const auto& [permissionId, result] : permissions) {
    const auto community = m_services.community ? m_services.community->getCommunityById(ss(communityId)) : nullptr;
    const std::string& id = permissionId;  // a lambda takes no structured binding in C++20
    const bool known = community && std::any_of(community->tokenPermissions.begin(), community->tokenPermissions.end(),
                                                [&id](const auto& entry) { return entry.first == id; });
    if (!known) {
      kLog.warn("unknown permission", {{"id", permissionId}});
      continue;
    }
    if (model.findIndexById(qs(permissionId)) < 0) {
      kLog.warn("no permission in model", {{"id", permissionId}});
      continue;
    }
    model.applyCriteriaMet(qs(permissionId), result.criteria);
  }
}

// The user's own revealed addresses for the community looked at: their addresses as a
// compact JSON array and the last one marked for airdrops.
void Module::onCommunityMemberRevealedAccountsLoaded(const records::communities::CommunityMemberRevealedAccountsArgs& args) {
  if (m_joinEditData.revealedAccountsCommunityId.isEmpty() ||
      qs(args.communityId) != m_joinEditData.revealedAccountsCommunityId || qs(args.memberPubkey) != userPublicKey())
    return;
  Json addresses = Json::array();
  std::string airdrop;
  for (const auto& account : args.memberRevealedAccounts) {
    addresses.push_back(account.address);
    if (account.isAirdropAddress) airdrop = account.address;
  }
  m_view->setMyRevealedAddressesForCurrentCommunity(qs(addresses.dump()), qs(airdrop));
}

void Module::setCheckingPermissionToJoin(bool inProgress) {
  if (m_checkingPermissionToJoinInProgress == inProgress) return;
  m_checkingPermissionToJoinInProgress = inProgress;
  emit m_view->checkingPermissionToJoinInProgressChanged();
}

void Module::settleCheckingPermissions() {
  if (!m_checkingPermissionToJoinInProgress && !m_checkingAllChannelsPermissionsInProgress)
    m_view->setCheckingPermissionsInProgress(false);
}

std::vector<bridge::TokenPermissionItem> Module::permissionItemsOf(const CommunityDto& community,
                                                                   const std::string* chatId) const {
  std::vector<bridge::TokenPermissionItem> items;
  if (!m_services.community) return items;
  for (const auto& [id, permission] : community.tokenPermissions) {
    if (chatId && std::find(permission.chatIds.begin(), permission.chatIds.end(), *chatId) == permission.chatIds.end())
      continue;
    items.push_back(bridge::buildTokenPermissionItem(
        permission, m_services.community->getCommunityChatsByIds(community, permission.chatIds)));
  }
  return items;
}

void Module::updatePermissionModel(const QString& communityId, const QString& chatId, bool chatOnly) {
  std::vector<bridge::TokenPermissionItem> items;
  if (m_services.community) {
    const std::string chat = ss(chatId);
    items = permissionItemsOf(*m_services.community->getCommunityById(ss(communityId)), chatOnly ? &chat : nullptr);
  }
  m_view->spectatedPermissionModel().setItems(items);
  checkPermissions(communityId, {});
}

void Module::prepareTokenModelForCommunity(const QString& communityId) {
  m_joinEditData.revealedAccountsCommunityId = communityId;
  if (m_services.community) m_services.community->asyncGetRevealedAccountsForMember(ss(communityId), ss(userPublicKey()));
  updatePermissionModel(communityId, {}, false);
}

void Module::prepareTokenModelForCommunityChat(const QString& communityId, const QString& chatId) {
  updatePermissionModel(communityId, chatId, true);
}

void Module::checkPermissions(const QString& communityId, const std::vector<std::string>& addresses) {
  m_joinEditData.permissionCheckCommunityId = communityId;
  m_joinCheckNumber =
      m_services.community ? m_services.community->asyncCheckPermissionsToJoin(ss(communityId), addresses) : 0;
  m_view->setJoinPermissionsCheckSuccessful(false);
  setCheckingPermissionToJoin(true);
  m_channelsCheckNumber =
      m_services.chat ? m_services.chat->asyncCheckAllChannelsPermissions(ss(communityId), addresses) : 0;
  m_view->setChannelsPermissionsCheckSuccessful(false);
  m_checkingAllChannelsPermissionsInProgress = true;
  m_view->setCheckingPermissionsInProgress(true);
}

std::vector<SignParamsDto> Module::generateRequestsForSigning(bool edit, const QString& communityId,
                                                              const std::vector<std::string>& addresses) {
  try {
    const Json response =
        callPrivateRPC(messengerMethodName(edit ? "generateEditCommunityRequestsForSigning"
                                                : "generateJoiningCommunityRequestsForSigning"),
                       Json::array({ss(userPublicKey()), ss(communityId), addresses}))
            .result;
    if (!response.is_array()) return {};
    return mapJsonToSignParams(response.dump());
  } catch (const std::exception& error) {
    kServiceLog.error(edit ? "Error while generating edit community request"
                           : "Error while generating join community request",
                      {{"msg", error.what()}});
    CommunityRequestFailedArgs args;
    args.communityId = ss(communityId);
    args.error = error.what();
    if (m_events) m_events->emitEvent(edit ? records::communities::kCommunityEditSharedAddressesFailed : records::communities::kCommunityMyRequestFailed, args);
    return {};
  }
}

void Module::prepareKeypairsForSigning(const QString& communityId, const QString& ensName, const QString& addresses,
                                       const QString& airdropAddress, bool editMode) {
  std::vector<std::string> chosen;
  try {
    chosen = addressList(addresses);
  } catch (const std::exception& error) {
    communityAccessFailed(communityId, QStringLiteral("error parsing addresses: ") + qs(error.what()));
    return;
  }
  std::vector<shared_models::KeyPairItemPtr> kept;
  try {
    for (auto& item : knownKeypairItems()) {
      std::vector<QString> own;
      for (const auto& account : item->getAccountsModel()->items()) own.push_back(account->getAddress());
      for (const QString& address : own) {
        bool isChosen = false;
        for (const auto& c : chosen) isChosen = isChosen || shared_models::sameAddress(address, qs(c));
        if (!isChosen) item->removeAccountByAddress(address);
      }
      if (!item->getAccountsModel()->items().empty()) kept.push_back(std::move(item));
    }
  } catch (const std::exception& error) {
    kLog.error("communities: reading the keypairs failed", {{"err", error.what()}});
  }
  m_view->setKeypairsSigningModelItems(kept);
  m_joinEditData.communityId = communityId;
  m_joinEditData.action = editMode ? 2 : 1;
  if (!editMode) m_joinEditData.ensName = ensName;
  // A generation that fails is reported as the request's failure, whose handler clears
  // what was prepared.
  const auto requests = generateRequestsForSigning(editMode, communityId, chosen);
  m_joinEditData.signingEntries.clear();
  // Every request the backend made is signed and shared; one whose address no kept
  // keypair holds has no keypair to sign it.
  for (const auto& request : requests) {
    const QString account = qs(request.account);
    AddressSigningEntry entry;
    entry.address = account;
    for (const auto& item : kept) {
      for (const auto& own : item->getAccountsModel()->items())
        if (shared_models::sameAddress(own->getAddress(), account)) {
          entry.keyUid = item->getKeyUid();
          entry.path = own->getPath();
          break;
        }
      if (!entry.keyUid.isEmpty()) break;
    }
    entry.isAirdropAddress = shared_models::sameAddress(account, airdropAddress);
    entry.messageToSign = qs(request.data);
    if (AddressSigningEntry* existing = m_joinEditData.entry(account))
      *existing = entry;
    else
      m_joinEditData.signingEntries.push_back(entry);
  }
}

void Module::signSharedAddressesForKeypair(const QString& keyUid) {
  for (const auto& entry : m_joinEditData.signingEntries) {
    if (entry.keyUid != keyUid || !entry.signature.isEmpty()) continue;
    emit m_view->signingRequested(entry.keyUid, hashMessage(entry.messageToSign), entry.path, entry.address);
    return;
  }
  for (const auto& entry : m_joinEditData.signingEntries)
    if (entry.signature.isEmpty()) return;
  emit m_view->allSharedAddressesSigned();
}

void Module::onSigningResult(const QString& signature, const QString& address) {
  AddressSigningEntry* signedEntry = m_joinEditData.entry(address);
  if (!signedEntry) return;
  if (signature.isEmpty()) {
    kLog.warn("community shared addresses signing returned an empty signature", {{"address", address}});
    return;
  }
  signedEntry->signature = signature;
  const QString keyUid = signedEntry->keyUid;
  for (const auto& entry : m_joinEditData.signingEntries)
    if (entry.keyUid == keyUid && entry.signature.isEmpty()) {
      signSharedAddressesForKeypair(keyUid);
      return;
    }
  if (shared_models::KeyPairModel* model = m_view->keypairsSigningModel()) model->setOwnershipVerifiedForKeypair(keyUid);
  signSharedAddressesForKeypair(keyUid);
}

void Module::joinCommunityOrEditSharedAddresses() {
  const QString communityId = m_joinEditData.communityId;
  for (const auto& entry : m_joinEditData.signingEntries)
    if (entry.signature.isEmpty()) {
      communityAccessFailed(communityId,
                            QStringLiteral("unexpected call to join community function before all addresses are signed"));
      return;
    }
  std::vector<std::string> addresses;
  std::vector<std::string> signatures;
  std::string airdrop;
  for (const auto& entry : m_joinEditData.signingEntries) {
    addresses.push_back(ss(entry.address));
    signatures.push_back(ss(entry.signature));
    if (entry.isAirdropAddress) airdrop = ss(entry.address);
  }
  if (m_joinEditData.action != 1 && m_joinEditData.action != 2) {
    communityAccessFailed(communityId, QStringLiteral("unexpected action"));
    return;
  }
  if (!m_services.community) return;
  if (m_joinEditData.action == 1) {
    m_services.community->asyncRequestToJoinCommunity(ss(communityId), ss(m_joinEditData.ensName), addresses,
                                                      signatures, airdrop);
    m_mainModule.updateRequestToJoinState(communityId, int(RequestToJoinState::InProgress));
  } else {
    m_services.community->asyncEditSharedAddresses(ss(communityId), addresses, signatures, airdrop);
  }
  records::wallet::WalletAddressesArgs shown;
  shown.addresses = addresses;
  if (m_events) m_events->emitEvent(records::wallet::kMarkWalletAddressesAsShownEvent, shown);
}

void Module::cleanJoinEditCommunityData() { m_joinEditData = {}; }

void Module::communityAccessFailed(const QString& communityId, const QString& error) {
  kLog.error("communities: ", {{"err", error}});
  cleanJoinEditCommunityData();
  m_mainModule.updateRequestToJoinState(communityId, int(RequestToJoinState::None));
  emit m_view->communityAccessFailed(communityId, error);
}

QString Module::walletAccountsJson() const {
  Json accounts = Json::array();
  try {
    for (const auto& item : knownKeypairItems())
      for (const auto& account : item->getAccountsModel()->items())
        accounts.push_back(Json{{"address", ss(account->getAddress())}, {"name", ss(account->getName())}, {"keyUid", ss(item->getKeyUid())}});
  } catch (const std::exception& error) {
    kLog.error("communities: reading the keypairs failed", {{"err", error.what()}});
  }
  return qs(accounts.dump());
}

// The user's own pending request goes back to the backend as cancelled, through the
// community service, which announces it; the join bar then offers a request again.
void Module::cancelRequestToJoinCommunity(const QString& communityId) {
  if (!m_services.community) return;
  m_services.community->cancelRequestToJoinCommunity(ss(communityId));
  if (!m_services.community->isMyCommunityRequestPending(communityId))
    m_mainModule.updateRequestToJoinState(communityId, int(RequestToJoinState::None));
  emit m_joinRequestsView->myPendingRequestsChanged();
}

}  // namespace communities
