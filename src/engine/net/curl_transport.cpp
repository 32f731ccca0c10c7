// The libcurl side of Http: one easy handle per worker thread, reused so
// connections to the same host stay open between requests.
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// Owns one easy handle, closed together with its kept connections when the owning thread ends. The
// global set-up goes through call_once because several workers may build their first handle at the
// same time. `curl` stays null if libcurl cannot create a handle, and CurlPerform checks for that.
struct Handle {
  CURL* curl = nullptr;
  Handle() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl = curl_easy_init();
  }
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

// State shared by the two callbacks during one transfer. It lives on CurlPerform's stack and
// points at the response body and the caller's stop flag, so it owns neither. `truncated` marks a
// body cut at the cap on purpose, `over` one that failed because of it. CurlPerform fills it by
// position, so the field order matters.
struct Sink {
  std::string* body;
  size_t cap;
  bool truncate;
  bool truncated = false;
  bool over = false;
  const std::atomic<bool>* stop;
};

size_t OnData(char* data, size_t size, size_t n, void* user) {
  auto* s = static_cast<Sink*>(user);
  size_t len = size * n;
  // The min keeps this unsigned subtraction from wrapping. With a cap of 100 and 90 bytes stored,
  // room is 10: a chunk of 25 is then either cut to 10 bytes or refused whole.
  size_t room = s->cap - std::min(s->cap, s->body->size());
  if (len <= room) {
    s->body->append(data, len);
    return len;
  }
  if (s->truncate) {
    s->body->append(data, room);
    s->truncated = true;
  } else {
    s->over = true;
  }
  return 0;  // stops the transfer
}

// A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which is how a set stop
// flag ends a running transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Sink*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

HttpResponse Http::CurlPerform(const HttpRequest& req, const std::atomic<bool>& stop) {
  thread_local Handle h;
  HttpResponse out;
  if (!h.curl) {
    out.error = "libcurl could not start";
    return out;
  }
  CURL* c = h.curl;
  // Clears the previous request's options, such as NOBODY or POST, but keeps open connections for
  // reuse.
  curl_easy_reset(c);
  Sink sink{&out.body, req.maxBodyBytes, req.truncateAtCap, false, false, &stop};
  char errbuf[CURL_ERROR_SIZE] = {0};
  // At least 1 ms, because libcurl takes a total timeout of 0 as no limit: 0.0004 s would
  // otherwise become 0.
  long timeoutMs = std::max(1L, static_cast<long>(req.timeoutSeconds * 1000));

  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With no redirects allowed, following is switched off, so a 3xx answer comes back as a normal
  // response instead of a redirect error.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, req.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, req.maxRedirects)));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS timeouts
  // A proxy cannot reach this machine's loopback.
  curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(c, CURLOPT_USERAGENT, "CastleDash/1");
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded body
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  // Rejects a body whose announced length is over the cap before it is downloaded; OnData catches
  // those that announce none. Left unset when truncating, since it would fail the request instead
  // of cutting the body.
  if (!req.truncateAtCap) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));

  if (req.method == "HEAD") {
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  } else if (req.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes, so req.body must stay unchanged until the transfer ends.
    // The explicit size lets the body contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
  } else if (req.method != "GET") {
    out.error = "unsupported method " + req.method;
    return out;
  }
  curl_slist* headers = nullptr;
  // curl_slist_append copies the string, so the temporary may go. The list itself must last until
  // after the transfer and is freed below.
  for (auto& [k, v] : req.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

  CURLcode res = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  out.status = static_cast<int>(status);
  char* type = nullptr;
  // The string belongs to the handle, so it is copied before the handle is used again.
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) out.contentType = type;
  curl_slist_free_all(headers);
  // The handle outlives this call but errbuf does not, so the pointer is detached.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);

  // A deliberate cut reaches here as a write error and still counts as success. HTTP statuses such
  // as 404 are also CURLE_OK, so callers must look at out.status.
  if (res == CURLE_OK || (res == CURLE_WRITE_ERROR && sink.truncated)) {
    out.truncated = sink.truncated;
    return out;
  }
  // Tested first because a body over the cap stops the transfer as a plain write error, which
  // would otherwise get libcurl's general message.
  if (sink.over || res == CURLE_FILESIZE_EXCEEDED) {
    out.error = "body over " + std::to_string(req.maxBodyBytes) + " bytes";
  } else if (res == CURLE_ABORTED_BY_CALLBACK) {
    out.error = "cancelled";
  } else if (res == CURLE_OPERATION_TIMEDOUT) {
    out.error = "timed out after " + std::to_string(timeoutMs) + " ms";
  } else if (res == CURLE_TOO_MANY_REDIRECTS) {
    out.error = "more than " + std::to_string(req.maxRedirects) + " redirects";
  } else {
    out.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(res));
  }
  out.body.clear();  // a failed transfer hands back no half bodies
  return out;
}

}  // namespace engine
