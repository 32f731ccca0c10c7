#pragma once
// The main thread's half of web requests, the same for every transport (libcurl's
// workers, the page's fetch): the requests still waiting for an answer, and the
// delivery of the answers that came.
#include "engine/net/http.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::detail {

struct HttpWaiting {
  Http::Callback done;
  std::string method;
  std::string url;
  /// The transfer's stop flag, where a worker runs it; null otherwise.
  std::shared_ptr<std::atomic<bool>> stop;
};

struct HttpFinished {
  HttpRequestId id;
  HttpResponse response;
};

/// Requests sent and neither answered nor cancelled, by id.
std::unordered_map<HttpRequestId, HttpWaiting>& HttpWaitingMap();
/// Waits for `request` under a new id and returns it.
HttpRequestId WaitFor(const HttpRequest& request, Http::Callback done, std::shared_ptr<std::atomic<bool>> stop = {});
/// Hands each answer of `finished` still waited for to its callback, in order; a cancelled
/// request's answer is dropped. Returns how many were delivered.
size_t DeliverFinished(std::vector<HttpFinished>& finished);

}  // namespace engine::detail
