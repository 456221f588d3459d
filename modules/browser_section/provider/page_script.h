// The script put into every page the browser opens, before the page's own scripts: it
// offers the page window.ethereum, whose request() sends the call over the page's web
// channel to its PageChannel ("veltrixProvider") and settles with the reply of that id.
// It needs the web channel's client script (qwebchannel.js) injected before it.
#pragma once

namespace browser_section::provider {

extern const char* const kPageScript;

}  // namespace browser_section::provider
