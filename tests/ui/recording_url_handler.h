// Takes the links the desktop would open, instead of starting a browser: a test hands
// it to QDesktopServices::setUrlHandler for "https" and "http" and reads what came.
#pragma once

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
