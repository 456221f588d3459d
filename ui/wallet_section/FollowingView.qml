// The addresses a wallet account follows (walletSectionFollowingAddresses): pick the
// account, narrow the list with a search text (Enter applies it), and page through it
// ten at a time with Previous and Next. Each row shows the followed address's ENS name
// (or its address), the address and its tags. Names and tags come from others and are
// shown as plain text, their control and formatting characters as visible marks;
// pictures they point to are not fetched.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "followingView"

    // The followed addresses' view (QML: walletSectionFollowingAddresses) and the accounts'.
    // Held untyped: the linter of Qt 6.4 knows no qlonglong, the type of its total.
    required property var followingView
    required property WalletAccountsView accountsView
    readonly property var rows: followingView ? followingView.model : null
    readonly property int total: followingView ? followingView.totalFollowingCount : 0
    readonly property int shownCount: rows ? rows.count : 0
    readonly property int pageSize: 10
    // The account whose followed addresses show; the first account until one is picked.
    property string userAddress: ""
    property string search: ""
    property int offset: 0
    // Between a request and its answer.
    property bool waiting: false

    function fetch() {
        if (!followingView || userAddress === "")
            return
        waiting = true
        followingView.fetchFollowingAddresses(userAddress, search, pageSize, offset)
    }
    function showAccount(address) {
        if (address === userAddress) return
        userAddress = address
        offset = 0
        fetch()
    }
    function applySearch(text) {
        search = text.trim()
        offset = 0
        fetch()
    }
    // Without a search the total says how far the pages go; with one, a full page
    // means there may be more.
    readonly property bool hasNext: search === "" ? offset + pageSize < total : shownCount === pageSize

    Connections {
        target: root.followingView
        function onFollowingAddressesUpdated(userAddress) {
            if (userAddress === root.userAddress || userAddress === "") root.waiting = false
        }
    }

    implicitWidth: 640
    implicitHeight: 480

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VLabel {
                objectName: "followingTitle"
                text: qsTr("Following")
                font.pixelSize: Theme.headingSize
                Accessible.role: Accessible.Heading
            }
            VLabel {
                objectName: "followingTotal"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.total === 1 ? qsTr("Following 1 address") : qsTr("Following %1 addresses").arg(root.total)
                color: Theme.mutedText
            }
        }

        // The account whose list shows, when there is a choice.
        Flow {
            objectName: "followingAccounts"
            visible: !!root.accountsView && !!root.accountsView.accounts && root.accountsView.accounts.count > 1
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            Repeater {
                model: root.accountsView ? root.accountsView.accounts : null
                onItemAdded: function(index, item) { if (root.userAddress === "") root.showAccount(item.address) }
                delegate: VButton {
                    required property string name
                    required property string address
                    objectName: "followingAccount_" + address
                    text: name
                    compact: true
                    primary: root.userAddress === address
                    Accessible.name: qsTr("Followed by %1").arg(name)
                    onClicked: root.showAccount(address)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VTextField {
                id: searchField
                objectName: "followingSearchField"
                Layout.fillWidth: true
                focus: true
                placeholderText: qsTr("Search by name, address or tag")
                label: qsTr("Search followed addresses")
                onAccepted: root.applySearch(text)
            }
            VButton {
                objectName: "followingSearchButton"
                text: qsTr("Search")
                compact: true
                onClicked: root.applySearch(searchField.text)
            }
        }

        VLabel {
            objectName: "followingEmpty"
            visible: root.shownCount === 0 && !root.waiting && root.userAddress !== ""
            text: root.search === "" ? qsTr("This account follows no addresses") : qsTr("No followed address matches")
            color: Theme.mutedText
        }

        ListView {
            id: list
            objectName: "followingList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            clip: true
            spacing: Theme.spacing / 2
            model: root.rows
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Followed addresses")
            // The pager scrolls with the rows, after the last one.
            footer: RowLayout {
                width: ListView.view ? ListView.view.width : 0
                spacing: Theme.spacing
                VButton {
                    objectName: "followingPrevious"
                    text: qsTr("Previous")
                    compact: true
                    enabled: root.offset > 0 && !root.waiting
                    onClicked: { root.offset = Math.max(0, root.offset - root.pageSize); root.fetch() }
                }
                VLabel {
                    objectName: "followingPageLabel"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.shownCount === 0 ? ""
                        : root.search === ""
                            ? qsTr("%1–%2 of %3").arg(root.offset + 1).arg(root.offset + root.shownCount).arg(root.total)
                            : qsTr("%1–%2").arg(root.offset + 1).arg(root.offset + root.shownCount)
                    color: Theme.mutedText
                }
                VButton {
                    objectName: "followingNext"
                    text: qsTr("Next")
                    compact: true
                    enabled: root.hasNext && !root.waiting
                    onClicked: { root.offset += root.pageSize; root.fetch() }
                }
            }

            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property string address
                required property string ensName
                required property string tags
                readonly property var tagList: tags === "" ? [] : tags.split(",").map(tag => ShownText.line(tag))
                readonly property string shownName: ShownText.line(name)

                objectName: "followingRow_" + index
                width: ListView.view.width
                height: content.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: ListView.isCurrentItem && list.activeFocus ? Theme.selected : Theme.surface
                border.color: Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: tagList.length > 0 ? qsTr("%1, tags %2").arg(shownName).arg(tagList.join(", ")) : shownName

                RowLayout {
                    id: content
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spacing
                    spacing: Theme.spacing

                    Avatar {
                        name: row.ensName !== "" ? row.ensName : "#"
                        Layout.alignment: Qt.AlignTop
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacing / 4
                        VLabel {
                            objectName: "followingRowName_" + row.index
                            Layout.fillWidth: true
                            text: row.shownName
                            font.bold: true
                            wrapMode: Text.WrapAnywhere
                        }
                        VLabel {
                            objectName: "followingRowAddress_" + row.index
                            visible: row.ensName !== ""
                            Layout.fillWidth: true
                            text: row.address
                            color: Theme.mutedText
                            font.family: "monospace"
                            font.pixelSize: Theme.smallSize
                            wrapMode: Text.WrapAnywhere
                        }
                        Flow {
                            objectName: "followingRowTags_" + row.index
                            visible: row.tagList.length > 0
                            Layout.fillWidth: true
                            spacing: Theme.spacing / 2
                            Repeater {
                                model: row.tagList
                                delegate: Rectangle {
                                    id: chip
                                    required property int index
                                    required property string modelData
                                    implicitWidth: tagText.implicitWidth + Theme.spacing
                                    implicitHeight: tagText.implicitHeight + Theme.spacing / 2
                                    radius: Theme.radius
                                    color: Theme.infoFill
                                    VLabel {
                                        id: tagText
                                        objectName: "followingRowTag_" + row.index + "_" + chip.index
                                        anchors.centerIn: parent
                                        text: chip.modelData
                                        font.pixelSize: Theme.smallSize
                                        wrapMode: Text.NoWrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
