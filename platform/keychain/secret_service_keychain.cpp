/*
 * Keeps, finds and deletes secrets through blocking D-Bus requests sent by call(), which turns a
 * missing connection, a timeout or an error reply into nullopt. read, holds and remove first look
 * up the profile's items with search, while store and read also open a session whose path travels
 * with the secret. No prompt is ever started here, so an operation that the service answers with a
 * prompt path counts as failed.
 */
#include "platform/keychain/secret_service_keychain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLoggingCategory>


#include "platform/keychain/secret_service_types.h"

namespace keychain {
namespace {
Q_LOGGING_CATEGORY(kKeychainLog, "veltrix.keychain")

// A call that does not come back in this time is taken as a keychain that is not there.
constexpr int kCallTimeoutMs = 5000;
// The service answers with this path where no prompt is needed; ReadAlias gives the same path for
// an alias that has no collection.
const QString kNoPrompt = QStringLiteral("/");

// store writes these attributes and search matches on them, so changing a name or value here makes
// items kept earlier impossible to find.
BusAttributes attributesOf(const std::string& keyUid) {
  return {{kApplicationAttribute, kApplicationName}, {kKeyUidAttribute, QString::fromStdString(keyUid)}};
}

QList<QDBusObjectPath> pathsOf(const QVariant& value) { return qdbus_cast<QList<QDBusObjectPath>>(value); }

bool needsPrompt(const QVariant& value) {
  return qdbus_cast<QDBusObjectPath>(value).path() != kNoPrompt;
}
}  // namespace

// The two lists of a SearchItems reply, in its order: items that can be read at once, and items
// that need Unlock first.
struct SecretServiceKeychain::Found {
  QList<QDBusObjectPath> unlocked;
  QList<QDBusObjectPath> locked;
};

SecretServiceKeychain::SecretServiceKeychain() : m_bus(QStringLiteral("veltrix-keychain")) { registerBusTypes(); }

SecretServiceKeychain::~SecretServiceKeychain() = default;

QDBusConnection SecretServiceKeychain::bus() { return m_bus.connection(); }

std::optional<QDBusMessage> SecretServiceKeychain::call(const QString& path, const QString& interface,
                                                        const QString& method, const QList<QVariant>& arguments) {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) return std::nullopt;
  QDBusMessage message = QDBusMessage::createMethodCall(kSecretsService, path, interface, method);
  message.setArguments(arguments);
  // Holds up the calling thread for up to kCallTimeoutMs. A timeout comes back as an error
  // message, so the type check below covers it too.
  QDBusMessage reply = connection.call(message, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    // The error's name and text come from the keychain and never carry the secret.
    qCWarning(kKeychainLog) << "keychain call failed" << method << reply.errorName();
    return std::nullopt;
  }
  return reply;
}

bool SecretServiceKeychain::available() {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) return false;
  QDBusConnectionInterface* names = connection.interface();
  if (!names) return false;
  if (names->isServiceRegistered(kSecretsService)) return true;
  // A keychain the bus starts on demand is not running before its first call.
  const QDBusReply<QStringList> activatable = names->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kSecretsService);
}

std::optional<QDBusObjectPath> SecretServiceKeychain::openSession() {
  // The reply carries the algorithm's output first and the session path second, hence index 1
  // below.
  const auto reply = call(kSecretsPath, kServiceInterface, QStringLiteral("OpenSession"),
                          {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
  if (!reply || reply->arguments().size() < 2) return std::nullopt;
  return qdbus_cast<QDBusObjectPath>(reply->arguments().at(1));
}

// Nullopt means that the search itself failed. A search without a match gives two empty lists
// instead, which lets remove answer true and holds answer false.
auto SecretServiceKeychain::search(const std::string& keyUid) -> std::optional<Found> {
  const auto reply = call(kSecretsPath, kServiceInterface, QStringLiteral("SearchItems"),
                          {QVariant::fromValue(attributesOf(keyUid))});
  if (!reply || reply->arguments().size() < 2) return std::nullopt;
  return Found{pathsOf(reply->arguments().at(0)), pathsOf(reply->arguments().at(1))};
}

bool SecretServiceKeychain::store(const std::string& keyUid, const std::string& secret) {
  if (keyUid.empty()) return false;
  const auto session = openSession();
  if (!session) return false;
  const auto alias = call(kSecretsPath, kServiceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
  if (!alias || alias->arguments().isEmpty()) return false;
  const QString collection = qdbus_cast<QDBusObjectPath>(alias->arguments().at(0)).path();
  if (collection.isEmpty() || collection == kNoPrompt) {
    qCWarning(kKeychainLog) << "the keychain has no default collection";
    return false;
  }
  const QVariantMap properties{
      {kLabelProperty, QStringLiteral("Veltrix login")},
      {kAttributesProperty, QVariant::fromValue(attributesOf(keyUid))},
  };
  BusSecret value{*session, QByteArray(), QByteArray(secret.data(), qsizetype(secret.size())),
                  QStringLiteral("text/plain")};
  // The last argument asks the service to replace an item with the same attributes, so storing
  // again for a profile does not pile up items.
  const auto reply = call(collection, kCollectionInterface, QStringLiteral("CreateItem"),
                          {properties, QVariant::fromValue(value), true});
  // Comes before the reply is examined, so that the early returns below cannot skip it.
  value.wipe();
  if (!reply || reply->arguments().size() < 2) return false;
  // CreateItem replies with the item and a prompt path; any path but "/" means the item still
  // waits for the user.
  if (needsPrompt(reply->arguments().at(1))) {
    qCWarning(kKeychainLog) << "the keychain's collection is locked; nothing was kept";
    return false;
  }
  return true;
}

std::optional<std::string> SecretServiceKeychain::read(const std::string& keyUid) {
  if (keyUid.empty()) return std::nullopt;
  const auto found = search(keyUid);
  if (!found) return std::nullopt;
  QList<QDBusObjectPath> items = found->unlocked;
  // Locked items are tried only when no unlocked one matches: with one unlocked and two locked, no
  // Unlock is sent.
  if (items.isEmpty() && !found->locked.isEmpty()) {
    const auto unlock = call(kSecretsPath, kServiceInterface, QStringLiteral("Unlock"),
                             {QVariant::fromValue(found->locked)});
    if (!unlock || unlock->arguments().size() < 2) return std::nullopt;
    if (needsPrompt(unlock->arguments().at(1))) {
      qCWarning(kKeychainLog) << "the kept login is locked in the keychain";
      return std::nullopt;
    }
    // Unlock's first result lists what it opened without a prompt. It can be empty, which the next
    // check handles.
    items = pathsOf(unlock->arguments().at(0));
  }
  if (items.isEmpty()) return std::nullopt;
  const auto session = openSession();
  if (!session) return std::nullopt;
  const auto reply =
      call(items.front().path(), kItemInterface, QStringLiteral("GetSecret"), {QVariant::fromValue(*session)});
  if (!reply || reply->arguments().isEmpty()) return std::nullopt;
  BusSecret value = qdbus_cast<BusSecret>(reply->arguments().at(0));
  // Copied by length, so zero bytes inside the secret survive, and before the wipe clears the
  // source.
  std::string secret(value.value.constData(), std::size_t(value.value.size()));
  value.wipe();
  return secret;
}

bool SecretServiceKeychain::holds(const std::string& keyUid) {
  if (keyUid.empty()) return false;
  const auto found = search(keyUid);
  // Locked items count as well, so true here does not promise that read will succeed.
  return found && (!found->unlocked.isEmpty() || !found->locked.isEmpty());
}

bool SecretServiceKeychain::remove(const std::string& keyUid) {
  if (keyUid.empty()) return false;
  const auto found = search(keyUid);
  if (!found) return false;
  // Stays true when nothing matched. A failed deletion does not stop the loop: if the second of
  // three items is refused, the first and third are still deleted and the result is false.
  bool removed = true;
  for (const QDBusObjectPath& item : found->unlocked + found->locked) {
    const auto reply = call(item.path(), kItemInterface, QStringLiteral("Delete"), {});
    if (!reply || reply->arguments().isEmpty() || needsPrompt(reply->arguments().at(0))) removed = false;
  }
  return removed;
}

}  // namespace keychain
