// The communities portal: the user's communities, the curated directory (featured ones
// marked) and the ways to a new one: create, open by key, import. Names and
// descriptions are other people's texts and show as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"

FocusScope {
    id: portal
    objectName: "communitiesPortal"

    // The portal's module (QML: communitiesModule) and the main module.
    required property CommunitiesView communitiesModule
    required property MainModuleView mainModule
    readonly property var communities: communitiesModule ? communitiesModule.model : null
    // The portal's model holds every community known; the user's own are those joined or
    // looked into.
    RowFilterModel {
        id: ownCommunities
        sourceModel: portal.communities
        anyTrueRoles: ["joined", "spectated"]
    }
    readonly property var curated: communitiesModule ? communitiesModule.curatedCommunities : null

    // The communities where the user's own request to join waits for an answer; the
    // module announces the list with each request sent, failed, answered or taken back.
    property var joinRequests: null
    readonly property var myPendingRequests: joinRequests ? joinRequests.myPendingRequests : []

    // The window's dialog of a community to fetch, which links use too, opens for a key.
    signal openByKeyRequested()

    function openJoin(communityId, name) {
        joinDialog.openFor(communityId, name)
    }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Communities Portal")

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.padding
        clip: true

        Column {
            id: column
            x: Theme.padding
            y: Theme.padding
            width: parent.width - 2 * Theme.padding
            spacing: Theme.spacing

            VLabel {
                objectName: "portalTitle"
                text: qsTr("Communities")
                font.pixelSize: Theme.titleSize
            }

            Row {
                spacing: Theme.spacing
                VButton {
                    id: createButton
                    objectName: "portalCreateCommunity"
                    text: qsTr("Create community")
                    primary: true
                    Accessible.name: text
                    focus: true
                    KeyNavigation.tab: openByKeyButton
                    onClicked: createDialog.openToCreate()
                }
                VButton {
                    id: openByKeyButton
                    objectName: "portalOpenByKey"
                    text: qsTr("Open by key")
                    Accessible.name: text
                    KeyNavigation.tab: importButton
                    onClicked: portal.openByKeyRequested()
                }
                VButton {
                    id: importButton
                    objectName: "portalImport"
                    text: qsTr("Import")
                    Accessible.name: text
                    onClicked: importView.open()
                }
            }

            VLabel {
                text: qsTr("Your communities")
                font.pixelSize: Theme.headingSize
            }
            VLabel {
                objectName: "portalNoCommunities"
                visible: ownCommunities.count === 0
                color: Theme.mutedText
                text: qsTr("You are not in any community yet.")
            }
            Repeater {
                model: ownCommunities
                delegate: Rectangle {
                    id: communityRow
                    required property string id
                    required property string name
                    required property string description
                    required property bool joined
                    // Its owner's text, its control and formatting characters as visible marks.
                    readonly property string shownName: ShownText.line(name)
                    objectName: "portalCommunity_" + id
                    width: column.width
                    height: 56
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: shownName
                    VLabel {
                        objectName: "portalCommunityName_" + communityRow.id
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.padding
                        anchors.right: openButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: communityRow.shownName
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                    }
                    VButton {
                        id: openButton
                        objectName: "portalOpenCommunity_" + communityRow.id
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.padding
                        anchors.verticalCenter: parent.verticalCenter
                        compact: true
                        text: qsTr("Open")
                        Accessible.name: qsTr("Open %1").arg(communityRow.shownName)
                        onClicked: portal.communitiesModule.navigateToCommunity(communityRow.id)
                    }
                }
            }

            Row {
                spacing: Theme.spacing
                VLabel {
                    text: qsTr("Directory")
                    font.pixelSize: Theme.headingSize
                }
                BusyIndicator {
                    id: curatedLoading
                    objectName: "curatedLoading"
                    running: !!portal.communitiesModule && portal.communitiesModule.curatedCommunitiesLoading
                    visible: running
                    height: 24
                    width: 24
                    Accessible.name: qsTr("Loading the directory")
                }
            }
            VLabel {
                objectName: "curatedEmpty"
                visible: curatedRows.count === 0 && !curatedLoading.running
                color: Theme.mutedText
                text: qsTr("No communities in the directory yet.")
            }
            Repeater {
                id: curatedRows
                model: portal.curated
                delegate: Rectangle {
                    id: curatedRow
                    required property string id
                    required property string name
                    required property string description
                    required property bool featured
                    required property bool joined
                    required property bool available
                    required property int members
                    // A request of the user's own that waits: the row says so and offers no
                    // second one.
                    readonly property bool requestPending: !joined && portal.myPendingRequests.indexOf(id) >= 0
                    // Its owner's text, its control and formatting characters as visible marks.
                    readonly property string shownName: ShownText.line(name)
                    objectName: "curatedCommunity_" + id
                    width: column.width
                    height: 76
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: featured ? Theme.accent : Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: featured ? qsTr("%1, featured").arg(shownName) : shownName
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.padding
                        anchors.right: buttons.left
                        anchors.rightMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        // A long name is cut short so that it and the featured mark keep
                        // clear of the row's buttons.
                        Row {
                            width: parent.width
                            spacing: 8
                            VLabel {
                                objectName: "curatedName_" + curatedRow.id
                                width: Math.min(implicitWidth,
                                                parent.width - (featuredMark.visible ? featuredMark.width + parent.spacing : 0))
                                text: curatedRow.available ? curatedRow.shownName : qsTr("Community not available")
                                wrapMode: Text.NoWrap
                                elide: Text.ElideRight
                                font.bold: true
                            }
                            Rectangle {
                                id: featuredMark
                                objectName: "featuredMark_" + curatedRow.id
                                visible: curatedRow.featured
                                radius: 4
                                color: Theme.accent
                                width: featuredText.implicitWidth + 12
                                height: featuredText.implicitHeight + 4
                                Accessible.role: Accessible.StaticText
                                Accessible.name: featuredText.text
                                Text {
                                    id: featuredText
                                    anchors.centerIn: parent
                                    text: qsTr("Featured")
                                    textFormat: Text.PlainText
                                    color: Theme.accentText
                                    font.pixelSize: Theme.smallSize
                                }
                            }
                        }
                        VLabel {
                            width: parent.width
                            text: ShownText.lines(curatedRow.description)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                        }
                        VLabel {
                            text: MessageText.memberCount(curatedRow.members)
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                        }
                    }
                    Row {
                        id: buttons
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.padding
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        VButton {
                            objectName: "viewCurated_" + curatedRow.id
                            compact: true
                            text: qsTr("View")
                            Accessible.name: qsTr("View %1").arg(curatedRow.shownName)
                            onClicked: portal.communitiesModule.navigateToCommunity(curatedRow.id)
                        }
                        VButton {
                            objectName: "joinCurated_" + curatedRow.id
                            compact: true
                            primary: true
                            visible: !curatedRow.joined && !curatedRow.requestPending
                            text: qsTr("Join")
                            Accessible.name: qsTr("Join %1").arg(curatedRow.shownName)
                            onClicked: portal.openJoin(curatedRow.id, curatedRow.name)
                        }
                        VButton {
                            objectName: "pendingCurated_" + curatedRow.id
                            compact: true
                            visible: curatedRow.requestPending
                            enabled: false
                            text: qsTr("Pending")
                            Accessible.name: qsTr("Your request to join %1 is waiting for an answer.").arg(curatedRow.shownName)
                        }
                    }
                }
            }
        }
    }

    CommunityCreateDialog {
        id: createDialog
        parent: T.Overlay.overlay
        communitiesModule: portal.communitiesModule
        mainModule: portal.mainModule
    }

    JoinCommunityDialog {
        id: joinDialog
        parent: T.Overlay.overlay
        communitiesModule: portal.communitiesModule
        mainModule: portal.mainModule
    }

    CommunityImportView {
        id: importView
        parent: T.Overlay.overlay
        communitiesModule: portal.communitiesModule
    }
}
