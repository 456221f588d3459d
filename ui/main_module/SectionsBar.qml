// The bar of the window's sections: one entry per enabled section with its symbol and
// badge. The personal chats come first, then the communities, then the fixed sections,
// and the settings last; the sections model keeps its own order, which the bar only
// groups. A click, Enter or Space activates a section; Ctrl+1 to Ctrl+9 activate the
// first nine entries as the bar shows them. In a narrow window only the symbols show.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"
import "../communities"

FocusScope {
    id: bar
    objectName: "sectionsBar"

    // The communities portal's module, which creates communities.
    property CommunitiesView portalModule: null

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    readonly property var sections: mainModule ? mainModule.sectionsModel : null
    // Only the symbols, with the names as tool tips.
    property bool narrow: false
    // Room kept free at the foot of the bar (the status selector).
    property int footHeight: 0

    // The bar's groups in the order they stand.
    enum Group {
        Chats,
        Communities,
        Fixed,
        Settings
    }
    // The enabled sections each group lists, by the section types they hold, in the
    // model's order; a group's list makes buttons for its own rows only.
    readonly property var groupFilters: [
        { group: SectionsBar.Chats, roleValues: { enabled: true, sectionType: SectionType.Chat }, excluded: {} },
        { group: SectionsBar.Communities, roleValues: { enabled: true, sectionType: SectionType.Community },
          excluded: {} },
        { group: SectionsBar.Fixed, roleValues: { enabled: true },
          excluded: { sectionType: [SectionType.Chat, SectionType.Community, SectionType.ProfileSettings] } },
        { group: SectionsBar.Settings, roleValues: { enabled: true, sectionType: SectionType.ProfileSettings },
          excluded: {} }
    ]
    // The enabled sections' ids as the bar shows them.
    function shownIds() {
        const ids = []
        if (!sections) return ids
        for (let row = 0; row < groups.count; ++row) {
            const entry = groups.itemAt(row)
            if (!entry) continue
            for (let i = 0; i < entry.count; ++i) {
                const button = entry.itemAt(i)
                if (button) ids.push(button.model.id)
            }
        }
        return ids
    }
    function activateNth(n) {
        const ids = shownIds()
        if (n < ids.length) bar.mainModule.setActiveSectionById(ids[n])
    }

    // Wide enough for "Communities Portal", the longest fixed name, beside its symbol.
    implicitWidth: narrow ? 64 : 226
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Sections")

    Rectangle {
        anchors.fill: parent
        color: Theme.sidebar
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: Theme.border
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: bar.footHeight
        contentHeight: column.implicitHeight + 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 8
            width: scroller.width - 16
            spacing: 2

            Repeater {
                id: groups
                model: bar.groupFilters
                delegate: Column {
                    id: group
                    required property var modelData
                    readonly property int count: entries.count
                    function itemAt(i) { return entries.itemAt(i) }
                    width: column.width
                    spacing: 2
                    // A thin line before the fixed sections.
                    Rectangle {
                        visible: group.modelData.group === SectionsBar.Fixed
                        width: parent.width
                        height: visible ? 1 : 0
                        color: Theme.border
                        opacity: 0.6
                    }
                    Repeater {
                        id: entries
                        model: RowFilterModel {
                            sourceModel: bar.sections
                            roleValues: group.modelData.roleValues
                            excludedRoleValues: group.modelData.excluded
                        }
                        delegate: SectionButton {
                            width: group.width
                            narrow: bar.narrow
                            onActivated: (sectionId) => bar.mainModule.setActiveSectionById(sectionId)
                        }
                    }
                }
            }

            // Below the sections: a new community of the user's own.
            ItemDelegate {
                id: createCommunity
                objectName: "openCreateCommunity"
                width: column.width
                // Laid out as the sections' buttons are, so that its symbol and name stand
                // in their columns.
                height: 44
                leftPadding: bar.narrow ? 0 : 10
                rightPadding: bar.narrow ? 0 : 8
                text: qsTr("Create community")
                enabled: !!bar.mainModule && bar.mainModule.sectionsLoaded
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                ToolTip.visible: bar.narrow && hovered
                ToolTip.delay: 400
                ToolTip.text: text
                background: Rectangle {
                    radius: Theme.radius
                    color: createCommunity.hovered ? Theme.hover : "transparent"
                    border.width: createCommunity.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                contentItem: Item {
                    implicitHeight: 32
                    Text {
                        id: createSymbol
                        objectName: "createCommunitySymbol"
                        width: 32
                        height: 32
                        anchors.verticalCenter: parent.verticalCenter
                        x: bar.narrow ? Math.round((parent.width - width) / 2) : 0
                        text: "+"
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 22
                        color: Theme.accentOnBackground
                        opacity: createCommunity.enabled ? 1 : 0.5
                    }
                    Text {
                        objectName: "createCommunityName"
                        visible: !bar.narrow
                        anchors.left: createSymbol.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: createCommunity.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySize
                        color: Theme.accentOnBackground
                        opacity: createCommunity.enabled ? 1 : 0.5
                    }
                }
                onClicked: createCommunityDialog.openToCreate()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }

    // Made at its first opening and kept.
    LazyPopup {
        id: createCommunityDialog
        sourceComponent: CommunityCreateDialog {
            parent: T.Overlay.overlay
            communitiesModule: bar.portalModule
            mainModule: bar.mainModule
        }
        function openToCreate() { popup().openToCreate() }
    }

    Instantiator {
        model: 9
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            context: Qt.WindowShortcut
            onActivated: bar.activateNth(index)
        }
    }
}
