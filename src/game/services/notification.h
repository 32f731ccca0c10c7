#pragma once
// A static notification: a multicast list of handlers that starts with one
// that does nothing, so raising it before anyone subscribed is harmless.
// Main thread only: subscribers and raisers never race.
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
  /// Adds a handler; `owner` identifies it for removal.
  void Add(const void* owner, Handler h) { handlers_.push_back({owner, std::move(h)}); }
  void Remove(const void* owner) {
    std::erase_if(handlers_, [&](const Entry& e) { return e.owner && e.owner == owner; });
  }
  /// Calls every handler in order; handlers may add or remove others meanwhile.
  void Raise(A... args) const {
    auto copy = handlers_;
    for (auto& e : copy) e.fn(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    const void* owner;
    Handler fn;
  };
  std::vector<Entry> handlers_;
};

}  // namespace game
