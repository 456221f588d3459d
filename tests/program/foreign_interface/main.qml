// The interface of another build: a main document that loads, and says that it is
// the one shown.
import QtQuick
import QtQuick.Window

Window {
    width: 200
    height: 100
    visible: true
    Component.onCompleted: console.warn("the foreign interface is shown")
}
