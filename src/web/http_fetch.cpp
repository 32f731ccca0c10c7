// Web requests in the page: the browser's fetch() instead of libcurl and its workers. The
// contract is the native one: every request has a timeout and a body cap, only http(s) is
// fetched, and results wait until Http::Pump at the start of a frame. Differences the
// browser imposes: redirects are followed by the browser (maxRedirects 0 fails instead of
// handing the 3xx back), and cross-origin answers need the server's CORS consent.
#include "engine/net/http.h"
#include "engine/net/http_waiting.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
namespace {

using detail::HttpFinished;
using detail::HttpWaitingMap;

// Answers wait here until Pump takes them. Being a local static, the queue exists from its first
// use, whatever the order of static initialisation.
std::vector<HttpFinished>& FinishedQueue() {
  static std::vector<HttpFinished> q;
  return q;
}
// Empty unless SetTransport installed one; while set, it answers in place of fetch().
Http::Transport& TestTransport() {
  static Http::Transport t;
  return t;
}

// Starts one transfer; the answer comes back through cd_http_done.
EM_JS(void, cd_fetch_start, (double id, const char* method, const char* url, const char* headersJson,
                             const char* body, int bodyLen, double timeoutMs, double cap, int truncate,
                             int follow), {
  const key = String(id);
  const ctl = new AbortController();
  Module.cdFetches = Module.cdFetches || {};
  Module.cdFetches[key] = ctl;
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; ctl.abort(); }, timeoutMs);
  const init = {
    method: UTF8ToString(method),
    headers: JSON.parse(UTF8ToString(headersJson)),
    signal: ctl.signal,
    redirect: follow ? 'follow' : 'error',
    credentials: 'omit',
  };
  if (bodyLen > 0) init.body = HEAPU8.slice(body, body + bodyLen);
  const finish = (status, bytes, type, error, truncated) => {
    clearTimeout(timer);
    if (!(key in Module.cdFetches)) return;  // cancelled
    delete Module.cdFetches[key];
    const n = bytes ? bytes.length : 0;
    const p = _malloc(n + 1);
    if (n) HEAPU8.set(bytes, p);
    const str = (s) => {
      const len = lengthBytesUTF8(s) + 1;
      const q = _malloc(len);
      stringToUTF8(s, q, len);
      return q;
    };
    const t = str(type || "");
    const e = str(error || "");
    _cd_http_done(id, status, p, n, t, e, truncated ? 1 : 0);
  };
  fetch(UTF8ToString(url), init).then(async (res) => {
    const type = res.headers.get('content-type') || "";
    const declared = Number(res.headers.get('content-length') || 0);
    if (declared > cap && !truncate) {
      // The declared length already exceeds the cap, so the transfer stops before any of the body
      // is read. The answer keeps the real status beside its error text.
      ctl.abort();
      return finish(res.status, null, type, 'body larger than ' + cap + ' bytes', false);
    }
    const chunks = [];
    let size = 0;
    let truncated = false;
    if (res.body && init.method !== 'HEAD') {
      // Read piece by piece, because the length header may be absent or differ from the bytes
      // delivered; the cap has to hold for what really arrives.
      const reader = res.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        // A body of exactly `cap` bytes passes whole. With cap 100, 80 bytes held and a chunk of
        // 50, truncating keeps the chunk's first 20 and drops the rest.
        if (size + value.length > cap) {
          if (!truncate) {
            ctl.abort();
            return finish(res.status, null, type, 'body larger than ' + cap + ' bytes', false);
          }
          chunks.push(value.subarray(0, cap - size));
          size = cap;
          truncated = true;
          // Ends the download, since nothing past the cap is wanted; the bytes kept so far are
          // still delivered.
          reader.cancel();
          break;
        }
        chunks.push(value);
        size += value.length;
      }
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) { all.set(c, at); at += c.length; }
    finish(res.status, all, type, "", truncated);
  }).catch((err) => {
    finish(0, null, "", timedOut ? 'timed out after ' + timeoutMs / 1000 + ' s'
                                 : 'network error (' + (err && err.message || err) + ')', false);
  });
});

EM_JS(void, cd_fetch_abort, (double id), {
  const key = String(id);
  if (Module.cdFetches && key in Module.cdFetches) {
    const ctl = Module.cdFetches[key];
    // Removing the key is what silences the request: the abort makes fetch reject, and finish then
    // clears the timer, finds no key and returns without calling into C++.
    delete Module.cdFetches[key];
    ctl.abort();
  }
});

}  // namespace

// Called by finish in the page, which hands over three malloc'd buffers; they are copied and freed
// here. The callback does not run now, as the result only joins the queue. Status is 0 when the
// request timed out or the network failed.
extern "C" EMSCRIPTEN_KEEPALIVE void cd_http_done(double id, int status, char* body, int len, char* type,
                                                  char* error, int truncated) {
  HttpResponse r;
  r.status = status;
  // Copied by length, because a body may hold zero bytes; type and error are terminated strings.
  r.body.assign(body, static_cast<size_t>(len));
  r.contentType = type;
  r.error = error;
  r.truncated = truncated != 0;
  free(body);
  free(type);
  free(error);
  FinishedQueue().push_back({static_cast<HttpRequestId>(id), std::move(r)});
}

HttpRequestId Http::Send(HttpRequest request, Callback done) {
  // Registers the callback before any answer can exist. Even a refused URL is answered through the
  // queue, so the caller has its id before the callback runs.
  HttpRequestId id = detail::WaitFor(request, std::move(done));
  if (!IsHttpUrl(request.url)) {
    HttpResponse r;
    r.error = "only http and https URLs are fetched";
    FinishedQueue().push_back({id, std::move(r)});
  } else if (TestTransport()) {
    // The transport runs to its end inside Send, so its stop flag never turns true.
    const std::atomic<bool> stop{false};
    FinishedQueue().push_back({id, TestTransport()(request, stop)});
  } else {
    // Headers cross into JavaScript as one JSON string, since EM_JS arguments are plain numbers
    // and pointers.
    nlohmann::json headers = nlohmann::json::object();
    for (auto& [k, v] : request.headers) headers[k] = v;
    const std::string headersJson = headers.dump();
    // The pointers need to live only for this call: the page copies the strings and the body
    // before it returns. A body is sent for POST alone, and the redirect limit counts only as zero
    // or more than zero.
    cd_fetch_start(static_cast<double>(id), request.method.c_str(), request.url.c_str(), headersJson.c_str(),
                   request.body.data(), request.method == "POST" ? static_cast<int>(request.body.size()) : 0,
                   request.timeoutSeconds * 1000.0, static_cast<double>(request.maxBodyBytes),
                   request.truncateAtCap ? 1 : 0, request.maxRedirects > 0 ? 1 : 0);
  }
  return id;
}

void Http::Cancel(HttpRequestId id) {
  // An id that is no longer waiting is left alone.
  if (HttpWaitingMap().erase(id)) cd_fetch_abort(static_cast<double>(id));
}

size_t Http::Pump() {
  std::vector<HttpFinished> finished;
  // Swapped out first, so a callback that sends a new request adds to a fresh queue and not to the
  // list being delivered; an answer queued that way waits for the next Pump.
  finished.swap(FinishedQueue());
  return detail::DeliverFinished(finished);
}

// The page cannot block for an answer; a headless run in the page delivers answers as they come.
void Http::WaitForTransfers() {}

void Http::Shutdown() {
  // Aborts every waiting request without calling its callback. cd_fetch_abort leaves the map
  // untouched, so the loop may walk it and clear it afterwards.
  for (auto& [id, w] : HttpWaitingMap()) cd_fetch_abort(static_cast<double>(id));
  HttpWaitingMap().clear();
  FinishedQueue().clear();
}

// An empty transport brings back fetch() for later requests.
void Http::SetTransport(Transport t) { TestTransport() = std::move(t); }

// Always answers with an error; Send here never goes through it.
HttpResponse Http::CurlPerform(const HttpRequest&, const std::atomic<bool>&) {
  HttpResponse r;
  r.error = "no libcurl in the browser build";
  return r;
}

}  // namespace engine
