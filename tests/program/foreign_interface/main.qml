// The interface of another build: a main document that loads, and says that it is
// the one shown. Like every main document it takes the program's root views.
import QtQuick
import QtQuick.Window

Window {
    width: 200
    height: 100
    visible: true
    required property QtObject views
    Component.onCompleted: console.warn("the foreign interface is shown")
}
