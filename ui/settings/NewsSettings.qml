// News settings: whether Veltrix's news feed is also read from its RSS source. How
// news notifies is among the notification settings.
import QtQuick
import "../controls"

Column {
    id: section
    objectName: "newsSettings"

    property var settings: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("News")
    }
    SettingSwitch {
        objectName: "newsRssSwitch"
        width: parent.width
        enabled: !!section.settings
        text: qsTr("Get Veltrix news through RSS")
        value: !!section.settings && section.settings.newsRSSEnabled
        onChangeRequested: function(value) { section.settings.newsRSSEnabled = value }
    }
}
