// The data of link previews as QML sees them: a web page, a contact, a community,
// a community channel and the images they carry. Each is a QObject shared by
// reference count; the sub-objects (thumbnail, icon, banner) are made with their
// owner and reached through getters. Properties are read-only; the setters that
// change them emit the matching change signal. Made and changed on the main thread.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace records::messages {

// The plain values of one image: what a reader found before an object is updated.
struct ThumbnailValues {
  qint64 width = 0;
  qint64 height = 0;
  std::string url;
  std::string dataUri;
};

class LinkPreviewThumbnail : public QObject {
  Q_OBJECT
  Q_PROPERTY(qint64 width READ getWidth NOTIFY widthChanged FINAL)
  Q_PROPERTY(qint64 height READ getHeight NOTIFY heightChanged FINAL)
  Q_PROPERTY(QString url READ getUrl NOTIFY urlChanged FINAL)
  Q_PROPERTY(QString dataUri READ getDataUri NOTIFY dataUriChanged FINAL)

 public:
  qint64 width = 0;
  qint64 height = 0;
  std::string url;
  std::string dataUri;

 signals:
  void widthChanged();
  void heightChanged();
  void urlChanged();
  void dataUriChanged();

 public slots:
  qint64 getWidth() const { return width; }
  qint64 getHeight() const { return height; }
  QString getUrl() const { return QString::fromStdString(url); }
  QString getDataUri() const { return QString::fromStdString(dataUri); }
};

class StandardLinkPreview : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString hostname READ getHostname NOTIFY hostnameChanged FINAL)
  Q_PROPERTY(QString title READ getTitle NOTIFY titleChanged FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged FINAL)
  Q_PROPERTY(qint64 linkType READ getLinkType NOTIFY linkTypeChanged FINAL)

 public:
  StandardLinkPreview();

  std::string url;  // set from the message's preview before sending
  std::string hostname;
  std::string title;
  std::string description;
  std::uint8_t linkType = 0;
  std::shared_ptr<LinkPreviewThumbnail> thumbnail;

 signals:
  void hostnameChanged();
  void titleChanged();
  void descriptionChanged();
  void linkTypeChanged();

 public slots:
  QString getHostname() const { return QString::fromStdString(hostname); }
  QString getTitle() const { return QString::fromStdString(title); }
  QString getDescription() const { return QString::fromStdString(description); }
  qint64 getLinkType() const { return linkType; }
};

class VeltrixContactLinkPreview : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString publicKey READ getPublicKey NOTIFY publicKeyChanged FINAL)
  Q_PROPERTY(QString displayName READ getDisplayName NOTIFY displayNameChanged FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged FINAL)
  Q_PROPERTY(QString emojiHash READ getEmojiHash NOTIFY emojiHashChanged FINAL)

 public:
  VeltrixContactLinkPreview();

  std::string publicKey;
  std::string displayName;
  std::string description;
  std::shared_ptr<LinkPreviewThumbnail> icon;
  std::string emojiHash;

 signals:
  void publicKeyChanged();
  void displayNameChanged();
  void descriptionChanged();
  void emojiHashChanged();

 public slots:
  QString getPublicKey() const { return QString::fromStdString(publicKey); }
  QString getDisplayName() const { return QString::fromStdString(displayName); }
  QString getDescription() const { return QString::fromStdString(description); }
  QString getEmojiHash() const { return QString::fromStdString(emojiHash); }
};

class VeltrixCommunityLinkPreview : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString communityId READ getCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString displayName READ getDisplayName NOTIFY displayNameChanged FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged FINAL)
  Q_PROPERTY(qint64 membersCount READ getMembersCount NOTIFY membersCountChanged FINAL)
  Q_PROPERTY(qint64 activeMembersCount READ getActiveMembersCount NOTIFY activeMembersCountChanged FINAL)
  Q_PROPERTY(QString color READ getColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(bool encrypted READ getEncrypted NOTIFY encryptedChanged FINAL)
  Q_PROPERTY(bool joined READ getJoined NOTIFY joinedChanged FINAL)

 public:
  VeltrixCommunityLinkPreview();

  std::string communityId;
  std::string displayName;
  std::string description;
  qint64 membersCount = 0;
  qint64 activeMembersCount = 0;
  std::string color;
  std::shared_ptr<LinkPreviewThumbnail> icon;
  std::shared_ptr<LinkPreviewThumbnail> banner;
  bool encrypted = false;
  bool joined = false;

  // For the list model's setter, which stores the flags itself.
  void emitEncryptedChanged() { emit encryptedChanged(); }
  void emitJoinedChanged() { emit joinedChanged(); }

 signals:
  void communityIdChanged();
  void displayNameChanged();
  void descriptionChanged();
  void membersCountChanged();
  void activeMembersCountChanged();
  void colorChanged();
  void encryptedChanged();
  void joinedChanged();

 public slots:
  QString getCommunityId() const { return QString::fromStdString(communityId); }
  QString getDisplayName() const { return QString::fromStdString(displayName); }
  QString getDescription() const { return QString::fromStdString(description); }
  qint64 getMembersCount() const { return membersCount; }
  qint64 getActiveMembersCount() const { return activeMembersCount; }
  QString getColor() const { return QString::fromStdString(color); }
  bool getEncrypted() const { return encrypted; }
  bool getJoined() const { return joined; }
};

class VeltrixCommunityChannelLinkPreview : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString channelUuid READ getChannelUuid NOTIFY channelUuidChanged FINAL)
  Q_PROPERTY(QString emoji READ getEmoji NOTIFY emojiChanged FINAL)
  Q_PROPERTY(QString displayName READ getDisplayName NOTIFY displayNameChanged FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged FINAL)
  Q_PROPERTY(QString color READ getColor NOTIFY colorChanged FINAL)

 public:
  std::string channelUuid;
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  std::shared_ptr<VeltrixCommunityLinkPreview> community;  // none when the link carried none

 signals:
  void channelUuidChanged();
  void emojiChanged();
  void displayNameChanged();
  void descriptionChanged();
  void colorChanged();

 public slots:
  QString getChannelUuid() const { return QString::fromStdString(channelUuid); }
  QString getEmoji() const { return QString::fromStdString(emoji); }
  QString getDisplayName() const { return QString::fromStdString(displayName); }
  QString getDescription() const { return QString::fromStdString(description); }
  QString getColor() const { return QString::fromStdString(color); }
};

// Width 0, height 0, empty texts.
std::shared_ptr<LinkPreviewThumbnail> newLinkPreviewThumbnail();

// Stores each value that differs and emits its change signal, in the order width,
// height, url, dataUri; an unchanged value emits nothing.
void updateLinkPreviewThumbnail(LinkPreviewThumbnail& thumbnail, qint64 width, qint64 height,
                                const std::string& url, const std::string& dataUri);
void updateLinkPreviewThumbnail(LinkPreviewThumbnail& thumbnail, const ThumbnailValues& values);

// Readers of the backend's preview objects; a value that is not an object gives
// the defaults.
ThumbnailValues toLinkPreviewThumbnail(const nlohmann::ordered_json& node);
std::shared_ptr<VeltrixContactLinkPreview> toVeltrixContactLinkPreview(const nlohmann::ordered_json& node);
std::shared_ptr<VeltrixCommunityLinkPreview> toVeltrixCommunityLinkPreview(const nlohmann::ordered_json& node);
std::shared_ptr<VeltrixCommunityChannelLinkPreview> toVeltrixCommunityChannelLinkPreview(
    const nlohmann::ordered_json& node);

// {"width", "height", "url", "dataUri"}.
nlohmann::ordered_json linkPreviewThumbnailToJson(const LinkPreviewThumbnail& thumbnail);
// {"communityId", "displayName", "description", "membersCount", "activeMembersCount",
//  "color", "icon", "banner", "encrypted", "joined"}.
nlohmann::ordered_json communityLinkPreviewToJson(const VeltrixCommunityLinkPreview& preview);

}  // namespace records::messages
