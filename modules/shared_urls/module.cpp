#include "modules/shared_urls/module.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <utility>

#include "modules/main_module/io_interface.h"
#include "modules/shared_urls/controller.h"
#include "modules/shared_urls/view.h"
#include "services/global/qml_engine.h"

namespace shared_urls_module {
namespace {

using Json = nlohmann::ordered_json;

// The texts pass through QString, so that whatever the backend sent reaches the
// writer as valid UTF-8.
std::string valid(const std::string& text) { return QString::fromStdString(text).toStdString(); }

// A compact JSON object of the members in their order.
QString objectText(std::initializer_list<std::pair<const char*, Json>> members) {
  Json object = Json::object();
  for (const auto& [key, value] : members) object[key] = value;
  return QString::fromStdString(object.dump());
}

}  // namespace

QString communityPartJson(const records::shared_urls::SharedUrlCommunityData& community) {
  return objectText({{"displayName", valid(community.displayName)},
                     {"description", valid(community.description)},
                     {"membersCount", community.membersCount},
                     {"color", valid(community.color)},
                     {"communityId", valid(community.communityId)}});
}

// QML names the channel's id "uuid".
QString channelPartJson(const records::shared_urls::SharedUrlChannelData& channel) {
  return objectText({{"displayName", valid(channel.displayName)},
                     {"description", valid(channel.description)},
                     {"emoji", valid(channel.emoji)},
                     {"color", valid(channel.color)},
                     {"uuid", valid(channel.channelUuid)}});
}

QString contactPartJson(const records::shared_urls::SharedUrlContactData& contact) {
  return objectText({{"displayName", valid(contact.displayName)},
                     {"description", valid(contact.description)},
                     {"publicKey", valid(contact.publicKey)}});
}

Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<shared_urls::Service> sharedUrlsService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(sharedUrlsService))) {}

Module::~Module() = default;

void Module::destroy() {
  if (m_moduleLoaded) global::setContextProperty("sharedUrlsModule", QVariant());
  m_view.reset();
  m_viewVariant = QVariant();
}

void Module::load() {
  global::setContextProperty("sharedUrlsModule", m_viewVariant);
  if (m_view) m_view->load();
}

void Module::viewDidLoad() { m_moduleLoaded = true; }

QString Module::parseCommunitySharedUrl(const QString& url) { return communityPartJson(parseSharedUrl(url).community); }

QString Module::parseCommunityChannelSharedUrl(const QString& url) {
  return channelPartJson(parseSharedUrl(url).channel);
}

QString Module::parseContactSharedUrl(const QString& url) { return contactPartJson(parseSharedUrl(url).contact); }

QString Module::createMessageUrl(const QString& chatId, const QString& messageId) {
  return QString::fromStdString(m_controller->createMessageUrl(chatId.toStdString(), messageId.toStdString()));
}

records::shared_urls::SharedMessageUrlData Module::parseMessageUrl(const QString& url) {
  return m_controller->parseMessageUrl(url.toStdString());
}

records::shared_urls::SharedUrlData Module::parseSharedUrl(const QString& url) {
  return m_controller->parseSharedUrl(url.toStdString());
}

}  // namespace shared_urls_module
