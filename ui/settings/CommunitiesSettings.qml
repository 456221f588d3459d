// The user's communities: each one muted or not by its switch, and left by its button
// after a question. The rows are the community sections of the main module's sections
// (`mainModule`); the communities module (`communities`) mutes and leaves, and the
// sections follow what the community service announces.
import QtQuick
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"

Column {
    id: section
    objectName: "communitiesSettings"

    property var communities: null
    property MainModuleView mainModule: null
    // Mute types of the community service: 5 mutes until unmuted, 7 unmutes.
    readonly property int muteUntilUnmuted: 5
    readonly property int unmute: 7
    // The community a leave question is about.
    property string leavingId: ""
    property string leavingName: ""
    // Its leave button, which has the focus back when the question closes and the
    // community is still there.
    property Item leavingButton: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Communities")
    }
    VLabel {
        objectName: "communitiesSettingsHint"
        width: parent.width
        color: Theme.mutedText
        text: rows.count > 0 ? qsTr("Mute a community to keep its messages quiet, or leave it.")
                             : qsTr("You have not joined a community yet. Join one in the Communities Portal, or create your own.")
    }

    Repeater {
        id: rows
        // Community sections only.
        model: RowFilterModel {
            sourceModel: section.mainModule ? section.mainModule.sectionsModel : null
            roleValues: ({ sectionType: SectionType.Community })
        }
        delegate: Row {
            id: row
            // The row's community (roles id, name, muted).
            required property var model
            // The community's name is its owner's text.
            readonly property string shownName: ShownText.line(model.name)
            width: section.width
            spacing: Theme.spacing

            VLabel {
                objectName: "communityName_" + row.model.id
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - muteSwitch.width - leaveButton.width - 2 * Theme.spacing
                text: row.shownName
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            SettingSwitch {
                id: muteSwitch
                objectName: "muteCommunity_" + row.model.id
                anchors.verticalCenter: parent.verticalCenter
                enabled: !!section.communities
                text: qsTr("Muted")
                Accessible.name: qsTr("Mute %1").arg(row.shownName)
                value: row.model.muted
                onChangeRequested: function(value) {
                    section.communities.setCommunityMuted(row.model.id, value ? section.muteUntilUnmuted : section.unmute)
                }
            }
            VButton {
                id: leaveButton
                objectName: "leaveCommunity_" + row.model.id
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                destructive: true
                enabled: !!section.communities
                text: qsTr("Leave")
                Accessible.name: qsTr("Leave %1").arg(row.shownName)
                onClicked: {
                    section.leavingId = row.model.id
                    section.leavingName = row.model.name
                    section.leavingButton = leaveButton
                    leaveQuestion.open()
                }
            }
        }
    }

    ConfirmDialog {
        id: leaveQuestion
        objectName: "leaveCommunityDialog"
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        title: qsTr("Leave community")
        question: qsTr("Leave %1?").arg(ShownText.line(section.leavingName))
        confirmText: qsTr("Leave")
        questionName: "leaveCommunityQuestion"
        confirmName: "confirmLeaveCommunity"
        cancelName: "cancelLeaveCommunity"
        onConfirmed: section.communities.leaveCommunity(section.leavingId)
        onClosed: if (section.leavingButton && section.leavingButton.visible) section.leavingButton.forceActiveFocus()
    }
}
