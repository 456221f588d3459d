#include "modules/browser_section/provider/page_script.h"

namespace browser_section::provider {

// The transport may show up only after the document began, so the script waits for it
// briefly; calls made before the channel is there queue on the promise.
const char* const kPageScript = R"JS((function () {
  "use strict";
  if (window.ethereum) return;
  var pending = {};
  var nextId = 1;
  var ready = new Promise(function (resolve) {
    var tries = 0;
    function connect() {
      if (typeof qt === "undefined" || !qt.webChannelTransport || typeof QWebChannel === "undefined") {
        if (++tries < 500) setTimeout(connect, 20);
        return;
      }
      new QWebChannel(qt.webChannelTransport, function (channel) {
        var provider = channel.objects.veltrixProvider;
        provider.response.connect(function (text) {
          var reply;
          try { reply = JSON.parse(text); } catch (e) { return; }
          var entry = reply && pending[reply.id];
          if (!entry) return;
          delete pending[reply.id];
          if (reply.error) {
            var error = new Error(String(reply.error.message));
            error.code = reply.error.code;
            entry.reject(error);
          } else {
            entry.resolve(reply.result);
          }
        });
        resolve(provider);
      });
    }
    connect();
  });
  var ethereum = {
    isVeltrix: true,
    request: function (args) {
      var method = args && typeof args.method === "string" ? args.method : "";
      var params = args && Array.isArray(args.params) ? args.params : [];
      return ready.then(function (provider) {
        return new Promise(function (resolve, reject) {
          var id = nextId++;
          pending[id] = { resolve: resolve, reject: reject };
          provider.request(JSON.stringify({ id: id, method: method, params: params }));
        });
      });
    }
  };
  Object.defineProperty(window, "ethereum", { value: Object.freeze(ethereum), writable: false });
})();
)JS";

}  // namespace browser_section::provider
