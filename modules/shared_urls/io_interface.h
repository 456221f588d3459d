// What the shared links view and the main module's link handling ask of the shared
// links module. An operation the object does not answer raises "No implementation
// available" naming it.
#pragma once

#include <QString>

#include "records/shared_urls/shared_url_data.h"

namespace shared_urls_module {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();
  // Each part of a shared link as a compact JSON object with every member present.
  virtual QString parseCommunitySharedUrl(const QString& url);
  virtual QString parseCommunityChannelSharedUrl(const QString& url);
  virtual QString parseContactSharedUrl(const QString& url);
  virtual QString createMessageUrl(const QString& chatId, const QString& messageId);
  virtual records::shared_urls::SharedMessageUrlData parseMessageUrl(const QString& url);
  virtual records::shared_urls::SharedUrlData parseSharedUrl(const QString& url);
};

}  // namespace shared_urls_module
