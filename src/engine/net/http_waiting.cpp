/*
 * Keeps the callbacks of unanswered requests and matches finished answers to them by id. Nothing
 * here locks, so all of it has to stay on the main thread.
 */
#include "engine/net/http_waiting.h"

namespace engine::detail {
namespace {
HttpRequestId gNextId = 1;
}  // namespace

std::unordered_map<HttpRequestId, HttpWaiting>& HttpWaitingMap() {
  static std::unordered_map<HttpRequestId, HttpWaiting> m;
  return m;
}

HttpRequestId WaitFor(const HttpRequest& request, Http::Callback done, std::shared_ptr<std::atomic<bool>> stop) {
  HttpRequestId id = gNextId++;
  HttpWaitingMap()[id] = {std::move(done), request.method, request.url, std::move(stop)};
  return id;
}

size_t DeliverFinished(std::vector<HttpFinished>& finished) {
  size_t ran = 0;
  for (auto& f : finished) {
    auto& m = HttpWaitingMap();
    auto it = m.find(f.id);
    if (it == m.end()) continue;  // cancelled meanwhile
    // Moved out and erased before the callback runs, because the callback may send or cancel
    // requests and change the map, and Pending should no longer count this one.
    HttpWaiting w = std::move(it->second);
    m.erase(it);
    ++ran;
    DeliverHttp(w.method, w.url, w.done, f.response);
  }
  return ran;
}

}  // namespace engine::detail

namespace engine {

HttpRequestId Http::Get(const std::string& url, Callback done) {
  HttpRequest r;
  r.url = url;
  return Send(std::move(r), std::move(done));
}

size_t Http::Pending() { return detail::HttpWaitingMap().size(); }

}  // namespace engine
