// The chat service's sends: one-to-one chats, mentions turned into keys, texts and images
// queued per chat, and the channel permission checks.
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
#include "core/utils/ascii_case.h"
#include "platform/common/owner_only.h"
#include "core/utils/text_patterns.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_task_args.h"
#include "records/messages/tree_values.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "services/backend_calls/chat_calls.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/chat/service_helpers.h"

namespace chat {

using namespace service_detail;

namespace {

// Runs on the thread pool and turns both outcomes into one JSON result. Each carries the chatId,
// because sendDone needs it to free the chat's queue, also after a failed send. An empty "error"
// text is what marks success there.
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
  // The two kinds of preview travel as separate JSON members, so the mixed list is split before
  // the task argument is filled.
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
  // An empty folder setting ends here as well as a missing start-up state. The trailing slash
  // keeps the images in a folder of their own under the system's temporary one.
  if (folder.empty()) folder = QDir::tempPath().toStdString() + "/veltrix-images/";
  return folder;
}

// Letters, digits, "+" and "-" pass, so "png" and "svg+xml" are taken while "../x" is refused:
// neither a dot nor a slash can reach the file name.
bool isImageSubtype(const QString& subtype) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9+-]+$"));
  return pattern.match(subtype).hasMatch();
}

// The warnings of the image files go out without a topic.
const vlog::Logger kImageFileLog{""};

// The image written to a temporary file only its owner can read; "" when it cannot
// be loaded or saved. A payload that is not strict base64 raises.
std::string saveByteImageToFile(const std::string& image) {
  // The first group is the subtype, the second the payload. The dot also matches line breaks, so a
  // payload with a break in it still counts as a data URL and meets the strict decoder instead of
  // being taken for a path.
  static const QRegularExpression dataUrl(QStringLiteral("^data:image/([^;]+);base64,(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const QString text = QString::fromStdString(image);
  QImage loaded;
  // This format serves text that is no data URL, which is loaded as a file path below; a data URL
  // replaces it with its own subtype.
  QString format = QStringLiteral("jpg");
  if (const auto match = dataUrl.match(text); match.hasMatch()) {
    format = match.captured(1);
    const auto decoded =
        QByteArray::fromBase64Encoding(match.captured(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Raising differs from returning "": asyncSendImagesTask skips an image that comes back as "",
    // while an exception ends the whole batch before anything is sent.
    if (!decoded) throw ValueError("invalid base64 image data");
    loaded.loadFromData(*decoded);
  } else {
    loaded.load(text);
  }
  if (loaded.isNull()) {
    // The text may be a whole data URL, so the log gets no more than its first 64 bytes.
    kImageFileLog.warn("save_byte_image_to_file: failed to load image", {{"path", image.substr(0, 64)}});
    return {};
  }
  const std::string folder = temporaryImageFolder();
  if (!makeOwnerOnlyFolder(folder)) {
    kImageFileLog.warn("save_byte_image_to_file: failed to create temporary directory", {{"dir", folder}, {"error", "not created"}});
    return {};
  }
  // A fresh UUID keeps images of parallel sends apart: a "data:image/png;base64,..." text becomes
  // a UUID followed by ".png" in the folder.
  const std::string path =
      config::joinPath(folder, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "." + format.toStdString());
  // The subtype becomes part of a file name: only plain names are taken.
  if (!isImageSubtype(format)) {
    kImageFileLog.warn("save_byte_image_to_file: failed to save image", {{"destPath", path}});
    return {};
  }
  QFile file(QString::fromStdString(path));
  // The order matters: NewOnly refuses a name that exists, and the permissions are narrowed before
  // the first image byte is written, so the picture is at no time readable under wider ones. The
  // save fails for a subtype Qt has no writer for.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !loaded.save(&file, format.toLatin1().constData())) {
    // A save that broke off can leave a partial file, which is taken away before "" is returned.
    file.remove();
    kImageFileLog.warn("save_byte_image_to_file: failed to save image", {{"destPath", path}});
    return {};
  }
  return path;
}

// A file that is already gone counts as removed. Failure is logged and not raised, so that
// cleaning up cannot change the outcome of a send.
void removeTemporaryImage(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.exists() || file.remove()) return;
  // A file made read-only in the meantime: make it writable for its owner once more.
  file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
  // The second look at exists() keeps the warning for a file that is really still there, not one
  // that vanished between the two attempts.
  if (!file.remove() && file.exists())
    kLog.warn("asyncSendImagesTask: failed to remove temporary image", {{"imagePath", path}});
}

// Sends a list of images as one batch. Entries that are image data URLs are first written to
// temporary files, since a message names its image by path; other texts go on as paths unchanged.
void asyncSendImagesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncSendImagesTaskArg>(argText);
  Json result;
  // Holds just the files written by this task, so an image the user chose by path is not deleted.
  // It lives outside the try block so that the cleanup after a failure can still reach it.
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
        // An image that cannot be loaded or saved is left out and the others still go: of three
        // entries with an unreadable second one, two messages are sent.
        if (image.empty()) continue;
        temporary.push_back(image);
      }
      Json message = Json::object();
      // Each image becomes a message of its own, and the text, reply target, previews and payment
      // requests are repeated in each of them.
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
    // The backend was given paths and not bytes, so the files have to stay until the call has
    // returned.
    for (const auto& path : temporary) removeTemporaryImage(path);
    // Emptied so that the loop after the try block does not go over the same files again.
    temporary.clear();
    result = Json{{"response", records::rpc::responseTree(response)}, {"chatId", arg.chatId}, {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"error", error.what()}, {"chatId", arg.chatId}};
  }
  // After an exception the list still names what was written before it: if the third entry has bad
  // base64, the files of the first two are removed here.
  for (const auto& path : temporary) removeTemporaryImage(path);
  deliverTaskResult(arg, result);
}

void asyncCheckChannelPermissionsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::communities::AsyncCheckChannelPermissionsTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response = callPrivateRPC(messengerMethodName("checkCommunityChannelPermissions"),
                                                Json::array({Json{{"communityId", arg.communityId}, {"chatId", arg.chatId}}}));
    // The backend's result is passed on undecoded; onAsyncCheckChannelPermissionsDone turns it
    // into its typed form.
    result = Json{{"response", response.result}, {"communityId", arg.communityId}, {"chatId", arg.chatId}, {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"communityId", arg.communityId}, {"chatId", arg.chatId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

// Both outcomes repeat the checkNumber, which lets the receiver tell the replies of overlapping
// checks of one community apart.
void asyncCheckAllChannelsPermissionsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::communities::AsyncCheckAllChannelsPermissionsTaskArg>(argText);
  Json result;
  try {
    const RpcResponse response =
        callPrivateRPC(messengerMethodName("checkAllCommunityChannelsPermissions"),
                       Json::array({Json{{"communityId", arg.communityId}, {"addresses", arg.addresses}}}));
    // Decoding the reply here, inside the try block, turns a malformed one into an ordinary error
    // result with its community and number.
    const auto checks = records::communities::toCheckAllChannelsPermissionsResponseDto(response.result);
    result = Json{{"response", records::communities::checkAllChannelsPermissionsResponseToJson(checks)},
                  {"communityId", arg.communityId},
                  {"checkNumber", arg.checkNumber},
                  {"error", ""}};
  } catch (const std::exception& error) {
    result = Json{{"communityId", arg.communityId}, {"checkNumber", arg.checkNumber}, {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

// --- mentions ---

bool isReplacementWordByte(unsigned char c) {
  // In UTF-8 every byte of a non-ASCII character is 128 or more, so such characters count as part
  // of a word: "@bob" is not replaced inside "@bobé".
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 128;
}

// Replaces each occurrence of `word` that no word byte touches on either side.
std::string replaceWholeWord(const std::string& text, const std::string& word, const std::string& by) {
  // An empty word is found at every position without moving on, so the loop below would not end.
  if (word.empty()) return text;
  std::string out;
  std::size_t from = 0;
  std::size_t at = text.find(word);
  while (at != std::string::npos) {
    const bool before = at > 0 && isReplacementWordByte(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool after = end < text.size() && isReplacementWordByte(static_cast<unsigned char>(text[end]));
    if (!before && !after) {
      // Copies the untouched stretch, then the replacement. With "@bob" replaced by "@0x1", "hi
      // @bob, @bobby" becomes "hi @0x1, @bobby": the first match is followed by a comma, the
      // second by the word byte "b".
      out.append(text, from, at - from).append(by);
      from = end;
      at = text.find(word, end);
    } else {
      // A rejected match advances by a single byte, so an occurrence that overlaps it is still
      // found. Nothing is copied yet, since `from` stays where it was.
      at = text.find(word, at + 1);
    }
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Matches come in text order and repeats are kept. A repeated mention does no harm, because its
// first replacement already covers all whole-word occurrences.
std::vector<std::string> matchesOf(const QRegularExpression& pattern, const QString& text) {
  std::vector<std::string> found;
  auto it = pattern.globalMatch(text);
  while (it.hasNext()) found.push_back(it.next().captured(0).toStdString());
  return found;
}

// An alias is "@" and three words with single spaces between them, such as "@Brave Red Fox". The
// second and third word may be one letter long.
const QRegularExpression& aliasPattern() {
  static const QRegularExpression pattern(QStringLiteral("@[A-z][a-z]+ [A-z][a-z]* [A-z][a-z]*"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// The ".eth" ending is required and the label before it optional; both match in any letter case.
// "@ann.eth" matches, while a bare "@ann" is left to namePattern.
const QRegularExpression& ensPattern() {
  static const QRegularExpression pattern(
      QStringLiteral("@[\\p{L}\\p{M}\\p{N}\\p{Pc}]+(?i:\\.%1)?(?i:\\.eth)").arg(QString::fromLatin1(kEnsLabel)),
      QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

// A dot or space ends the name, so this pattern also finds "@ann" within "@ann.eth" and "@Brave"
// within "@Brave Red Fox". The order of replacement in replaceMentionsWithPubKeys depends on that.
const QRegularExpression& namePattern() {
  static const QRegularExpression pattern(QStringLiteral("@[\\p{L}\\p{M}\\p{N}\\p{Pc}]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

}  // namespace

// --- actions ---

std::optional<ChatDto> Service::createOneToOneChat(const std::string& communityId, const std::string& chatId,
                                                   const std::string& ensName) {
  // Backend and processing failures of type VeltrixError end as an empty result; an exception of
  // an unrelated type reaches the caller.
  try {
    // A chat held already is opened again in the backend and stays as held: the reply is
    // not read, and the chat is not announced as new.
    if (const auto held = m_chats.find(chatId); held != m_chats.end()) {
      backend_calls::ChatBackend::createOneToOneChat(communityId, chatId, ensName);
      return held->second;
    }
    std::optional<ChatDto> created =
        processCreatedChatResponse(backend_calls::ChatBackend::createOneToOneChat(communityId, chatId, ensName));
    // The reply may yield no chat. The creation event then stays out and the caller gets the empty
    // result.
    if (created) {
      records::chat::ChatCreatedArgs args;
      args.chat = *created;
      m_events->emitEvent(records::chat::kChatCreated, args);
    }
    return created;
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
    return std::nullopt;
  }
}

std::string Service::replaceMentionsWithPubKeys(const std::vector<records::contacts::ContactsDto>& allKnownContacts,
                                                const std::string& message) const {
  const QString text = QString::fromStdString(message);
  // Mentions are collected from the message as typed, while the replacements work on `result`. A
  // key put in for one mention is therefore not read as a new mention.
  const auto aliasMentions = matchesOf(aliasPattern(), text);
  const auto ensMentions = matchesOf(ensPattern(), text);
  const auto nameMentions = matchesOf(namePattern(), text);

  // This match is case-sensitive: "@Everyone" is not turned into the tag and goes through the
  // contact lookup like any other name.
  std::string result = replaceWholeWord(message, "@everyone", std::string(records::messages::kEveryoneMentionTag));
  // Each mention stands for the first contact, in list order, whose lower-cased name
  // it is. The names wanted are collected first, and one pass over the contacts
  // finds them all: a text's few mentions never cost a pass each.
  constexpr std::size_t kNone = std::string::npos;
  // These maps lead from a wanted lower-cased name to the index of its contact. kNone means not
  // found and is also the largest index value, which the std::min at the end relies on.
  std::unordered_map<std::string, std::size_t> byPreferred;
  std::unordered_map<std::string, std::size_t> byEns;
  for (const auto& mention : aliasMentions) byPreferred.emplace(asciiLower(mention).substr(1), kNone);
  for (const auto& mention : nameMentions) {
    // A display name may itself begin with "@", so the mention is looked up both with and without
    // the sign.
    byPreferred.emplace(asciiLower(mention), kNone);
    byPreferred.emplace(asciiLower(mention).substr(1), kNone);
  }
  for (const auto& mention : ensMentions) byEns.emplace(asciiLower(mention).substr(1), kNone);
  // Fills in the index for each wanted name in one pass over the contacts. The keys must already
  // be lower-cased, since contact names are lower-cased before the lookup.
  const auto findFirst = [&](std::unordered_map<std::string, std::size_t>& wanted, auto&& nameOf) {
    // A sieve of the wanted names' length and first, middle and last bytes (case
    // folded): most names are passed over before they are lower-cased and hashed.
    constexpr std::size_t kSieveBits = 4096;
    // Needs a name that is not empty, which both callers check first. "Bob" and "bob" share a
    // slot: (98 * 131 + 111 * 31 + 98 * 7 + 3) % 4096 = 584.
    const auto slot = [](const std::string& name) {
      const auto fold = [](char c) {
        return static_cast<std::size_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c));
      };
      const std::size_t n = name.size();
      return (fold(name[0]) * 131 + fold(name[n / 2]) * 31 + fold(name[n - 1]) * 7 + n) % kSieveBits;
    };
    // A clear bit proves that a name is not wanted. A set bit may be a collision, so the map
    // lookup below still decides.
    std::bitset<kSieveBits> sieve;
    for (const auto& [name, index] : wanted)
      if (!name.empty()) sieve.set(slot(name));
    // Map keys are unique, so this counts distinct names, and the pass stops early once each has
    // its contact.
    std::size_t missing = wanted.size();
    for (std::size_t i = 0; i < allKnownContacts.size() && missing > 0; ++i) {
      std::string name = nameOf(allKnownContacts[i]);
      if (name.empty() || !sieve.test(slot(name))) continue;
      auto it = wanted.find(asciiLower(std::move(name)));
      // A later contact with the same name finds the index taken, which keeps the first one in
      // list order.
      if (it != wanted.end() && it->second == kNone) {
        it->second = i;
        --missing;
      }
    }
  };
  if (!byPreferred.empty())
    findFirst(byPreferred, [](const records::contacts::ContactsDto& c) { return records::contacts::preferredDisplayName(c); });
  if (!byEns.empty()) findFirst(byEns, [](const records::contacts::ContactsDto& c) { return c.name; });
  // A mention that matches no contact stays in the text as it was typed.
  const auto replaceBy = [&](const std::string& mention, std::size_t index) {
    if (index != kNone) result = replaceWholeWord(result, mention, "@" + allKnownContacts[index].id);
  };
  // Longer forms go first. If plain names were replaced before them, "@ann" would be swapped
  // inside "@ann.eth", as a dot is no word byte, and the full mention would no longer be found.
  for (const auto& mention : aliasMentions) replaceBy(mention, byPreferred.at(asciiLower(mention).substr(1)));
  for (const auto& mention : ensMentions) replaceBy(mention, byEns.at(asciiLower(mention).substr(1)));
  // The earlier contact of the two lookups wins: indexes 7 and 3 give 3. A lookup that found
  // nothing holds the largest value and loses to one that did.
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
    // The last argument names the slot that receives the result, so it has to stay equal to the
    // method's name.
    auto arg = taskArgFor<AsyncSendMessageTaskArg>(this, asyncSendMessageTask, "onAsyncSendMessageDone");
    arg.chatId = chatId;
    // Mentions are resolved when the user sends, not when the queue reaches the message, so
    // contact changes in between do not alter a waiting text.
    arg.processedMsg = replaceMentionsWithPubKeys(contacts, msg);
    arg.replyTo = replyTo;
    arg.contentType = contentType;
    arg.preferredUsername = preferredUsername;
    arg.communityId = communityId;
    setAttachments(arg, linkPreviews, paymentRequests);
    // The closure owns the filled argument, because the send may start long after this call has
    // returned.
    queueSend(chatId, [this, arg = std::move(arg)] {
      startSend(arg.chatId, arg.taskProc, encodeTaskArg(arg), "Error sending message");
    });
  } catch (const std::exception& error) {
    // An exception while preparing or starting the send becomes a failure event, so the caller
    // learns of it there and not by a throw.
    sendFailed(chatId, error.what(), "Error sending message");
  }
}

void Service::sendImages(const std::string& chatId, const std::string& imagePathsJson, const std::string& msg,
                         const std::string& replyTo, const std::string& preferredUsername,
                         const std::vector<std::shared_ptr<records::messages::LinkPreview>>& linkPreviews,
                         const std::vector<records::messages::PaymentRequest>& paymentRequests) {
  try {
    auto arg = taskArgFor<AsyncSendImagesTaskArg>(this, asyncSendImagesTask, "onAsyncSendImagesDone");
    arg.chatId = chatId;
    // The list stays unparsed text here. A malformed one is noticed by the task and comes back as
    // its error result.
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

// Lets one send per chat run at a time, which keeps its messages in order. With A, B and C sent
// quickly, A starts and the others wait; A's reply starts B, and B's reply starts C. Different
// chats do not hold each other up.
void Service::queueSend(const std::string& chatId, std::function<void()> start) {
  if (m_sendsInFlight.contains(chatId)) {
    m_queuedSends[chatId].push_back(std::move(start));
    return;
  }
  // The mark is set before start(), because a start that fails at once calls sendFinished, which
  // has to find it and clear it.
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
    // The chat remains in flight from here until sendDone handles the task's reply.
    m_threadpool->queue(taskProc, std::move(argText));
    return;
  }
  // The task would never run, so no reply would ever come: the send fails here and
  // the chat's next send goes, also when a handler of the failure raises.
  try {
    // The failure is announced before sendFinished, so listeners hear of this send before the next
    // one starts.
    sendFailed(chatId, "the message cannot be sent: its text is not valid UTF-8", failureLine);
  } catch (...) {
    sendFinished(chatId);
    throw;
  }
  sendFinished(chatId);
}

// Frees the chat and starts its next waiting send, if there is one. An entry in m_queuedSends is
// never left empty, which is why front() needs no check.
void Service::sendFinished(const std::string& chatId) {
  m_sendsInFlight.erase(chatId);
  auto queued = m_queuedSends.find(chatId);
  if (queued == m_queuedSends.end()) return;
  // Moved out first, as the closure must outlive the queue entry that may be erased below.
  std::function<void()> next = std::move(queued->second.front());
  queued->second.pop_front();
  if (queued->second.empty()) m_queuedSends.erase(queued);
  m_sendsInFlight.insert(chatId);
  // Comes last because it can lead back into this method when the send fails at once; both
  // containers are already up to date by then.
  next();
}

// Logs and announces the failure but leaves the chat's in-flight mark alone; freeing the chat is
// up to the callers.
void Service::sendFailed(const std::string& chatId, const std::string& error, std::string_view failureLine) {
  kLog.error(failureLine, {{"msg", error}});
  auto args = std::make_shared<MessageSendingFailureArgs>();
  args->chatId = chatId;
  args->error = error;
  emitShared(*m_events, records::chat::kMessageSendingFailed, args);
}

// Reached through the slot name given in sendChatMessage.
void Service::onAsyncSendMessageDone(const QString& rpcResponseJson) {
  BRIDGE_SLOT { sendDone(rpcResponseJson, "Error sending message"); };
}

void Service::onAsyncSendImagesDone(const QString& rpcResponseJson) {
  BRIDGE_SLOT { sendDone(rpcResponseJson, "Error sending images"); };
}

// Shared end of text and image sends: frees the chat first, then checks the result and takes the
// returned chats and messages into the service.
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
    // A reply without an error still counts as failed when it brings back no chat or no message.
    if (chats.empty() || messages.empty()) throw VeltrixError("no chat or message returned");
  } catch (const std::exception& error) {
    sendFailed(chatId, error.what(), failureLine);
  }
}

void Service::asyncCheckChannelPermissions(const std::string& communityId, const std::string& chatId) {
  auto arg = taskArgFor<records::communities::AsyncCheckChannelPermissionsTaskArg>(this, asyncCheckChannelPermissionsTask, "onAsyncCheckChannelPermissionsDone");
  arg.communityId = communityId;
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

// Returns the number that the later success or failure event will carry, so a caller can ignore
// the answer to an older check.
std::int64_t Service::asyncCheckAllChannelsPermissions(const std::string& communityId,
                                                       const std::vector<std::string>& addresses) {
  auto arg = taskArgFor<records::communities::AsyncCheckAllChannelsPermissionsTaskArg>(this, asyncCheckAllChannelsPermissionsTask, "onAsyncCheckAllChannelsPermissionsDone");
  arg.communityId = communityId;
  arg.addresses = addresses;
  arg.checkNumber = ++m_lastChannelsCheckNumber;
  m_threadpool->start(arg);
  return arg.checkNumber;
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
        // A failed check of one channel ends in the log, with no event; the check of all channels
        // below announces its failures too.
        return;
      }
      auto args = std::make_shared<CheckChannelPermissionsResponseArgs>();
      args->communityId = textMember(result, "communityId");
      args->chatId = textMember(result, "chatId");
      args->checkChannelPermissionsResponse = records::communities::toCheckChannelPermissionsResponse(result.at("response"));
      emitShared(*m_events, records::chat::kCheckChannelPermissionsResponse, args);
    } catch (const std::exception& error) {
      kLog.error("error checking all channel permissions: ", {{"errMsg", error.what()}});
    }
  };
}

void Service::onAsyncCheckAllChannelsPermissionsDone(const QString& rpcResponse) {
  BRIDGE_SLOT {
    const Json result = records::treeFromText(rpcResponse.toStdString());
    const std::string communityId = textMember(result, "communityId");
    const std::int64_t checkNumber = records::tree::integerOf(result, "checkNumber");
    try {
      // Thrown so that a task error and an undecodable response share the failure path below.
      if (const std::string error = textMember(result, "error"); !error.empty()) throw VeltrixError(error);
      auto args = std::make_shared<CheckAllChannelsPermissionsResponseArgs>();
      args->communityId = communityId;
      args->checkAllChannelsPermissionsResponse =
          records::communities::toCheckAllChannelsPermissionsResponseDto(result.at("response"));
      args->checkNumber = checkNumber;
      emitShared(*m_events, records::chat::kCheckAllChannelsPermissionsResponse, args);
    } catch (const std::exception& error) {
      kLog.error("error checking all channels permissions: ", {{"errMsg", error.what()}});
      // The failure event repeats the community and the check number, so whoever waits for that
      // check can stop waiting.
      auto args = std::make_shared<CheckChannelsPermissionsErrorArgs>();
      args->communityId = communityId;
      args->error = error.what();
      args->checkNumber = checkNumber;
      emitShared(*m_events, records::chat::kCheckAllChannelsPermissionsFailed, args);
    }
  };
}

}  // namespace chat
