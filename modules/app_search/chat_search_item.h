// One chat of the app search's quick chat list.
#pragma once

#include <QString>

namespace app_search {

struct ChatSearchItem {
  QString chatId;
  QString name;
  QString color;
  qlonglong colorId = 0;
  QString icon;
  QString sectionId;
  QString sectionName;
  QString emoji;
  qlonglong chatType = 0;
  QString lastMessageText;
};

}  // namespace app_search
