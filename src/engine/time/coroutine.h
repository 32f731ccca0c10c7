#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning `Co`;
// it is run by a component (Component::StartCoroutine) and may co_await:
//   WaitForSeconds{s}      game seconds (stops while the time scale is 0)
//   WaitForRealSeconds{s}  real seconds (runs on during a pause)
//   NextFrame{}            one frame
//   WaitUntil{pred}        until pred() is true, checked once a frame
//   another Co             runs it to completion first
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended sequence waits for.
struct CoWait {
  enum Kind { kNone, kFrame, kGame, kReal, kUntil } kind = kNone;
  double until = 0;
  long long frame = 0;
  std::function<bool()> pred;
};

/// Book-keeping of one running top-level sequence (owned by its component).
struct CoRunner {
  std::coroutine_handle<> leaf;  // innermost suspended frame to resume
  CoWait wait;
};

namespace detail {
CoRunner*& CurrentRunner();
void ReportCoroutineException(std::exception_ptr e);
}  // namespace detail

class [[nodiscard]] Co {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
#ifdef CD_NO_TAIL_CALLS
    bool startingInline = false;  // the parent's await_suspend is still running this start
#endif
    Co get_return_object() { return Co{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#ifdef CD_NO_TAIL_CALLS
      // Without tail calls the parent is resumed by a plain call, unless it never suspended.
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (!p.startingInline && p.continuation) p.continuation.resume();
      }
#else
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportCoroutineException(std::current_exception()); }
  };

  Co() = default;
  explicit Co(std::coroutine_handle<promise_type> h) : h_(h) {}
  Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Co& operator=(Co&& o) noexcept {
    if (this != &o) { Destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Co(const Co&) = delete;
  Co& operator=(const Co&) = delete;
  ~Co() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  std::coroutine_handle<promise_type> Handle() const { return h_; }

  // Awaiting a Co runs it as a nested sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
#ifdef CD_NO_TAIL_CALLS
  // Runs the nested sequence up to its first wait; one that ends at once lets the parent go on.
  bool await_suspend(std::coroutine_handle<> parent) noexcept {
    auto& p = h_.promise();
    p.continuation = parent;
    p.startingInline = true;
    h_.resume();
    if (h_.done()) return false;
    p.startingInline = false;
    return true;
  }
#else
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
#endif
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (h_) { h_.destroy(); h_ = {}; }
  }
  std::coroutine_handle<promise_type> h_;
};

namespace detail {
struct WaitAwaiter {
  CoWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    CoRunner* r = CurrentRunner();
    if (r) { r->leaf = h; r->wait = std::move(wait); }
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (a 0 or negative wait lasts one frame).
detail::WaitAwaiter WaitForSeconds(double seconds);
/// Waits `seconds` of real time; ends during a pause.
detail::WaitAwaiter WaitForRealSeconds(double seconds);
/// Waits one frame.
detail::WaitAwaiter NextFrame();
/// Waits until `pred` returns true (checked once per frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> pred);

}  // namespace engine
