#pragma once
// Handles refer to objects and components across frames and go stale safely:
// once the target is destroyed, Get() returns nullptr.
#include <memory>

namespace engine {

/// Shared by an object or component and every handle to it; cleared on destruction.
struct LifeToken {
  void* target = nullptr;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  /// Makes a handle to a live object or component (T must expose Life()).
  Handle(T* t) {  // NOLINT: implicit by design, like a pointer
    if (t) { life_ = t->Life(); ptr_ = t; }
  }
  template <class U>
  Handle(const Handle<U>& other) {  // NOLINT
    if (U* u = other.Get()) { life_ = u->Life(); ptr_ = static_cast<T*>(u); }
  }
  T* Get() const { return (life_ && life_->target) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { life_.reset(); ptr_ = nullptr; }

 private:
  std::shared_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
