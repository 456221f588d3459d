// A community's activity as a page of its section, for its managers: how many messages
// its channels got in each of the last seven days, asked from the backend when the page
// opens (or again on Refresh), the newest day first. Beneath the list, on request, the
// metrics text exactly as the section hands it over; it shows by itself when it holds no
// days to list. Escape or Close goes back to the open channel.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../controls"

FocusScope {
    id: view
    objectName: "communityMetricsView"

    // The section's view (chat_section::View): the metrics requests and overviewChartData.
    property var sectionModule: null
    property string communityName: ""

    signal closeRequested()

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Activity of %1").arg(ShownText.line(communityName))
    Keys.onEscapePressed: closeRequested()

    readonly property int days: 7
    readonly property real dayMs: 24 * 60 * 60 * 1000

    // Intervals of one day each, ending now, the newest first.
    function lastDays() {
        const now = Date.now()
        const intervals = []
        for (let day = 0; day < days; ++day)
            intervals.push({ startTimestamp: Math.floor(now - (day + 1) * dayMs) + 1, endTimestamp: Math.floor(now - day * dayMs) })
        return intervals
    }
    function refresh() {
        if (sectionModule) sectionModule.collectCommunityMetricsMessagesCount(JSON.stringify(lastDays()))
    }
    Component.onCompleted: refresh()

    // The metrics text as the section holds it, and its intervals once it reads as JSON.
    readonly property string metricsText: sectionModule ? String(sectionModule.overviewChartData) : ""
    readonly property var intervals: {
        try {
            const parsed = JSON.parse(metricsText)
            return parsed && Array.isArray(parsed.intervals) ? parsed.intervals : []
        } catch (error) {
            return []
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            Text {
                objectName: "communityMetricsTitle"
                text: qsTr("Activity of %1").arg(ShownText.line(view.communityName))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.headingSize
                color: Theme.text
                Layout.fillWidth: true
            }
            VButton {
                objectName: "refreshCommunityMetrics"
                text: qsTr("Refresh")
                implicitWidth: 92
                KeyNavigation.tab: closeButton
                onClicked: view.refresh()
            }
            VButton {
                id: closeButton
                objectName: "closeCommunityMetrics"
                text: qsTr("Close")
                implicitWidth: 92
                onClicked: view.closeRequested()
            }
        }
        Text {
            text: qsTr("Messages in the channels, day by day")
            textFormat: Text.PlainText
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        ListView {
            id: intervalList
            objectName: "communityMetricsIntervals"
            model: view.intervals
            interactive: false
            activeFocusOnTab: true
            focus: true
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Messages per day")

            delegate: Text {
                required property int index
                required property var modelData

                objectName: "communityMetricsInterval_" + index
                width: ListView.view ? ListView.view.width : 0
                text: (Number(modelData.count) === 1 ? qsTr("%1: %2 message") : qsTr("%1: %2 messages"))
                          .arg(new Date(Number(modelData.endTimestamp)).toLocaleDateString(Qt.locale(), Locale.ShortFormat))
                          .arg(Number(modelData.count))
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                color: Theme.text
                Accessible.role: Accessible.ListItem
                Accessible.name: text
            }
        }
        VButton {
            id: rawToggle
            objectName: "toggleCommunityMetricsText"
            property bool showing: false
            visible: view.intervals.length > 0
            text: showing ? qsTr("Hide the raw data") : qsTr("Show the raw data")
            implicitWidth: Math.max(140, contentItem.implicitWidth + 2 * Theme.padding)
            onClicked: showing = !showing
        }
        Text {
            objectName: "communityMetricsText"
            visible: rawToggle.showing || view.intervals.length === 0
            text: view.metricsText
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
    }
}
