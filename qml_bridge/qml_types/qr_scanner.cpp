/*
 * Turns a picture into one reading made of a kind, the code's text, a target and a problem.
 * readFile and readClipboard fetch the picture, showReading translates the reader's outcome and
 * has a found text classified, and show stores the result and announces it. Failures and clear end
 * in show too, so a new result replaces the whole earlier one.
 */
#include "qml_bridge/qml_types/qr_scanner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "core/utils/qr_reader.h"
#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qr_text.h"

namespace qml_types {

namespace {

QrScanner::Kind kindOf(bridge::QrTextKind kind) {
  switch (kind) {
    case bridge::QrTextKind::ChatKey: return QrScanner::Kind::ChatKey;
    case bridge::QrTextKind::Address: return QrScanner::Kind::Address;
    case bridge::QrTextKind::AppLink: return QrScanner::Kind::AppLink;
    case bridge::QrTextKind::WebLink: return QrScanner::Kind::WebLink;
    case bridge::QrTextKind::Text: break;
  }
  return QrScanner::Kind::Text;
}

}  // namespace

QrScanner::QrScanner(QObject* parent) : QObject(parent) {}
QrScanner::~QrScanner() = default;

void QrScanner::readFile(const QUrl& file) {
  BRIDGE_SLOT { showReading(qr_reader::readImageFile(file.isLocalFile() ? file.toLocalFile() : file.toString())); };
}

void QrScanner::readClipboard() {
  BRIDGE_SLOT {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage image = clipboard ? clipboard->image() : QImage();
    if (image.isNull()) {
      show(Kind::Nothing, {}, {}, Problem::NoClipboardImage);
      return;
    }
    showReading(qr_reader::readImage(image));
  };
}

void QrScanner::showReading(const qr_reader::Reading& reading) {
  switch (reading.outcome) {
    case qr_reader::Outcome::Read: {
      const QString text = QString::fromStdString(reading.text);
      const bridge::QrText read = bridge::classifyQrText(text);
      show(kindOf(read.kind), text, read.target, Problem::None);
      return;
    }
    case qr_reader::Outcome::NoCode: show(Kind::Nothing, {}, {}, Problem::NoCode); return;
    case qr_reader::Outcome::NotAnImage: show(Kind::Nothing, {}, {}, Problem::NotAnImage); return;
    case qr_reader::Outcome::TooLarge: show(Kind::Nothing, {}, {}, Problem::TooLarge); return;
  }
}

void QrScanner::clear() {
  BRIDGE_SLOT { show(Kind::Nothing, {}, {}, Problem::None); };
}

// The four properties share one signal, so all four fields are set before it and a handler never
// sees a new kind beside an old text. It is sent even for an unchanged result, so scanning the
// same code twice is noticed twice.
void QrScanner::show(Kind kind, const QString& text, const QString& target, Problem problem) {
  m_kind = kind;
  m_text = text;
  m_target = target;
  m_problem = problem;
  emit readingChanged();
}

}  // namespace qml_types
