/*
 * Runs web transfers on worker threads and hands their results back to the main thread. Send
 * registers the callback in the waiting map and queues a job; a worker performs it without holding
 * the lock and stores the answer in `done_`; Pump takes the answers and runs the callbacks. The
 * map has no lock and belongs to the main thread, while the pool's mutex guards the pool's own
 * state. A request id and a shared stop flag tie the two sides together.
 */
#include "engine/net/http.h"

#include "engine/net/http_waiting.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using StopFlag = std::shared_ptr<std::atomic<bool>>;

struct Job {
  HttpRequestId id;
  HttpRequest request;
  StopFlag stop;
};

using detail::HttpFinished;
using detail::HttpWaitingMap;

// Everything the workers share with the main thread sits behind `m`.
class Pool {
 public:
  ~Pool() { Stop(); }

  void Enqueue(Job job) {
    std::lock_guard lock(m_);
    // True for the first job and again after Stop has swapped the threads out, which is how the
    // pool restarts.
    if (threads_.empty())
      for (int i = 0; i < Http::kWorkers; ++i) threads_.emplace_back([this] { Work(); });
    queue_.push_back(std::move(job));
    cv_.notify_one();
  }

  void Finish(HttpRequestId id, HttpResponse r) {
    std::lock_guard lock(m_);
    done_.push_back({id, std::move(r)});
  }

  std::vector<HttpFinished> TakeFinished() {
    std::lock_guard lock(m_);
    std::vector<HttpFinished> out;
    out.swap(done_);
    return out;
  }

  /// Blocks until every queued and running transfer has finished.
  void WaitIdle() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && inflight_.empty()); });
  }

  void SetTransport(Http::Transport t) {
    std::lock_guard lock(m_);
    transport_ = t ? std::make_shared<const Http::Transport>(std::move(t)) : nullptr;
  }

  /// Joins the workers; transfers must have been told to stop.
  void Stop() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(m_);
      stopping_ = true;
      queue_.clear();
      for (auto& f : inflight_) f->store(true);
      // Joined below without the lock: a worker needs `m_` to finish its job, so joining under it
      // would deadlock.
      threads.swap(threads_);
    }
    cv_.notify_all();
    idle_.notify_all();
    for (auto& t : threads) t.join();
    std::lock_guard lock(m_);
    done_.clear();
    // Reset after the joins, because a worker that found it false again would go back to waiting
    // and its join would hang.
    stopping_ = false;
  }

 private:
  void Work() {
    for (;;) {
      Job job;
      std::shared_ptr<const Http::Transport> transport;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        // The shared copy keeps this transport alive through the call even if SetTransport
        // replaces it meanwhile.
        transport = transport_;
        // Done under the same lock as the pop, so WaitIdle cannot find the job in neither list and
        // return early.
        inflight_.push_back(job.stop);
      }
      HttpResponse r;
      // A request cancelled while still queued skips the transfer altogether.
      if (!job.stop->load())
        r = transport ? (*transport)(job.request, *job.stop) : Http::CurlPerform(job.request, *job.stop);
      std::lock_guard lock(m_);
      std::erase(inflight_, job.stop);
      if (!stopping_ && !job.stop->load()) done_.push_back({job.id, std::move(r)});
      if (queue_.empty() && inflight_.empty()) idle_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<HttpFinished> done_;
  std::vector<std::thread> threads_;
  std::vector<StopFlag> inflight_;
  std::shared_ptr<const Http::Transport> transport_;
  bool stopping_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

HttpRequestId Http::Send(HttpRequest request, Callback done) {
  auto stop = std::make_shared<std::atomic<bool>>(false);
  // Has to precede the move of `request` below, since it reads the method and URL.
  HttpRequestId id = detail::WaitFor(request, std::move(done), stop);
  if (!IsHttpUrl(request.url)) {
    HttpResponse r;
    r.error = "only http and https URLs are fetched";
    // Goes through the finished list without a worker, so the callback still waits for the next
    // Pump.
    ThePool().Finish(id, std::move(r));
  } else {
    ThePool().Enqueue({id, std::move(request), std::move(stop)});
  }
  return id;
}

void Http::Cancel(HttpRequestId id) {
  auto& m = HttpWaitingMap();
  auto it = m.find(id);
  if (it == m.end()) return;
  it->second.stop->store(true);
  m.erase(it);
}

size_t Http::Pump() {
  std::vector<HttpFinished> finished = ThePool().TakeFinished();
  return detail::DeliverFinished(finished);
}

void Http::WaitForTransfers() { ThePool().WaitIdle(); }

void Http::Shutdown() {
  for (auto& [id, w] : HttpWaitingMap()) w.stop->store(true);
  HttpWaitingMap().clear();
  ThePool().Stop();
}

void Http::SetTransport(Transport t) { ThePool().SetTransport(std::move(t)); }

}  // namespace engine
