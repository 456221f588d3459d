#include "services/chat/service.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <bitset>

#include <nlohmann/json.hpp>

#include "core/config/derived_config.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/run_task.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "platform/common/owner_only.h"
#include "core/utils/text_patterns.h"
#include "records/chat/chat_event_args.h"
#include "records/communities/community_task_args.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "services/backend_calls/chat_calls.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace chat {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::chat;

const vlog::Logger kLog{"chat-service"};

// The label of the program's own ENS usernames ("<name>.veltrix.eth").
constexpr const char* kEnsLabel = "veltrix";

template <class T>
void emitShared(EventEmitter& events, std::string_view name, std::shared_ptr<T> args) {
  events.emitEvent(name, *args);
}

ChatArgs chatArgs(const std::string& communityId, const std::string& chatId) {
  ChatArgs args;
  args.communityId = communityId;
  args.chatId = chatId;
  return args;
}

void emitChatArgs(EventEmitter& events, std::string_view name, const std::string& communityId,
                  const std::string& chatId) {
  emitShared(events, name, std::make_shared<ChatArgs>(chatArgs(communityId, chatId)));
}

const char* kindName(const Json& node) { return node.type_name(); }

const Json& arrayMember(const Json& result, const char* key) {
  const Json& member = result.at(key);
  if (!member.is_array()) throw ValueError(std::string(key) + " is not an array but " + kindName(member));
  return member;
}

std::string textMember(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string userPubKey() { return global::getUserProfile()->getPubKey().toStdString(); }

// --- task bodies (pool workers) ---

void asyncGetActiveChatsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetActiveChatsTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response = callPrivateRPC("zephelext_activeChats", Json::array());
    result = Json{{"chats", response.result}, {"error", nullptr}};
  } catch (const std::exception& error) {
    result = Json{{"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

void asyncSendMessageTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncSendMessageTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response = backend_calls::ChatBackend::sendChatMessage(
        arg.chatId, arg.processedMsg, arg.replyTo, arg.contentType, arg.preferredUsername,
        arg.standardLinkPreviews, arg.veltrixLinkPreviews, arg.paymentRequests, arg.communityId, "", "0");
    result = Json{{"response", records::rpc::responseTree(response)}, {"chatId", arg.chatId}, {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"error", error.what()}, {"chatId", arg.chatId}};
  }
  deliverTaskResult(arg, result);
}

// The link previews and payment requests of a send, in their wire forms.
template <class TaskArg>
void setAttachments(TaskArg& arg, const std::vector<std::shared_ptr<records::messages::LinkPreview>>& linkPreviews,
                    const std::vector<records::messages::PaymentRequest>& paymentRequests) {
  const auto split = records::messages::splitLinkPreviews(linkPreviews);
  arg.standardLinkPreviews = records::messages::linkPreviewToJson(split.standardLinkPreviews);
  arg.veltrixLinkPreviews = records::messages::veltrixLinkPreviewToJson(split.veltrixLinkPreviews);
  arg.paymentRequests = records::messages::paymentRequestToJson(paymentRequests);
}

// --- images ---

// The folder of temporary images: the data folder's tmp/, kept to its owner.
std::string temporaryImageFolder() {
  std::string folder;
  try {
    folder = startup::folders().tmpFolder;
  } catch (const std::logic_error&) {
    // Only a program without its start-up state (a test) gets here.
  }
  if (folder.empty()) folder = QDir::tempPath().toStdString() + "/veltrix-images/";
  return folder;
}

bool isImageSubtype(const QString& subtype) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9+-]+$"));
  return pattern.match(subtype).hasMatch();
}

// The image written to a temporary file only its owner can read; "" when it cannot
// be loaded or saved. A payload that is not strict base64 raises.
std::string saveByteImageToFile(const std::string& image) {
  static const QRegularExpression dataUrl(QStringLiteral("^data:image/([^;]+);base64,(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const QString text = QString::fromStdString(image);
  QImage loaded;
  QString format = QStringLiteral("jpg");
  if (const auto match = dataUrl.match(text); match.hasMatch()) {
    format = match.captured(1);
    const auto decoded =
        QByteArray::fromBase64Encoding(match.captured(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw ValueError("invalid base64 image data");
    loaded.loadFromData(*decoded);
  } else {
    loaded.load(text);
  }
  if (loaded.isNull()) {
    kLog.warn("save_byte_image_to_file: failed to load image", {{"path", image.substr(0, 64)}});
    return {};
  }
  const std::string folder = temporaryImageFolder();
  if (!makeOwnerOnlyFolder(folder)) {
    kLog.warn("save_byte_image_to_file: failed to create temporary directory", {{"dir", folder}, {"error", "not created"}});
    return {};
  }
  const std::string path =
      config::joinPath(folder, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "." + format.toStdString());
  // The subtype becomes part of a file name: only plain names are taken.
  if (!isImageSubtype(format)) {
    kLog.warn("save_byte_image_to_file: failed to save image", {{"destPath", path}});
    return {};
  }
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !loaded.save(&file, format.toLatin1().constData())) {
    file.remove();
    kLog.warn("save_byte_image_to_file: failed to save image", {{"destPath", path}});
    return {};
  }
  return path;
}

void removeTemporaryImage(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.exists() || file.remove()) return;
  // A file made read-only in the meantime: make it writable for its owner once more.
  file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
  if (!file.remove() && file.exists())
    kLog.warn("asyncSendImagesTask: failed to remove temporary image", {{"imagePath", path}});
}

void asyncSendImagesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncSendImagesTaskArg>(argText);
  Json result;
  std::vector<std::string> temporary;
  try {
    const Json paths = records::treeFromText(arg.imagePathsJson);
    if (!paths.is_array()) throw ValueError("not a JSON array of texts");
    static const QRegularExpression imageDataUrl = makeImageDataUrlRegex();
    Json messages = Json::array();
    for (const auto& entry : paths) {
      if (!entry.is_string()) throw ValueError("not a JSON array of texts");
      std::string image = entry.get<std::string>();
      if (imageDataUrl.match(QString::fromStdString(image)).hasMatch()) {
        image = saveByteImageToFile(image);
        if (image.empty()) continue;
        temporary.push_back(image);
      }
      Json message = Json::object();
      message["chatId"] = arg.chatId;
      message["contentType"] = 7;
      message["imagePath"] = image;
      message["ensName"] = arg.preferredUsername;
      message["text"] = arg.msg;
      message["responseTo"] = arg.replyTo;
      message["linkPreviews"] = arg.standardLinkPreviews;
      message["veltrixLinkPreviews"] = arg.veltrixLinkPreviews;
      message["paymentRequests"] = arg.paymentRequests;
      messages.push_back(std::move(message));
    }
    const RpcResponse response = backend_calls::ChatBackend::sendChatMessages(messages);
    for (const auto& path : temporary) removeTemporaryImage(path);
    temporary.clear();
    result = Json{{"response", records::rpc::responseTree(response)}, {"chatId", arg.chatId}, {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"error", error.what()}, {"chatId", arg.chatId}};
  }
  for (const auto& path : temporary) removeTemporaryImage(path);
  deliverTaskResult(arg, result);
}

void asyncCheckChannelPermissionsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::communities::AsyncCheckChannelPermissionsTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response = callPrivateRPC(messengerMethodName("checkCommunityChannelPermissions"),
                                                Json::array({Json{{"communityId", arg.communityId}, {"chatId", arg.chatId}}}));
    result = Json{{"response", response.result}, {"communityId", arg.communityId}, {"chatId", arg.chatId}, {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"communityId", arg.communityId}, {"chatId", arg.chatId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

void asyncCheckAllChannelsPermissionsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::communities::AsyncCheckAllChannelsPermissionsTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response =
        callPrivateRPC(messengerMethodName("checkAllCommunityChannelsPermissions"),
                       Json::array({Json{{"communityId", arg.communityId}, {"addresses", arg.addresses}}}));
    const auto checks = records::communities::toCheckAllChannelsPermissionsResponseDto(response.result);
    result = Json{{"response", records::communities::checkAllChannelsPermissionsResponseToJson(checks)},
                  {"communityId", arg.communityId},
                  {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"communityId", arg.communityId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

// --- mentions ---

bool isReplacementWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 128;
}

// Replaces each occurrence of `word` that no word byte touches on either side.
std::string replaceWholeWord(const std::string& text, const std::string& word, const std::string& by) {
  if (word.empty()) return text;
  std::string out;
  std::size_t from = 0;
  std::size_t at = text.find(word);
  while (at != std::string::npos) {
    const bool before = at > 0 && isReplacementWordByte(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool after = end < text.size() && isReplacementWordByte(static_cast<unsigned char>(text[end]));
    if (!before && !after) {
      out.append(text, from, at - from).append(by);
      from = end;
      at = text.find(word, end);
    } else {
      at = text.find(word, at + 1);
    }
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string asciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::vector<std::string> matchesOf(const QRegularExpression& pattern, const QString& text) {
  std::vector<std::string> found;
  auto it = pattern.globalMatch(text);
  while (it.hasNext()) found.push_back(it.next().captured(0).toStdString());
  return found;
}

const QRegularExpression& aliasPattern() {
  static const QRegularExpression pattern(QStringLiteral("@[A-z][a-z]+ [A-z][a-z]* [A-z][a-z]*"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

const QRegularExpression& ensPattern() {
  static const QRegularExpression pattern(
      QStringLiteral("@[\\p{L}\\p{M}\\p{N}\\p{Pc}]+(?i:\\.%1)?(?i:\\.eth)").arg(QString::fromLatin1(kEnsLabel)),
      QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

const QRegularExpression& namePattern() {
  static const QRegularExpression pattern(QStringLiteral("@[\\p{L}\\p{M}\\p{N}\\p{Pc}]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<contacts::Service> contactsService)
    : m_threadpool(std::move(threadpool)),
      m_events(events),
      m_contactService(std::move(contactsService)),
      m_subscriptions(std::move(events)) {
  m_chats.reserve(64);
}

Service::~Service() = default;

void Service::init() {
  m_subscriptions.on<signal_records::MessageSignal>(
      "signal:messages.new", [this](const signal_records::MessageSignal& signal) { onMessagesNew(signal); });
  m_subscriptions.on<signal_records::NotificationReplySentSignal>(
      "signal:notification.reply.sent",
      [this](const signal_records::NotificationReplySentSignal& signal) { onNotificationReplySent(signal); });
  AsyncGetActiveChatsTaskArg arg;
  arg.taskProc = asyncGetActiveChatsTask;
  arg.vptr = taskReceiverHandle(this);
  arg.slot = "onAsyncGetActiveChatsResponse";
  m_threadpool->start(arg);
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

// --- loading ---

void Service::onAsyncGetActiveChatsResponse(const QString& response) {
  BRIDGE_SLOT {
    try {
      const Json result = records::treeFromText(response.toStdString());
      if (auto error = result.find("error"); error != result.end() && !error->is_null()) {
        const std::string text = error->is_string() ? error->get<std::string>() : std::string();
        if (!text.empty()) throw VeltrixError(text);
      }
      auto chats = result.find("chats");
      if (chats == result.end()) throw ValueError("key not found: chats");
      if (!chats->is_null()) storeActiveChats(*chats);
      m_events->emitEvent("activeChatsLoaded", *std::make_shared<Args>());
    } catch (const std::exception& error) {
      kLog.error("error get active chats: ", {{"msg", error.what()}});
      m_events->emitEvent("chatsLoadingFailed", *std::make_shared<Args>());
    }
  };
}

void Service::storeActiveChats(const Json& chats) {
  if (!chats.is_array()) throw ValueError(std::string("chats is not an array but ") + kindName(chats));
  for (const auto& element : chats) {
    ChatDto chat = records::messages::toChatDto(element);
    if (chat.active && chat.chatType != ChatType::Unknown) {
      const std::string id = chat.id;
      if (auto it = m_chats.find(id); it != m_chats.end()) m_unviewed.remove(it->second);
      m_unviewed.add(m_chats.insert_or_assign(id, std::move(chat)).first->second);
    }
  }
}

// --- the table ---

void Service::updateOrAddChat(const ChatDto& chat) {
  if (chat.id.empty()) return;
  std::string keptCategory;
  if (auto it = m_chats.find(chat.id); it != m_chats.end()) {
    keptCategory = it->second.categoryId;
    m_unviewed.remove(it->second);
  }
  ChatDto& stored = m_chats.insert_or_assign(chat.id, chat).first->second;
  stored.categoryId = std::move(keptCategory);
  m_unviewed.add(stored);
  emitChatArgs(*m_events, "chatAddedOrUpdated", chat.communityId, chat.id);
}

const ChatDto& Service::getChatById(const std::string& chatId, bool showWarning) const {
  if (auto it = m_chats.find(chatId); it != m_chats.end()) return it->second;
  if (showWarning) kLog.warn("trying to get chat data for an unexisting chat id", {{"chatId", chatId}});
  return m_emptyChat;
}

std::vector<ChatDto> Service::getAllChats() const {
  std::vector<ChatDto> chats;
  chats.reserve(m_chats.size());
  for (const auto& [id, chat] : m_chats) chats.push_back(chat);
  return chats;
}

std::vector<ChatDto> Service::getActiveOneToOneAndGroupChats() const {
  std::vector<ChatDto> chats;
  for (const auto& [id, chat] : m_chats)
    if (chat.active && (chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat) &&
        chat.communityId.empty())
      chats.push_back(chat);
  return chats;
}

std::vector<ChatDto> Service::getChatsOfChatTypes(const std::vector<ChatType>& types) const {
  std::vector<ChatDto> chats;
  for (const auto& [id, chat] : m_chats)
    if (std::find(types.begin(), types.end(), chat.chatType) != types.end()) chats.push_back(chat);
  return chats;
}

std::pair<std::int64_t, std::int64_t> Service::getSectionUnviewedCounts(const std::string& sectionId,
                                                                        bool sectionMuted) const {
  return m_unviewed.counts(sectionId == userPubKey() ? std::string() : sectionId, sectionMuted);
}

void Service::updateUnviewedCounts(const std::string& chatId, std::int64_t unviewedMessagesCount,
                                   std::int64_t unviewedMentionsCount) {
  ChatDto chat = getChatById(chatId);
  if (chat.id.empty()) return;
  chat.unviewedMessagesCount = unviewedMessagesCount;
  chat.unviewedMentionsCount = unviewedMentionsCount;
  updateOrAddChat(chat);
}

// --- messenger replies ---

void Service::keepNewerMessageState(ChatDto& fromBackend) const {
  // A reply describes the chat as it was when the backend answered, a signal as it
  // was when it was sent; one taken in meanwhile (a peer's answer before the reply to
  // the user's send) may have brought a later state. An older copy keeps the table's
  // last message, its clock and time, and the unread counts.
  auto stored = m_chats.find(fromBackend.id);
  if (stored == m_chats.end()) return;
  const ChatDto& kept = stored->second;
  const bool storedIsNewer = kept.lastClockValue != fromBackend.lastClockValue
                                 ? kept.lastClockValue > fromBackend.lastClockValue
                                 : kept.timestamp > fromBackend.timestamp;
  if (!storedIsNewer) return;
  fromBackend.lastClockValue = kept.lastClockValue;
  fromBackend.timestamp = kept.timestamp;
  fromBackend.lastMessage = kept.lastMessage;
  fromBackend.unviewedMessagesCount = kept.unviewedMessagesCount;
  fromBackend.unviewedMentionsCount = kept.unviewedMentionsCount;
}

Service::ChatsAndMessages Service::parseGroupChatResponse(const RpcResponse& response) {
  ChatsAndMessages parsed;
  const Json& result = response.result;
  if (!result.is_object()) return parsed;
  if (const std::string error = textMember(result, "error"); !error.empty()) {
    kLog.error("Error in parseGroupChatResponse: ", {{"errDesription", error}});
    return parsed;
  }
  if (result.contains("messages"))
    for (const auto& element : arrayMember(result, "messages"))
      parsed.second.push_back(records::messages::toMessageDto(element));
  if (result.contains("chats")) {
    for (const auto& element : arrayMember(result, "chats")) {
      ChatDto chat = records::messages::toChatDto(element);
      keepNewerMessageState(chat);
      updateOrAddChat(chat);
      parsed.first.push_back(std::move(chat));
    }
  }
  return parsed;
}

void Service::processChatsAndMessages(const std::vector<ChatDto>& chats, const std::vector<MessageDto>& messages) {
  if (chats.empty() || messages.empty()) {
    kLog.error("no chats or messages in the parsed response");
    return;
  }
  for (const auto& chat : chats) {
    // A chat without an id can never be stored or opened, so it is never announced
    // as created.
    if (!chat.active || chat.id.empty()) continue;
    const ChatDto& stored = getChatById(chat.id);
    if (stored.id.empty() || !stored.active)
      emitShared(*m_events, "chatCreated", std::make_shared<ChatCreatedArgs>([&] {
                   ChatCreatedArgs args;
                   args.chat = chat;
                   return args;
                 }()));
  }
  std::unordered_map<std::string, const ChatDto*> byId;
  for (const auto& chat : chats) byId[chat.id] = &chat;
  for (const auto& message : messages) {
    auto it = byId.find(message.chatId);
    if (it == byId.end()) continue;
    auto args = std::make_shared<MessageSendingSuccessArgs>();
    args->chat = *it->second;
    args->message = message;
    emitShared(*m_events, "messageSendingSuccess", args);
  }
}

Service::ChatsAndMessages Service::processMessengerResponse(const RpcResponse& response) {
  ChatsAndMessages parsed = parseGroupChatResponse(response);
  processChatsAndMessages(parsed.first, parsed.second);
  return parsed;
}

void Service::processGroupChatResponse(const RpcResponse& response) {
  const Json& result = response.result;
  const std::string error = textMember(result, "error");
  ChatDto chat;
  if (result.is_object() && result.contains("chat")) chat = records::messages::toChatDto(result.at("chat"));
  std::vector<MessageDto> messages;
  if (result.is_object() && result.contains("messages"))
    for (const auto& element : arrayMember(result, "messages"))
      messages.push_back(records::messages::toMessageDto(element));
  if (!error.empty()) {
    kLog.error("Received an error in the ProcessGroupChatResponse: ", {{"errorDescription", error}});
    return;
  }
  keepNewerMessageState(chat);
  updateOrAddChat(chat);
  processChatsAndMessages({chat}, messages);
}

std::optional<ChatDto> Service::processCreatedChatResponse(const RpcResponse& response) {
  const Json& result = response.result;
  if (!result.is_object() || !result.contains("chat")) {
    kLog.error("error: response of creating chat doesn't contain created chats");
    return std::nullopt;
  }
  ChatDto chat = records::messages::toChatDto(result.at("chat"));
  updateOrAddChat(chat);
  return chat;
}

void Service::emitChatUpdate(const RpcResponse& response) {
  auto args = std::make_shared<ChatUpdateArgs>();
  args->chats = parseGroupChatResponse(response).first;
  emitShared(*m_events, "chatUpdate", args);
}

void Service::switchToOrCreateOneToOneChat(const std::string& chatId, const std::string& ensName) {
  auto args = std::make_shared<OneToOneChatArgs>();
  args->chatId = chatId;
  args->ensName = ensName;
  emitShared(*m_events, "switchToOrCreateOneToOneChat", args);
}

void Service::updateChannelMembers(const ChatDto& chat) {
  auto it = m_chats.find(chat.id);
  if (it == m_chats.end()) return;
  ChatDto copy = it->second;
  copy.members = chat.members;
  updateOrAddChat(copy);
  auto args = std::make_shared<ChatMembersChangedArgs>();
  args->chatId = chat.id;
  args->members = chat.members;
  emitShared(*m_events, "chatMembersChanged", args);
}

namespace {

bool sameMembers(const std::vector<ChatMember>& a, const std::vector<ChatMember>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ChatMember& x, const ChatMember& y) {
    return x.id == y.id && x.joined == y.joined && x.role == y.role && x.alias == y.alias &&
           x.colorId == y.colorId && x.compressedKey == y.compressedKey && x.emojiHash == y.emojiHash;
  });
}

}  // namespace

void Service::onMessagesNew(const signal_records::MessageSignal& signal) {
  if (!signal.chats.empty()) {
    auto update = std::make_shared<ChatUpdateArgs>();
    for (const auto& chat : signal.chats) {
      auto stored = m_chats.find(chat.id);
      if (chat.active) {
        ChatDto copy = chat;
        if (chat.chatType == ChatType::CommunityChat && stored != m_chats.end()) {
          records::messages::copyCommunityChannelFields(copy, stored->second);
        } else if (stored != m_chats.end() && !sameMembers(stored->second.members, chat.members)) {
          auto args = std::make_shared<ChatMembersChangedArgs>();
          args->chatId = chat.id;
          args->members = chat.members;
          emitShared(*m_events, "chatMembersChanged", args);
        }
        // A history cleared by this signal starts the chat's message state afresh.
        if (std::none_of(signal.clearedHistories.begin(), signal.clearedHistories.end(),
                         [&](const auto& cleared) { return cleared.chatId == chat.id; }))
          keepNewerMessageState(copy);
        update->chats.push_back(copy);
        updateOrAddChat(copy);
      } else if (stored != m_chats.end() && stored->second.active) {
        emitChatArgs(*m_events, "channelLeft", "", chat.id);
        // The chat was left elsewhere: the table says so too, without a further
        // event, so that later queries do not show it as active.
        if (auto again = m_chats.find(chat.id); again != m_chats.end()) again->second.active = false;
      }
    }
    emitShared(*m_events, "chatUpdate", update);
  }
  for (const auto& cleared : signal.clearedHistories) emitChatArgs(*m_events, "chatHistoryCleared", "", cleared.chatId);
}

void Service::onNotificationReplySent(const signal_records::NotificationReplySentSignal& signal) {
  try {
    const RpcResponse response = records::rpc::readRpcResponse(signal.event.dump());
    if (response.error) throw RpcException(response.error->message);
    const auto [chats, messages] = processMessengerResponse(response);
    if (chats.empty() || messages.empty()) throw VeltrixError("no chat or message returned");
  } catch (const VeltrixError& error) {
    kLog.error("failed to process notification reply response", {{"msg", error.what()}});
  }
}

// --- actions ---

std::optional<ChatDto> Service::createOneToOneChat(const std::string& communityId, const std::string& chatId,
                                                   const std::string& ensName) {
  try {
    return processCreatedChatResponse(backend_calls::ChatBackend::createOneToOneChat(communityId, chatId, ensName));
  } catch (const VeltrixError& error) {
    kLog.error("error creating one to one chat", {{"chatId", chatId}, {"msg", error.what()}});
    return std::nullopt;
  }
}

std::string Service::replaceMentionsWithPubKeys(const std::vector<records::contacts::ContactsDto>& allKnownContacts,
                                                const std::string& message) const {
  const QString text = QString::fromStdString(message);
  const auto aliasMentions = matchesOf(aliasPattern(), text);
  const auto ensMentions = matchesOf(ensPattern(), text);
  const auto nameMentions = matchesOf(namePattern(), text);

  std::string result = replaceWholeWord(message, "@everyone", std::string(records::messages::kEveryoneMentionTag));
  // Each mention stands for the first contact, in list order, whose lower-cased name
  // it is. The names wanted are collected first, and one pass over the contacts
  // finds them all: a text's few mentions never cost a pass each.
  constexpr std::size_t kNone = std::string::npos;
  std::unordered_map<std::string, std::size_t> byPreferred;
  std::unordered_map<std::string, std::size_t> byEns;
  for (const auto& mention : aliasMentions) byPreferred.emplace(asciiLower(mention).substr(1), kNone);
  for (const auto& mention : nameMentions) {
    byPreferred.emplace(asciiLower(mention), kNone);
    byPreferred.emplace(asciiLower(mention).substr(1), kNone);
  }
  for (const auto& mention : ensMentions) byEns.emplace(asciiLower(mention).substr(1), kNone);
  const auto findFirst = [&](std::unordered_map<std::string, std::size_t>& wanted, auto&& nameOf) {
    // A sieve of the wanted names' length and first, middle and last bytes (case
    // folded): most names are passed over before they are lower-cased and hashed.
    constexpr std::size_t kSieveBits = 4096;
    const auto slot = [](const std::string& name) {
      const auto fold = [](char c) {
        return static_cast<std::size_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c));
      };
      const std::size_t n = name.size();
      return (fold(name[0]) * 131 + fold(name[n / 2]) * 31 + fold(name[n - 1]) * 7 + n) % kSieveBits;
    };
    std::bitset<kSieveBits> sieve;
    for (const auto& [name, index] : wanted)
      if (!name.empty()) sieve.set(slot(name));
    std::size_t missing = wanted.size();
    for (std::size_t i = 0; i < allKnownContacts.size() && missing > 0; ++i) {
      std::string name = nameOf(allKnownContacts[i]);
      if (name.empty() || !sieve.test(slot(name))) continue;
      auto it = wanted.find(asciiLower(std::move(name)));
      if (it != wanted.end() && it->second == kNone) {
        it->second = i;
        --missing;
      }
    }
  };
  if (!byPreferred.empty())
    findFirst(byPreferred, [](const records::contacts::ContactsDto& c) { return records::contacts::preferredDisplayName(c); });
  if (!byEns.empty()) findFirst(byEns, [](const records::contacts::ContactsDto& c) { return c.name; });
  const auto replaceBy = [&](const std::string& mention, std::size_t index) {
    if (index != kNone) result = replaceWholeWord(result, mention, "@" + allKnownContacts[index].id);
  };
  for (const auto& mention : aliasMentions) replaceBy(mention, byPreferred.at(asciiLower(mention).substr(1)));
  for (const auto& mention : ensMentions) replaceBy(mention, byEns.at(asciiLower(mention).substr(1)));
  for (const auto& mention : nameMentions)
    replaceBy(mention, std::min(byPreferred.at(asciiLower(mention)), byPreferred.at(asciiLower(mention).substr(1))));
  return result;
}

void Service::sendChatMessage(const std::string& chatId, const std::string& msg, const std::string& replyTo,
                              std::int64_t contentType, const std::string& preferredUsername,
                              const std::vector<std::shared_ptr<records::messages::LinkPreview>>& linkPreviews,
                              const std::vector<records::messages::PaymentRequest>& paymentRequests,
                              const std::string& communityId) {
  try {
    const auto contacts = m_contactService->getContactsByGroup(contacts::ContactsGroup::AllContacts);
    AsyncSendMessageTaskArg arg;
    arg.taskProc = asyncSendMessageTask;
    arg.vptr = taskReceiverHandle(this);
    arg.slot = "onAsyncSendMessageDone";
    arg.chatId = chatId;
    arg.processedMsg = replaceMentionsWithPubKeys(contacts, msg);
    arg.replyTo = replyTo;
    arg.contentType = contentType;
    arg.preferredUsername = preferredUsername;
    arg.communityId = communityId;
    setAttachments(arg, linkPreviews, paymentRequests);
    queueSend(chatId, [this, arg = std::move(arg)] {
      startSend(arg.chatId, arg.taskProc, encodeTaskArg(arg), "Error sending message");
    });
  } catch (const std::exception& error) {
    sendFailed(chatId, error.what(), "Error sending message");
  }
}

void Service::sendImages(const std::string& chatId, const std::string& imagePathsJson, const std::string& msg,
                         const std::string& replyTo, const std::string& preferredUsername,
                         const std::vector<std::shared_ptr<records::messages::LinkPreview>>& linkPreviews,
                         const std::vector<records::messages::PaymentRequest>& paymentRequests) {
  try {
    AsyncSendImagesTaskArg arg;
    arg.taskProc = asyncSendImagesTask;
    arg.vptr = taskReceiverHandle(this);
    arg.slot = "onAsyncSendImagesDone";
    arg.chatId = chatId;
    arg.imagePathsJson = imagePathsJson;
    arg.msg = msg;
    arg.replyTo = replyTo;
    arg.preferredUsername = preferredUsername;
    setAttachments(arg, linkPreviews, paymentRequests);
    queueSend(chatId, [this, arg = std::move(arg)] {
      startSend(arg.chatId, arg.taskProc, encodeTaskArg(arg), "Error sending images");
    });
  } catch (const std::exception& error) {
    sendFailed(chatId, error.what(), "Error sending images");
  }
}

void Service::queueSend(const std::string& chatId, std::function<void()> start) {
  if (m_sendsInFlight.contains(chatId)) {
    m_queuedSends[chatId].push_back(std::move(start));
    return;
  }
  m_sendsInFlight.insert(chatId);
  try {
    start();
  } catch (...) {
    // A send that could not start is no longer in flight.
    sendFinished(chatId);
    throw;
  }
}

void Service::startSend(const std::string& chatId, void (*taskProc)(std::string_view), std::string argText,
                        std::string_view failureLine) {
  if (isRunnableTaskArgText(argText)) {
    m_threadpool->queue(taskProc, std::move(argText));
    return;
  }
  // The task would never run, so no reply would ever come: the send fails here and
  // the chat's next send goes, also when a handler of the failure raises.
  try {
    sendFailed(chatId, "the message cannot be sent: its text is not valid UTF-8", failureLine);
  } catch (...) {
    sendFinished(chatId);
    throw;
  }
  sendFinished(chatId);
}

void Service::sendFinished(const std::string& chatId) {
  m_sendsInFlight.erase(chatId);
  auto queued = m_queuedSends.find(chatId);
  if (queued == m_queuedSends.end()) return;
  std::function<void()> next = std::move(queued->second.front());
  queued->second.pop_front();
  if (queued->second.empty()) m_queuedSends.erase(queued);
  m_sendsInFlight.insert(chatId);
  next();
}

void Service::sendFailed(const std::string& chatId, const std::string& error, std::string_view failureLine) {
  kLog.error(failureLine, {{"msg", error}});
  auto args = std::make_shared<MessageSendingFailureArgs>();
  args->chatId = chatId;
  args->error = error;
  emitShared(*m_events, "messageSendingFailed", args);
}

void Service::onAsyncSendMessageDone(const QString& rpcResponseJson) {
  BRIDGE_SLOT { sendDone(rpcResponseJson, "Error sending message"); };
}

void Service::onAsyncSendImagesDone(const QString& rpcResponseJson) {
  BRIDGE_SLOT { sendDone(rpcResponseJson, "Error sending images"); };
}

void Service::sendDone(const QString& resultText, std::string_view failureLine) {
  Json result;
  try {
    result = records::treeFromText(resultText.toStdString());
  } catch (const std::exception& error) {
    kLog.error(failureLine, {{"msg", error.what()}});
    return;
  }
  const std::string chatId = textMember(result, "chatId");
  // The next send to this chat goes out whatever became of this one.
  sendFinished(chatId);
  try {
    if (const std::string error = textMember(result, "error"); !error.empty()) throw VeltrixError(error);
    auto response = result.find("response");
    if (response == result.end()) throw ValueError("key not found: response");
    const auto [chats, messages] = processMessengerResponse(records::rpc::readRpcResponse(response->dump()));
    if (chats.empty() || messages.empty()) throw VeltrixError("no chat or message returned");
  } catch (const std::exception& error) {
    sendFailed(chatId, error.what(), failureLine);
  }
}

void Service::asyncCheckChannelPermissions(const std::string& communityId, const std::string& chatId) {
  records::communities::AsyncCheckChannelPermissionsTaskArg arg;
  arg.taskProc = asyncCheckChannelPermissionsTask;
  arg.vptr = taskReceiverHandle(this);
  arg.slot = "onAsyncCheckChannelPermissionsDone";
  arg.communityId = communityId;
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

void Service::asyncCheckAllChannelsPermissions(const std::string& communityId,
                                               const std::vector<std::string>& addresses) {
  records::communities::AsyncCheckAllChannelsPermissionsTaskArg arg;
  arg.taskProc = asyncCheckAllChannelsPermissionsTask;
  arg.vptr = taskReceiverHandle(this);
  arg.slot = "onAsyncCheckAllChannelsPermissionsDone";
  arg.communityId = communityId;
  arg.addresses = addresses;
  m_threadpool->start(arg);
}

void Service::onAsyncCheckChannelPermissionsDone(const QString& rpcResponse) {
  BRIDGE_SLOT {
    try {
      const Json result = records::treeFromText(rpcResponse.toStdString());
      if (const std::string error = textMember(result, "error"); !error.empty()) {
        // A backend error object carries its own message; the task's plain texts
        // are no such object and end in the line below.
        const Json decoded = records::treeFromText(error);
        kLog.error("Error checking community channel permissions", {{"msg", textMember(decoded, "message")}});
        return;
      }
      auto args = std::make_shared<CheckChannelPermissionsResponseArgs>();
      args->communityId = textMember(result, "communityId");
      args->chatId = textMember(result, "chatId");
      args->checkChannelPermissionsResponse = records::communities::toCheckChannelPermissionsResponse(result.at("response"));
      emitShared(*m_events, "checkChannelPermissionsResponse", args);
    } catch (const std::exception& error) {
      kLog.error("error checking all channel permissions: ", {{"errMsg", error.what()}});
    }
  };
}

void Service::onAsyncCheckAllChannelsPermissionsDone(const QString& rpcResponse) {
  BRIDGE_SLOT {
    const Json result = records::treeFromText(rpcResponse.toStdString());
    const std::string communityId = textMember(result, "communityId");
    try {
      if (const std::string error = textMember(result, "error"); !error.empty()) throw VeltrixError(error);
      auto args = std::make_shared<CheckAllChannelsPermissionsResponseArgs>();
      args->communityId = communityId;
      args->checkAllChannelsPermissionsResponse =
          records::communities::toCheckAllChannelsPermissionsResponseDto(result.at("response"));
      emitShared(*m_events, "checkAllChannelsPermissionsResponse", args);
    } catch (const std::exception& error) {
      kLog.error("error checking all channels permissions: ", {{"errMsg", error.what()}});
      auto args = std::make_shared<CheckChannelsPermissionsErrorArgs>();
      args->communityId = communityId;
      args->error = error.what();
      emitShared(*m_events, "checkAllChannelsPermissionsFailed", args);
    }
  };
}

void Service::leaveChat(const std::string& chatId) {
  if (m_chats.empty()) return;
  auto it = m_chats.find(chatId);
  if (it == m_chats.end()) {
    kLog.error("trying to leave chat for an unexisting chat id", {{"chatId", chatId}});
    return;
  }
  try {
    const ChatDto chat = it->second;
    if (chat.chatType == ChatType::PrivateGroupChat) emitChatUpdate(backend_calls::ChatBackend::leaveGroupChat(chatId));
    backend_calls::ChatBackend::deactivateChat(chatId, chat.chatType == ChatType::OneToOne);
    // The update of a group left may have changed the table: find the chat again.
    if (const auto left = m_chats.find(chatId); left != m_chats.end()) {
      m_unviewed.remove(left->second);
      m_chats.erase(left);
    }
    emitChatArgs(*m_events, "channelLeft", "", chatId);
  } catch (const std::exception& error) {
    kLog.error("Error deleting channel", {{"chatId", chatId}, {"msg", error.what()}});
  }
}

namespace {

// A reply whose result carries an error text did not do what was asked.
std::string replyError(const RpcResponse& response) { return textMember(response.result, "error"); }

}  // namespace

void Service::addGroupMembers(const std::string& communityId, const std::string& chatId,
                              const std::vector<std::string>& members) {
  try {
    const RpcResponse response = callPrivateRPC("chat_addMembers", Json::array({communityId, chatId, members}));
    if (const std::string error = replyError(response); !error.empty()) throw VeltrixError(error);
    auto args = std::make_shared<ChatMembersAddedArgs>();
    args->chatId = chatId;
    args->ids = members;
    emitShared(*m_events, "chatMemberAdded", args);
    processGroupChatResponse(response);
  } catch (const std::exception& error) {
    kLog.error("error while adding group members: ", {{"msg", error.what()}});
  }
}

void Service::removeMemberFromGroupChat(const std::string& communityId, const std::string& chatId,
                                        const std::string& member) {
  try {
    const RpcResponse response = callPrivateRPC("chat_removeMember", Json::array({communityId, chatId, member}));
    if (const std::string error = replyError(response); !error.empty()) throw VeltrixError(error);
    auto args = std::make_shared<ChatMemberRemovedArgs>();
    args->chatId = chatId;
    args->id = member;
    emitShared(*m_events, "chatMemberRemoved", args);
    processGroupChatResponse(response);
  } catch (const std::exception& error) {
    kLog.error("error while removing member from group: ", {{"msg", error.what()}});
  }
}

void Service::removeMembersFromGroupChat(const std::string& communityId, const std::string& chatId,
                                         const std::vector<std::string>& members) {
  for (const auto& member : members) removeMemberFromGroupChat(communityId, chatId, member);
}

void Service::muteChat(const std::string& chatId, std::int64_t mutedType) {
  if (chatId.empty()) {
    kLog.error("error trying to mute chat with an empty id");
    return;
  }
  try {
    callPrivateRPC(messengerMethodName("muteChatV2"), Json::array({Json{{"chatId", chatId}, {"mutedType", mutedType}}}));
    auto it = m_chats.find(chatId);
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    ChatDto copy = it->second;
    copy.muted = true;
    updateOrAddChat(copy);
    emitChatArgs(*m_events, "chatMuted", "", chatId);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

void Service::unmuteChat(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("error trying to unmute chat with an empty id");
    return;
  }
  try {
    callPrivateRPC(messengerMethodName("unmuteChat"), Json::array({chatId}));
    auto it = m_chats.find(chatId);
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    ChatDto copy = it->second;
    copy.muted = false;
    updateOrAddChat(copy);
    emitChatArgs(*m_events, "chatUnmuted", "", chatId);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

void Service::clearChatHistory(const std::string& chatId) {
  try {
    callPrivateRPC(messengerMethodName("clearHistory"), Json::array({Json{{"id", chatId}}}));
    // The cleared messages are neither unread nor the chat's last message any more, as
    // the backend has them: the badges read these counters.
    if (auto it = m_chats.find(chatId); it != m_chats.end()) {
      ChatDto copy = it->second;
      copy.unviewedMessagesCount = 0;
      copy.unviewedMentionsCount = 0;
      copy.lastMessage = {};
      updateOrAddChat(copy);
    }
    emitChatArgs(*m_events, "chatHistoryCleared", "", chatId);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

}  // namespace chat
