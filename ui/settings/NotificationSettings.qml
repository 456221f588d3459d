// Notification settings: whether Veltrix notifies at all, how each kind of message
// notifies, sounds and their volume, how much a notification shows, the chats and
// communities muted apart from these settings (exemptions, on `notifications`), and a
// test notification. Every control shows the stored setting of `settings` (appSettings)
// and follows its changes, also those that come from elsewhere.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

Column {
    id: section
    objectName: "notificationSettings"

    property var settings: null
    property var notifications: null

    readonly property bool allowed: !!settings && settings.notifSettingAllowNotifications
    readonly property var kindChoices: [
        { value: "SendAlerts", label: qsTr("Send alerts") },
        { value: "DeliverQuietly", label: qsTr("Deliver quietly") },
        { value: "TurnOff", label: qsTr("Turn off") }
    ]

    spacing: Theme.spacing
    Component.onCompleted: if (notifications) notifications.loadExemptions()

    SettingsHeading {
        width: parent.width
        text: qsTr("Notifications")
    }
    SettingSwitch {
        objectName: "allowNotificationsSwitch"
        width: parent.width
        focus: true
        enabled: !!section.settings
        text: qsTr("Allow notifications")
        value: section.allowed
        onChangeRequested: function(value) { section.settings.notifSettingAllowNotifications = value }
    }
    SettingChoice {
        objectName: "oneToOneChatsSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("One-to-one chats")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingOneToOneChats : ""
        onChosen: function(value) { section.settings.notifSettingOneToOneChats = value }
    }
    SettingChoice {
        objectName: "groupChatsSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Group chats")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingGroupChats : ""
        onChosen: function(value) { section.settings.notifSettingGroupChats = value }
    }
    SettingChoice {
        objectName: "personalMentionsSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Personal @ mentions")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingPersonalMentions : ""
        onChosen: function(value) { section.settings.notifSettingPersonalMentions = value }
    }
    SettingChoice {
        objectName: "globalMentionsSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Global @ mentions")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingGlobalMentions : ""
        onChosen: function(value) { section.settings.notifSettingGlobalMentions = value }
    }
    SettingChoice {
        objectName: "allMessagesSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("All messages")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingAllMessages : ""
        onChosen: function(value) { section.settings.notifSettingAllMessages = value }
    }
    SettingChoice {
        objectName: "contactRequestsSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Contact requests")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingContactRequests : ""
        onChosen: function(value) { section.settings.notifSettingContactRequests = value }
    }
    SettingChoice {
        objectName: "veltrixNewsSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Veltrix news")
        choices: section.kindChoices
        value: section.settings ? section.settings.notifSettingVeltrixNews : ""
        onChosen: function(value) { section.settings.notifSettingVeltrixNews = value }
    }
    SettingSwitch {
        id: sounds
        objectName: "notificationSoundsSwitch"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Notification sounds")
        value: !!section.settings && section.settings.notificationSoundsEnabled
        onChangeRequested: function(value) { section.settings.notificationSoundsEnabled = value }
    }
    Item {
        width: parent.width
        implicitHeight: volume.implicitHeight
        enabled: section.allowed && sounds.value

        VLabel {
            id: volumeLabel
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Volume")
            opacity: parent.enabled ? 1.0 : 0.5
        }
        Slider {
            id: volume
            objectName: "notificationVolumeSlider"
            anchors.left: volumeLabel.right
            anchors.leftMargin: Theme.spacing
            anchors.right: volumeValue.left
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            from: 0
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            focusPolicy: Qt.StrongFocus
            value: section.settings ? section.settings.volume : 50
            Accessible.name: qsTr("Notification volume")
            // A drag is saved once, when it ends; an arrow key saves at once.
            function save() {
                const wanted = Math.round(value)
                if (section.settings && wanted !== section.settings.volume) section.settings.volume = wanted
                value = Qt.binding(function() { return section.settings ? section.settings.volume : 50 })
            }
            onMoved: if (!pressed) save()
            onPressedChanged: if (!pressed) save()
        }
        VLabel {
            id: volumeValue
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            horizontalAlignment: Text.AlignRight
            text: Math.round(volume.value)
            opacity: parent.enabled ? 1.0 : 0.5
            Accessible.ignored: true
        }
    }
    SettingChoice {
        objectName: "messagePreviewSetting"
        width: parent.width
        enabled: section.allowed
        text: qsTr("Message preview")
        choices: [
            { value: 0, label: qsTr("Hide name and message") },
            { value: 1, label: qsTr("Show name only") },
            { value: 2, label: qsTr("Show name and message") }
        ]
        value: section.settings ? section.settings.notificationMessagePreview : 2
        onChosen: function(value) { section.settings.notificationMessagePreview = value }
    }
    VLabel {
        width: parent.width
        visible: exemptions.count > 0
        text: qsTr("Chats and communities")
        font.bold: true
    }
    Repeater {
        id: exemptions
        model: section.notifications ? section.notifications.exemptionsModel : null
        // One row per chat or community: a "Mute" check box (a switch's sliding handle
        // outlives a row that goes while it moves) and how each kind of message arrives,
        // which muting everything overrides.
        delegate: Column {
            id: exemptionRow
            required property var model
            required property int index
            readonly property string itemId: model.itemId
            // A chat's, a community's or a person's name: its owner's text.
            readonly property string shownName: ShownText.line(model.name)
            objectName: "exemptionRow_" + itemId
            width: section.width
            spacing: Theme.spacing / 2

            function save(mute, personal, global, other) {
                section.notifications.saveExemptions(itemId, mute, personal, global, other)
            }

            VLabel {
                width: parent.width
                text: exemptionRow.shownName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
            }
            CheckBox {
                id: exemption
                objectName: "exemptionMute_" + exemptionRow.itemId
                width: parent.width
                text: qsTr("Mute %1").arg(exemptionRow.shownName)
                checked: exemptionRow.model.muteAllMessages
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                font.pixelSize: Theme.bodySize
                contentItem: Text {
                    leftPadding: exemption.indicator.width + exemption.spacing
                    text: exemption.text
                    textFormat: Text.PlainText
                    font: exemption.font
                    color: Theme.text
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                onToggled: {
                    exemptionRow.save(checked, exemptionRow.model.personalMentions, exemptionRow.model.globalMentions,
                                      exemptionRow.model.otherMessages)
                    checked = Qt.binding(function() { return exemptionRow.model.muteAllMessages })
                }
            }
            SettingChoice {
                objectName: "exemptionPersonal_" + exemptionRow.itemId
                width: parent.width
                enabled: !exemptionRow.model.muteAllMessages
                text: qsTr("Personal mentions")
                choices: section.kindChoices
                value: exemptionRow.model.personalMentions
                onChosen: function(value) {
                    exemptionRow.save(false, value, exemptionRow.model.globalMentions, exemptionRow.model.otherMessages)
                }
            }
            SettingChoice {
                objectName: "exemptionGlobal_" + exemptionRow.itemId
                width: parent.width
                enabled: !exemptionRow.model.muteAllMessages
                text: qsTr("Global mentions")
                choices: section.kindChoices
                value: exemptionRow.model.globalMentions
                onChosen: function(value) {
                    exemptionRow.save(false, exemptionRow.model.personalMentions, value, exemptionRow.model.otherMessages)
                }
            }
            SettingChoice {
                objectName: "exemptionOther_" + exemptionRow.itemId
                width: parent.width
                enabled: !exemptionRow.model.muteAllMessages
                text: qsTr("Other messages")
                choices: section.kindChoices
                value: exemptionRow.model.otherMessages
                onChosen: function(value) {
                    exemptionRow.save(false, exemptionRow.model.personalMentions, exemptionRow.model.globalMentions, value)
                }
            }
        }
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        text: qsTr("Send yourself a notification to see how your desktop shows Veltrix's notifications.")
    }
    VButton {
        objectName: "sendTestNotificationButton"
        enabled: !!section.notifications
        text: qsTr("Send a test notification")
        onClicked: section.notifications.sendTestNotification(qsTr("Test notification"),
                                                              qsTr("This is how Veltrix notifies you"))
    }
}
