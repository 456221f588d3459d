// The QR scanner's reader (QML: import Veltrix.Chat, then QrScanner {}): reads a code from
// an image file or the clipboard's image and says what its text is, so that the view acts
// on it: a chat key starts a chat, an address opens Send, one of the program's own links
// opens its target, a web link opens only at the person's click, and anything else is
// only shown.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace qr_reader {
struct Reading;
}

namespace qml_types {

class QrScanner : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text NOTIFY readingChanged FINAL)
  Q_PROPERTY(QString target READ target NOTIFY readingChanged FINAL)
  Q_PROPERTY(Kind kind READ kind NOTIFY readingChanged FINAL)
  Q_PROPERTY(Problem problem READ problem NOTIFY readingChanged FINAL)

 public:
  enum class Kind {
    Nothing,  // nothing read yet, or the last read found no code
    // What the code's text was taken for (qml_bridge/qr_text.h).
    ChatKey,
    Address,
    AppLink,
    WebLink,
    Text,
  };
  Q_ENUM(Kind)
  enum class Problem { None, NoCode, NotAnImage, TooLarge, NoClipboardImage };
  Q_ENUM(Problem)

  explicit QrScanner(QObject* parent = nullptr);
  ~QrScanner() override;

  QString text() const { return m_text; }
  QString target() const { return m_target; }
  Kind kind() const { return m_kind; }
  Problem problem() const { return m_problem; }

  // The picture at a file URL (as a file dialog gives it) or a local path.
  Q_INVOKABLE void readFile(const QUrl& file);
  // The clipboard's image.
  Q_INVOKABLE void readClipboard();
  Q_INVOKABLE void clear();

 signals:
  void readingChanged();

 private:
  void showReading(const qr_reader::Reading& reading);
  void show(Kind kind, const QString& text, const QString& target, Problem problem);

  QString m_text;
  QString m_target;
  Kind m_kind = Kind::Nothing;
  Problem m_problem = Problem::None;
};

}  // namespace qml_types
