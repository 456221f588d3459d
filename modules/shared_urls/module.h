// The shared links module: gives QML, as the root context property
// "sharedUrlsModule", what a shared link points to and the link of a message, and
// reads message links and shared links for the main module's link handling. It keeps
// nothing between calls and subscribes to no event. The main module makes it, loads
// it and deletes it with its own delete.
#pragma once

#include <QVariant>

#include <memory>

#include "modules/shared_urls/io_interface.h"

class EventEmitter;
namespace main_module { class AccessInterface; }
namespace shared_urls { class Service; }

namespace shared_urls_module {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<shared_urls::Service> sharedUrlsService);
  ~Module() override;

  // The view goes, and QML's "sharedUrlsModule" with it.
  void destroy() override;
  // Publishes the view as "sharedUrlsModule"; the view reports the module loaded.
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  // The parts as compact JSON, every member present also when the link carries no
  // such part or is no link: empty texts and a "membersCount" of 0.
  QString parseCommunitySharedUrl(const QString& url) override;
  QString parseCommunityChannelSharedUrl(const QString& url) override;
  QString parseContactSharedUrl(const QString& url) override;
  QString createMessageUrl(const QString& chatId, const QString& messageId) override;
  records::shared_urls::SharedMessageUrlData parseMessageUrl(const QString& url) override;
  records::shared_urls::SharedUrlData parseSharedUrl(const QString& url) override;

  // Null once deleted.
  View* view() const { return m_view.get(); }

 private:
  main_module::AccessInterface& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
};

// The JSON texts of the parts, in the members and order QML reads.
QString communityPartJson(const records::shared_urls::SharedUrlCommunityData& community);
QString channelPartJson(const records::shared_urls::SharedUrlChannelData& channel);
QString contactPartJson(const records::shared_urls::SharedUrlContactData& contact);

}  // namespace shared_urls_module
