// When something last happened, as a chat list says it: the time for today, the weekday
// within the last week, the date before that.
.pragma library

function lastActivity(ms, now, locale) {
    if (!(ms > 0)) return ""
    const then = new Date(ms)
    const startOfToday = new Date(now.getFullYear(), now.getMonth(), now.getDate())
    if (then >= startOfToday) return then.toLocaleTimeString(locale, "HH:mm")
    const startOfWeek = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 6)
    if (then >= startOfWeek) return locale.dayName(then.getDay(), 1)
    return then.toLocaleDateString(locale, "d MMM yyyy")
}
