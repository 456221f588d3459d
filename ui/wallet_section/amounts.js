// Amounts as the wallet shows them: a CurrencyAmount in its own decimals, trailing
// zeroes dropped where it asks, with its symbol after a code ("1.5 ETH", "2 USD") or
// before a sign ("$2").
.pragma library

function money(amount) {
    if (!amount) return ""
    let digits = Number(amount.amount).toLocaleString(Qt.locale("en_US"), 'f', amount.displayDecimals)
    if (amount.stripTrailingZeroes && digits.indexOf(".") >= 0)
        digits = digits.replace(/\.?0+$/, "")
    const symbol = amount.symbol
    if (!symbol) return digits
    return /^[A-Za-z]{2,}$/.test(symbol) ? digits + " " + symbol : symbol + digits
}

// Wei as ether, up to six decimals, trailing zeroes dropped ("42000000000000" is "0.000042").
function ether(wei) {
    const n = Number(wei) / 1e18
    return n.toLocaleString(Qt.locale("en_US"), 'f', 6).replace(/\.?0+$/, "")
}

// A decimal amount in whole units as base units ("0.5" with 18 decimals is
// 500000000000000000); "" for anything that is not a plain positive number.
function baseUnits(text, decimals) {
    const m = /^(\d*)(?:\.(\d*))?$/.exec(String(text).trim())
    if (!m || (m[1] === "" && (m[2] === undefined || m[2] === ""))) return ""
    const fraction = (m[2] || "")
    if (fraction.length > decimals) return ""
    const digits = ((m[1] || "") + fraction + "0".repeat(decimals - fraction.length)).replace(/^0+/, "")
    return digits === "" ? "" : digits
}
