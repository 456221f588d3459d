// The collectibles the wallet's accounts own (walletSectionAllCollectibles): a grid of
// pictures with their names and collections that asks for the next page when the
// user reaches its end; grouped under headings by collection or by community when
// the user chooses so (kept by the module); a click or Enter on one opens its details
// (walletSection.collectibleDetailsController): name, collection, description,
// traits and owners, and Back or Escape returns to the grid. Names, descriptions and
// traits come from others and are shown as plain text; pictures load only from https
// or file URLs.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "collectiblesView"

    // The collectibles' view (QML: walletSectionAllCollectibles) and the wallet section's.
    required property WalletCollectiblesView collectiblesView
    required property WalletSectionView walletView
    readonly property var collectibles: collectiblesView ? collectiblesView.allCollectiblesModel : null
    readonly property var detailsController: walletView ? walletView.collectibleDetailsController : null
    readonly property var entry: detailsController ? detailsController.detailedEntry : null
    readonly property bool byCollection: !!collectiblesView && collectiblesView.collectibleGroupByCollection
    readonly property bool byCommunity: !!collectiblesView && collectiblesView.collectibleGroupByCommunity
    readonly property bool grouped: byCollection || byCommunity
    property bool detailsOpen: false
    // The headings of the grouped view, in the order their first collectible comes.
    property var groups: []

    // The group a collectible belongs to under the chosen grouping.
    function groupKey(communityId, collectionUid, collectionName) {
        let key = ""
        if (byCommunity)
            key += "community:" + communityId + ";"
        if (byCollection)
            key += "collection:" + (collectionUid !== "" ? collectionUid : collectionName)
        return key
    }
    // The role values of a group's rows, which its tiles' filter keeps (as groupKey reads them).
    function groupRoles(communityId, collectionUid, collectionName) {
        const roles = {}
        if (byCommunity)
            roles.communityId = communityId
        if (byCollection) {
            roles.collectionUid = collectionUid
            if (collectionUid === "")
                roles.collectionName = collectionName
        }
        return roles
    }
    function groupTitle(communityId, collectionName) {
        if (byCommunity && !byCollection)
            return communityId !== "" ? qsTr("Community: %1").arg(collectionName) : qsTr("Not from a community")
        return collectionName !== "" ? collectionName : qsTr("No collection")
    }
    function rebuildGroups() {
        if (!grouped) {
            groups = []
            return
        }
        const seen = {}
        const list = []
        for (let i = 0; i < harvest.count; ++i) {
            const row = harvest.objectAt(i)
            if (!row)
                continue
            const key = groupKey(row.communityId, row.collectionUid, row.collectionName)
            if (seen[key])
                continue
            seen[key] = true
            list.push({ key: key, title: groupTitle(row.communityId, row.collectionName),
                        roles: groupRoles(row.communityId, row.collectionUid, row.collectionName) })
        }
        groups = list
    }
    // The next page once the user is at the end and the backend has more.
    function fetchMoreAtEnd(atEnd) {
        if (atEnd && collectibles && collectibles.hasMore && !collectibles.isFetching)
            collectibles.loadMore()
    }
    function openDetails(chainId, contractAddress, tokenId) {
        if (!detailsController)
            return
        detailsController.getDetailedCollectible(chainId, contractAddress, tokenId)
        detailsOpen = true
        details.focusBack()
    }
    function closeDetails() {
        if (!detailsOpen)
            return
        detailsOpen = false
        if (detailsController)
            detailsController.resetDetailedCollectible()
        if (grouped)
            groupedList.forceActiveFocus()
        else
            grid.forceActiveFocus()
    }

    onGroupedChanged: rebuildGroups()
    onByCollectionChanged: rebuildGroups()
    onByCommunityChanged: rebuildGroups()

    implicitWidth: 640
    implicitHeight: 480
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Collectibles")
    Keys.onEscapePressed: function(event) {
        event.accepted = root.detailsOpen
        root.closeDetails()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // The headings follow the rows once a change of them is complete, not row by row.
    Timer {
        id: regroup
        interval: 0
        onTriggered: root.rebuildGroups()
    }
    // A page that leaves the grid's end in view asks for the next one.
    Timer {
        id: atEndCheck
        interval: 0
        onTriggered: root.fetchMoreAtEnd(grid.visible && grid.atYEnd)
    }
    // Each row's grouping data, read for the headings of the grouped view.
    Instantiator {
        id: harvest
        active: root.grouped
        model: root.grouped ? root.collectibles : null
        delegate: QtObject {
            required property string communityId
            required property string collectionUid
            required property string collectionName
            onCollectionNameChanged: regroup.restart()
        }
        onObjectAdded: regroup.restart()
        onObjectRemoved: regroup.restart()
    }

    // The grid, or the groups, with the grouping switches.
    ColumnLayout {
        objectName: "collectiblesListPage"
        anchors.fill: parent
        spacing: Theme.spacing / 2
        visible: !root.detailsOpen

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VLabel {
                objectName: "collectiblesTitle"
                Layout.fillWidth: true
                text: qsTr("Collectibles")
                font.bold: true
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.Heading
            }
            SettingSwitch {
                objectName: "collectiblesGroupByCollection"
                text: qsTr("Group by collection")
                value: root.byCollection
                enabled: !!root.collectiblesView
                onChangeRequested: root.collectiblesView.toggleCollectibleGroupByCollection()
            }
            SettingSwitch {
                objectName: "collectiblesGroupByCommunity"
                text: qsTr("Group by community")
                value: root.byCommunity
                enabled: !!root.collectiblesView
                onChangeRequested: root.collectiblesView.toggleCollectibleGroupByCommunity()
            }
        }

        VLabel {
            objectName: "collectiblesEmpty"
            visible: !!root.collectibles && root.collectibles.count === 0 && !root.collectibles.isFetching
            text: root.collectibles && root.collectibles.isError ? qsTr("Collectibles could not be loaded")
                                                                 : qsTr("No collectibles to show")
            color: root.collectibles && root.collectibles.isError ? Theme.danger : Theme.mutedText
        }
        VLabel {
            objectName: "collectiblesLoading"
            visible: !!root.collectibles && root.collectibles.isFetching
            text: qsTr("Loading collectibles…")
            color: Theme.mutedText
            Accessible.role: Accessible.Indicator
        }

        GridView {
            id: grid
            objectName: "collectiblesGrid"
            visible: !root.grouped
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            focus: !root.grouped
            activeFocusOnTab: !root.grouped
            keyNavigationEnabled: true
            currentIndex: -1
            cellWidth: 184
            cellHeight: 224
            model: root.grouped ? null : root.collectibles
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Collectibles")
            onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
            onAtYEndChanged: root.fetchMoreAtEnd(atYEnd)
            onCountChanged: atEndCheck.restart()
            Keys.onReturnPressed: if (currentItem) (currentItem as CollectibleTile).activated()
            Keys.onEnterPressed: if (currentItem) (currentItem as CollectibleTile).activated()

            // The tile's own properties take the row's roles: roles declared on the tile
            // under the same names would hide the tile's properties from its own bindings.
            delegate: CollectibleTile {
                required property int index
                required property var model

                objectName: "collectibleTile_" + uid
                uid: model.uid
                name: model.name
                collectionName: model.collectionName
                imageUrl: model.imageUrl
                backgroundColor: model.backgroundColor
                width: grid.cellWidth - Theme.spacing / 2
                height: grid.cellHeight - Theme.spacing / 2
                highlighted: GridView.isCurrentItem && grid.activeFocus
                onActivated: {
                    grid.currentIndex = index
                    root.openDetails(model.chainId, model.contractAddress, model.tokenId)
                }
            }
        }

        // The grouped view: a heading per group with its collectibles beneath.
        ListView {
            id: groupedList
            objectName: "collectiblesGroups"
            visible: root.grouped
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing
            model: root.grouped ? root.groups : []
            activeFocusOnTab: root.grouped
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Collectibles by group")
            onAtYEndChanged: root.fetchMoreAtEnd(atYEnd)
            // The keyboard goes on to the first collectible.
            onActiveFocusChanged: {
                if (activeFocus) {
                    const first = nextItemInFocusChain(true)
                    if (first && first !== groupedList && first.objectName.startsWith("collectibleTile_"))
                        first.forceActiveFocus()
                }
            }

            delegate: ColumnLayout {
                id: group
                required property var modelData
                objectName: "collectiblesGroup_" + modelData.title
                width: ListView.view.width
                spacing: Theme.spacing / 2
                VLabel {
                    objectName: "collectiblesGroupTitle_" + group.modelData.title
                    Layout.fillWidth: true
                    text: ShownText.line(group.modelData.title)
                    font.bold: true
                    color: Theme.mutedText
                    Accessible.role: Accessible.Heading
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spacing / 2
                    Repeater {
                        // The group's own collectibles only.
                        model: RowFilterModel {
                            sourceModel: root.collectibles
                            roleValues: group.modelData.roles
                        }
                        delegate: CollectibleTile {
                            required property var model

                            objectName: "collectibleTile_" + uid
                            uid: model.uid
                            name: model.name
                            collectionName: model.collectionName
                            imageUrl: model.imageUrl
                            backgroundColor: model.backgroundColor
                            width: grid.cellWidth - Theme.spacing / 2
                            height: grid.cellHeight - Theme.spacing / 2
                            activeFocusOnTab: true
                            highlighted: activeFocus
                            Keys.onReturnPressed: activated()
                            Keys.onEnterPressed: activated()
                            Keys.onRightPressed: nextItemInFocusChain(true).forceActiveFocus()
                            Keys.onLeftPressed: nextItemInFocusChain(false).forceActiveFocus()
                            onActivated: root.openDetails(model.chainId, model.contractAddress, model.tokenId)
                        }
                    }
                }
            }
        }
    }

    // The details of the collectible opened.
    CollectibleDetails {
        id: details
        anchors.fill: parent
        visible: root.detailsOpen
        detailsController: root.detailsController
        entry: root.entry
        onBackRequested: root.closeDetails()
    }
}
