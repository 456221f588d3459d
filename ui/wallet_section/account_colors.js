// The colours of the account colour ids, in the order the edit dialog offers them.
.pragma library

var ids = ["primary", "purple", "orange", "army", "turquoise", "sky", "yellow", "pink", "copper", "camel",
           "magenta"]
var names = ["Blue", "Purple", "Orange", "Army", "Turquoise", "Sky", "Yellow", "Pink", "Copper", "Camel",
             "Magenta"]
var colours = ["#4360df", "#887af9", "#fe8f59", "#216266", "#2a799b", "#1992d7", "#f6af3c", "#f66f8f",
               "#cb6256", "#c78f67", "#ec266c"]

// The place of an id in the lists; the backend's records carry the ids upper-cased.
function indexOf(id) {
    return ids.indexOf(String(id).toLowerCase())
}
// An unknown id is shown in the first colour.
function colourOf(id) {
    var i = indexOf(id)
    return colours[i < 0 ? 0 : i]
}
function nameOf(id) {
    var i = indexOf(id)
    return i < 0 ? id : names[i]
}
