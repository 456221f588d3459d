// Turns veltrix-app:// URLs from the OS and from inside the program into one signal.
#pragma once

#include <QObject>
#include <QUrl>

namespace veltrixq {

class UrlSchemeHandler : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kScheme = "veltrix-app";

  explicit UrlSchemeHandler(QObject* parent = nullptr);
  ~UrlSchemeHandler() override;

  void makeInstance();
  void filterApplicationEvents();

 signals:
  void urlActivated(const QString& url);

 public slots:
  // The URL handler slot QDesktopServices calls for our scheme.
  void handleUrl(const QUrl& url);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_isInstance = false;
  bool m_filtering = false;
};

}  // namespace veltrixq
