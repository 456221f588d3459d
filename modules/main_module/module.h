// The main module: the logged-in window with its sections. It puts the fixed sections
// into the sections model, keeps one section active (remembered per profile) and loads
// the section modules once a profile is loaded.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

#include "modules/main_module/io_interface.h"
#include "modules/main_module/services.h"

class EventEmitter;
class EventSubscriptions;
class UrlsManager;

namespace main_module {

class Delegate;
class View;
}  // namespace main_module
namespace profile_section { class PrivacyView; class View; }
namespace chat_section { class Module; }
namespace main_module {

class Module : public AccessInterface {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<UrlsManager> urlsManager,
         Services services);
  ~Module() override;

  // Publishes the main view, adds the fixed sections, activates the remembered one (or
  // the loading placeholder, which is never remembered) and loads the section modules;
  // once all of them have loaded, the controller runs the post-onboarding tasks.
  void load();
  // Called once after the onboarding module has been released.
  void checkAndPerformProfileMigrationIfNeeded();
  // Deletes the section modules and the view.
  void destroy();

  View* view() const { return m_view.get(); }
  const Services& services() const { return m_services; }

  // Activates an item of the sections model; an item without id is refused.
  void setActiveSection(const bridge::SectionItem& item, bool skipSavingInSettings) override;
  // Activates the section of that id, if there is one: the model's active row, the
  // view's active section, the stored last section and activeSectionId move together.
  void activeSectionSet(const QString& sectionId, bool skipSavingInSettings) override;
  // An id that names no section is taken as a community to spectate.
  void setActiveSectionById(const QString& sectionId) override;
  QString getActiveSectionId() const override { return m_activeSectionId; }
  void sectionTransitionSettled() override;
  QString getSectionId() const override;
  QString getSectionName(const QString& sectionId) const override;
  // The handler of makeSectionChatActive: activates the section; opening the chat at
  // the message comes with the chat sections.
  void makeSectionChatActive(const QString& sectionId, const QString& chatId, const QString& messageId);
  // The handler of toggleSection: only the browser section is switched on and off.
  void toggleSection(bridge::SectionType sectionType);

  // Banners. actionType must lie in 0..6; a banner with details of a known kind asks
  // for the notification sound when sounds are on.
  void displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                    const QString& icon, const QString& iconColor, bool loading,
                                    qlonglong ephNotifType, qlonglong actionType, const QString& actionData,
                                    const QString& url, const notifications::NotificationDetails& details) override;
  // The banner of an in-app notification, its look chosen by the notification's kind.
  void displayEphemeralNotification(const QString& title, const QString& subTitle,
                                    const notifications::NotificationDetails& details);
  void removeEphemeralNotification(const QString& id) override;
  void ephemeralNotificationClicked(const QString& id) override;
  void onMyRequestAdded();
  QVariant getChatSectionModuleAsVariant() const override;
  chat_section::Module* personalChatSection() const { return m_personalChatSection.get(); }
  // The banner clock, nanoseconds since the epoch; the system clock unless set.
  void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }

 private:
  void addFixedSections(const QString& rememberedId, bridge::SectionItem& candidate);
  // The personal chats section: its module, loaded at once, and its "Messages" row.
  void buildPersonalChatSection(const QString& rememberedId, bridge::SectionItem& candidate);
  void checkIfModuleDidLoad();
  void subscribeToEvents();

  Delegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<UrlsManager> m_urlsManager;
  Services m_services;
  QString m_activeSectionId;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<profile_section::PrivacyView> m_privacyView;
  std::unique_ptr<profile_section::View> m_profileSectionView;
  QVariant m_profileSectionVariant;
  std::function<std::int64_t()> m_clock;
  std::unique_ptr<chat_section::Module> m_personalChatSection;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace main_module
