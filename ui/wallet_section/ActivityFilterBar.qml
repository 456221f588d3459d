// The activity filter bar under the choices of the title's row (ActivityFilterChips):
// the counterparty, typed or picked among the recipients of the accounts' activity,
// applied at once through the view's applyFilter. The
// recipients, the collectibles and the oldest activity time (where "All time" starts)
// are asked for again whenever the controller's accounts or chains change; "More
// recipients" and "More collectibles" ask for the next pages. Addresses and names come
// from others and are shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

RowLayout {
    id: bar
    objectName: "activityFilterBar"
    spacing: Theme.spacing / 2

    // The ActivityView whose filter this bar sets.
    required property var view
    readonly property var controller: view.controller
    readonly property var collectibles: controller ? controller.collectiblesModel : null
    readonly property var recipients: controller ? controller.recipientsModel : null

    function refresh() {
        if (!controller)
            return
        controller.updateCollectiblesModel()
        controller.updateRecipientsModel()
        controller.updateStartTimestamp()
    }
    onControllerChanged: refresh()
    Component.onCompleted: refresh()
    Connections {
        target: bar.view.status
        // Once the new session has started, so that the answers carry its id.
        function onFilterChainsChanged() { refreshLater.restart() }
    }
    Connections {
        target: bar.collectibles
        function onLoadMoreItems() { bar.controller.loadMoreCollectibles() }
    }
    Connections {
        target: bar.view
        function onCounterpartyChanged() {
            if (counterpartyField.text.trim() !== bar.view.counterparty)
                counterpartyField.text = bar.view.counterparty
        }
    }
    Timer {
        id: refreshLater
        interval: 0
        onTriggered: bar.refresh()
    }

    // The counterparty, typed, or picked among the counterparties of the accounts' activity:
    // they stand on the rest of the field's row, as many as fit, the rest scrolled into
    // view (by the slim scroll bar under them, which keeps its room so that nothing moves
    // once it is needed, or by Tab); each is shown by its saved name when there is one;
    // "More recipients" at the row's end.
    VTextField {
        id: counterpartyField
        objectName: "activityFilterCounterpartyField"
        Layout.preferredWidth: 200
        Layout.alignment: Qt.AlignTop
        placeholderText: qsTr("Counterparty address")
        Accessible.name: qsTr("Counterparty address")
        onAccepted: { bar.view.counterparty = text.trim(); bar.view.applyFilter() }
    }
    ListView {
        id: recipientList
        objectName: "activityFilterRecipients"
        Layout.fillWidth: true
        Layout.preferredHeight: 40 + scrollBar.implicitHeight
        visible: count > 0
        orientation: ListView.Horizontal
        spacing: Theme.spacing / 2
        clip: true
        ScrollBar.horizontal: ScrollBar {
            id: scrollBar
            objectName: "activityFilterRecipientsScrollBar"
            policy: ScrollBar.AlwaysOn
            padding: 1
            visible: recipientList.contentWidth > recipientList.width
        }
        boundsBehavior: Flickable.StopAtBounds
        model: bar.recipients
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Counterparties")
        delegate: VButton {
            required property int index
            required property string address
            readonly property string savedName: bar.view.savedName(address)
            // The address as the wallet writes it everywhere, in its EIP-55 form.
            readonly property string shownAddress: SendForm.shownAddress(address)
            compact: true
            width: Math.min(implicitWidth, 200)
            // A saved name longer than the chip is cut at its end; its tool tip and
            // accessible name hold it whole with the address.
            property bool elideOk: true
            ToolTip.visible: hovered && implicitWidth > width
            ToolTip.delay: 500
            ToolTip.text: savedName !== "" ? savedName + "\n" + shownAddress : shownAddress
            objectName: "activityFilterRecipient_" + index
            // Addresses of one history often share their first digits: cut at the end
            // they would all read alike, so they show their first and last digits.
            text: savedName !== "" ? savedName : SendForm.shortAddress(address)
            primary: bar.view.counterparty.toLowerCase() === address.toLowerCase()
            Accessible.name: qsTr("Counterparty: %1").arg(savedName !== "" ? savedName + ", " + shownAddress : shownAddress)
            // Tab brings the chip into view; a click leaves the row where it is, so that
            // nothing moves under the pointer.
            onActiveFocusChanged: if (activeFocus && (focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason))
                                      recipientList.positionViewAtIndex(index, ListView.Contain)
            onClicked: { bar.view.counterparty = address; bar.view.applyFilter() }
        }
        footer: Item {
            width: moreRecipients.visible ? moreRecipients.width + Theme.spacing / 2 : 0
            height: 40
            VButton {
                id: moreRecipients
                objectName: "activityFilterRecipientsMore"
                anchors.right: parent.right
                compact: true
                visible: !!bar.recipients && bar.recipients.hasMore
                enabled: !(bar.view.status && bar.view.status.loadingRecipients)
                text: qsTr("More recipients")
                onClicked: bar.controller.loadMoreRecipients()
            }
        }
    }
}
