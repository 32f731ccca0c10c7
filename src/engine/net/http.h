#pragma once
// Web requests that never block a frame. Transfers run on a small worker pool;
// their results are handed back on the main thread at the start of a frame
// (Http::Pump, called by the net module's system) and appear in the run's
// events as kind "http". Only http and https URLs are fetched; every request
// has a timeout, a body size cap and a redirect limit.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  ///< GET, HEAD or POST
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;            ///< sent with POST
  /// Whole transfer, connection included, in seconds.
  double timeoutSeconds = 10;
  /// Largest body accepted, in bytes.
  size_t maxBodyBytes = 1 << 20;
  /// At the cap: false fails the request; true keeps the first maxBodyBytes
  /// bytes, stops the transfer and succeeds (for callers that read a prefix).
  bool truncateAtCap = false;
  /// Redirects followed; 0 hands a 3xx answer back as it is.
  int maxRedirects = 3;
};

struct HttpResponse {
  /// HTTP status of the last answer; 0 when none arrived.
  int status = 0;
  std::string body;
  std::string contentType;
  /// The body stopped at the cap (truncateAtCap requests only).
  bool truncated = false;
  /// Why the transfer failed (timeout, refused, too large, ...); empty when an answer arrived whole.
  std::string error;
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpRequestId = uint64_t;

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  /// Queues a request; `done` runs later on the main thread, from Pump. A URL
  /// that is not http(s) fails the same way, never synchronously. Main thread only.
  static HttpRequestId Send(HttpRequest request, Callback done);
  /// Shorthand for a GET with the default limits.
  static HttpRequestId Get(const std::string& url, Callback done);
  /// Drops the callback and aborts the transfer if it is still running. Main thread only.
  static void Cancel(HttpRequestId id);
  /// Delivers finished results (start of a frame); returns how many callbacks ran.
  static size_t Pump();
  /// Requests sent and not yet delivered or cancelled.
  static size_t Pending();
  /// Blocks until every transfer sent so far has finished (each within its
  /// timeout). Headless runs only: their clock is virtual, so an answer must
  /// not depend on how fast the machine runs the frames.
  static void WaitForTransfers();
  /// Aborts every transfer, drops undelivered results and stops the workers.
  /// The next Send starts them again.
  static void Shutdown();

  /// Performs one transfer on a worker thread. `stop` turns true when the
  /// request is cancelled or the pool shuts down.
  using Transport = std::function<HttpResponse(const HttpRequest&, const std::atomic<bool>& stop)>;
  /// Replaces libcurl (test doubles, other platforms); empty restores it.
  /// Call while nothing is pending.
  static void SetTransport(Transport t);
  /// The libcurl transfer itself, for transports that wrap it.
  static HttpResponse CurlPerform(const HttpRequest& request, const std::atomic<bool>& stop);

  static constexpr int kWorkers = 4;
};

/// Records a finished transfer in the run's events (kind "http") and runs its callback; for
/// the transports' Pump.
void DeliverHttp(const std::string& method, const std::string& url, const Http::Callback& done,
                 const HttpResponse& response);

/// Percent-encodes everything but RFC 3986's unreserved characters, for query values.
std::string UrlEncode(std::string_view text);
/// `base` with `params` appended as an encoded query ("?" or "&" as needed).
std::string WithQuery(const std::string& base, const std::vector<std::pair<std::string, std::string>>& params);
/// True for URLs whose scheme is http or https (any case) and that name a host.
bool IsHttpUrl(std::string_view url);

}  // namespace engine
