#pragma once
// A static notification: a multicast list of handlers that starts with one
// that does nothing, so raising it before anyone subscribed is harmless.
// Main thread only: subscribers and raisers never race.
#include <algorithm>
#include <functional>
#include <vector>

namespace game {

template <class... A>
class Notification {
 public:
  using Handler = std::function<void(A...)>;
  Notification() { handlers_.push_back({nullptr, [](A...) {}}); }
  /// Starts with no handler at all.
  enum Empty { kEmpty };
  explicit Notification(Empty) {}
  /// Adds a handler; `owner` identifies it for removal. One added during a raise
  /// is first called by the next raise.
  void Add(const void* owner, Handler h) {
    // The list must not grow under a running raise: that would move the handler being called.
    (raising_ ? added_ : handlers_).push_back({owner, std::move(h)});
  }
  /// Removes every handler of `owner`; one removed during a raise is not called by it.
  void Remove(const void* owner) {
    if (!owner) return;
    std::erase_if(added_, [&](const Entry& e) { return e.owner == owner; });
    if (raising_) {
      for (auto& e : handlers_)
        if (e.owner == owner && !e.removed) e.removed = removedAny_ = true;
    } else {
      std::erase_if(handlers_, [&](const Entry& e) { return e.owner == owner; });
    }
  }
  /// Calls every handler in order without copying the list; handlers may add or
  /// remove others (themselves too) meanwhile, and may raise it again.
  void Raise(A... args) const {
    struct Depth {  // settles even when a handler throws
      const Notification& n;
      explicit Depth(const Notification& n) : n(n) { ++n.raising_; }
      ~Depth() { if (--n.raising_ == 0) n.Settle(); }
    } depth(*this);
    for (size_t i = 0, n = handlers_.size(); i < n; ++i)
      if (!handlers_[i].removed) handlers_[i].fn(args...);
  }
  /// Handlers that the next raise calls.
  size_t size() const {
    return added_.size() +
           static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                             [](const Entry& e) { return !e.removed; }));
  }

 private:
  struct Entry {
    const void* owner;
    Handler fn;
    bool removed = false;
  };
  // After the outermost raise: drop what was removed, append what was added.
  void Settle() const {
    if (removedAny_) {
      std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
      removedAny_ = false;
    }
    if (!added_.empty()) {
      for (auto& e : added_) handlers_.push_back(std::move(e));
      added_.clear();
    }
  }
  // Mutable: raising is const for its callers, but settles the edits handlers made meanwhile.
  mutable std::vector<Entry> handlers_;
  mutable std::vector<Entry> added_;
  mutable int raising_ = 0;
  mutable bool removedAny_ = false;
};

}  // namespace game
