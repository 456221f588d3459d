// The settings service: the backend's settings of the logged-in profile. QML sees
// it as appSettings.
#pragma once

#include <QObject>
#include <memory>

#include "services/settings/settings_dto.h"

class EventEmitter;

namespace settings {

class Service : public QObject {
  Q_OBJECT

 public:
  explicit Service(std::shared_ptr<EventEmitter> events);

  // Fetches the settings and the news-feed flags; a backend failure is logged
  // and leaves the settings empty.
  void init();
  bool initialized() const { return m_initialized; }

  const SettingsDto& settings() const { return m_settings; }
  bool newsFeedEnabled() const { return m_newsFeedEnabled; }
  bool newsNotificationsEnabled() const { return m_newsNotificationsEnabled; }
  bool newsRSSEnabled() const { return m_newsRSSEnabled; }

  // Stores one setting in the backend; throws RpcException when it fails.
  void saveSetting(std::string_view key, bool value);

  // The application controller's tear-down step.
  void destroy();

 private:
  void fetchSettings();

  std::shared_ptr<EventEmitter> m_events;
  SettingsDto m_settings;
  bool m_newsFeedEnabled = false;
  bool m_newsNotificationsEnabled = false;
  bool m_newsRSSEnabled = false;
  bool m_initialized = false;
};

}  // namespace settings
