// What the input area of one chat offers to its chat content module, its view and its
// controller's handlers, in slot order. Every operation's base body raises ValueError
// "No implementation available" naming it; the input area module implements them all.
#pragma once

#include <QVariant>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "modules/chat_section/chat_content/input_area/input_services.h"

namespace chat_content::input_area {

using PreviewsByUrl = std::unordered_map<std::string, std::shared_ptr<LinkPreview>>;

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();  // 1 (delete)
  virtual void load();  // 2
  virtual bool isLoaded() const;  // 3
  virtual QVariant getModuleAsVariant() const;  // 4
  virtual void sendChatMessage(const std::string& msg, const std::string& replyTo, std::int64_t contentType,
                               const LinkPreviews& linkPreviews,
                               const std::vector<PaymentRequest>& paymentRequests);  // 5
  virtual void sendImages(const std::string& imagePathsJson, const std::string& msg, const std::string& replyTo,
                          const LinkPreviews& linkPreviews,
                          const std::vector<PaymentRequest>& paymentRequests);  // 6
  virtual void viewDidLoad();  // 7
  virtual void setText(const std::string& text, bool unfurlNewUrls);  // 8
  virtual std::string getPlainText() const;  // 9
  virtual void setLinkPreviewUrls(const std::vector<std::string>& urls);  // 10
  virtual void updateLinkPreviewsFromCache(const std::vector<std::string>& urls);  // 11
  virtual void clearLinkPreviewCache();  // 12
  virtual PreviewsByUrl linkPreviewsFromCache(const std::vector<std::string>& urls) const;  // 13
  virtual void reloadUnfurlingPlan();  // 14
  virtual void loadLinkPreviews(const std::vector<std::string>& urls);  // 15
  virtual void setLinkPreviewEnabled(bool enabled);  // 16
  virtual void setAskToEnableLinkPreview(bool value);  // 17
  virtual void setLinkPreviewEnabledForThisMessage(bool enabled);  // 18
  virtual void setUrls(const std::vector<std::string>& urls);  // 19
  virtual ContactDetails getContactDetails(const std::string& contactId);  // 20
  virtual void onSendingMessageSuccess();  // 21
  // The send failed with that error, which the composer shows.
  virtual void onSendingMessageFailure(const std::string& error);  // 22
  // The chat became the active one: the interface's composer follows it.
  virtual void onMadeActive();  // 23
  // The emoji hash a contact preview shows (empty for a text that is no chat key).
  virtual std::string emojiHashOf(const std::string& publicKey);  // 24
};

}  // namespace chat_content::input_area
