// Takes the links the desktop would open, instead of starting a browser: a test hands
// it to QDesktopServices::setUrlHandler for "https" and "http" and reads what came.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class RecordingUrlHandler : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

// A recorder that takes the web links for as long as it lives.
class InstalledUrlHandler : public RecordingUrlHandler {
 public:
  InstalledUrlHandler() {
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
  }
  ~InstalledUrlHandler() override {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
  }
};
