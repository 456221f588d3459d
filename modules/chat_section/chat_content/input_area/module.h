// The input area of one chat: the module behind the message composer. Its chat content
// module builds, loads and deletes it; its view is what QML uses; its controller talks
// to the services and follows the events.
//
// The root context property "chatSectionChatContentInputArea" holds the composer of the
// chat the user is in: an input area sets it when it loads and when its chat becomes
// active, and clears it when it goes while still holding it, so QML never reaches a
// deleted composer through it.
#pragma once

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>

#include "modules/chat_section/chat_content/input_area/module_interface.h"

class EventEmitter;
class QQmlContext;

namespace chat_content::input_area {

class Controller;
class View;

inline constexpr const char* kInputAreaContextProperty = "chatSectionChatContentInputArea";

class Module : public AccessInterface {
 public:
  // didLoad is the chat content module's inputAreaDidLoad.
  Module(std::function<void()> didLoad, std::shared_ptr<EventEmitter> events, const std::string& chatId,
         std::shared_ptr<InputServices> services);
  ~Module() override;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  void destroy() override;
  void load() override;
  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void sendChatMessage(const std::string& msg, const std::string& replyTo, std::int64_t contentType,
                       const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) override;
  void sendImages(const std::string& imagePathsJson, const std::string& msg, const std::string& replyTo,
                  const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) override;
  void viewDidLoad() override;
  void setText(const std::string& text, bool unfurlNewUrls) override;
  std::string getPlainText() const override;
  void setLinkPreviewUrls(const std::vector<std::string>& urls) override;
  void updateLinkPreviewsFromCache(const std::vector<std::string>& urls) override;
  void clearLinkPreviewCache() override;
  PreviewsByUrl linkPreviewsFromCache(const std::vector<std::string>& urls) const override;
  void reloadUnfurlingPlan() override;
  void loadLinkPreviews(const std::vector<std::string>& urls) override;
  void setLinkPreviewEnabled(bool enabled) override;
  void setAskToEnableLinkPreview(bool value) override;
  void setLinkPreviewEnabledForThisMessage(bool enabled) override;
  void setUrls(const std::vector<std::string>& urls) override;
  ContactDetails getContactDetails(const std::string& contactId) override;
  void onSendingMessageSuccess() override;
  void onSendingMessageFailure(const std::string& error) override;
  void onMadeActive() override;
  std::string emojiHashOf(const std::string& publicKey) override;

  // None after destroy.
  View* view() const { return m_view.data(); }
  Controller& controller() const { return *m_controller; }

 private:
  void publishView();

  std::function<void()> m_didLoad;
  QPointer<View> m_view;
  QPointer<QQmlContext> m_publishedTo;  // the root context the view was last set on
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
};

std::shared_ptr<Module> newInputAreaModule(std::function<void()> didLoad, std::shared_ptr<EventEmitter> events,
                                           const std::string& chatId, std::shared_ptr<InputServices> services);

}  // namespace chat_content::input_area
