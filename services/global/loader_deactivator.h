// Remembers the chats opened most recently, so that at most five keep their QML
// loaders: the chat section asks which chat's loader to deactivate when one more
// is opened.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <utility>

namespace global {

class LoaderDeactivator : public QObject {
  Q_OBJECT

 public:
  using Loader = std::pair<QString, QString>;  // section id, chat id
  static constexpr std::size_t kMaxLoaders = 5;

  explicit LoaderDeactivator(QObject* parent = nullptr) : QObject(parent) {}

  // Records that the chat was opened; answers the pair whose loader is to go, or a
  // pair of empty texts. A chat already held keeps its place.
  Loader addLoader(const QString& sectionId, const QString& chatId);

 private:
  std::deque<Loader> m_loaders;  // newest first
};

}  // namespace global
