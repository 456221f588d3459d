// The reason a form shows for a route the router did not find: the router's own words,
// or its code when it gave none, or the form's fallback when it gave neither. One
// answer carries data for the program in place of words: "WR-002" names, as JSON
// {"token", "chainId"}, the chain whose own currency cannot pay the fees; that one is
// put into words here.
.pragma library

function routeErrorText(errCode, errDescription, fallback) {
    if (errCode === "WR-002") {
        let noGas = null
        try { noGas = JSON.parse(errDescription) } catch (error) { noGas = null }
        if (noGas && typeof noGas.token === "string" && noGas.token !== "")
            return qsTr("not enough %1 to pay the fees on chain %2").arg(noGas.token).arg(noGas.chainId)
    }
    if (errDescription !== "") return errDescription
    return errCode !== "" ? errCode : (fallback === undefined ? "" : fallback)
}
