#pragma once
// Component: behaviour attached to an Object. The World calls the hooks below;
// each hook documents when it runs and what it must not do.
#include "engine/object/handle.h"
#include "engine/object/variant.h"
#include "engine/time/coroutine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class Collider;
struct TypeInfo;
struct Collision;

class Component {
 public:
  Component() : life_(std::make_shared<LifeToken>()) { life_->target = this; }
  Component(const Component& o);  // copies fields only: clones start fresh
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // ---- hooks (all on the main thread) ----
  /// Once, when the object is first active (after the whole scene or clone is built).
  virtual void Awake() {}
  /// Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Each time it stops being active and enabled (also before destruction).
  virtual void OnDisable() {}
  /// Once, at the start of the first frame in which it is active and enabled.
  virtual void Start() {}
  /// Every frame, after the physics steps.
  virtual void Update() {}
  /// Every physics step, before the world steps. Do not rely on frame time here.
  virtual void FixedUpdate() {}
  /// A trigger overlap between this object and `other` began (dispatched after the step).
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  /// The overlap ended (after the step, or when a collider is disabled or destroyed).
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  /// A solid contact began (dispatched after the step).
  virtual void OnCollisionEnter(const Collision& c) { (void)c; }
  virtual void OnCollisionExit(const Collision& c) { (void)c; }
  /// This object's renderers left every camera's view.
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}
  /// Once, at the end of the frame in which the object or component was destroyed.
  virtual void OnDestroy() {}

  // ---- state ----
  Object& object() const { return *object_; }
  Object* gameObject() const { return object_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  /// True when enabled and the object is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  const TypeInfo& type() const { return *type_; }
  const TypeInfo* typePtr() const { return type_; }
  const std::shared_ptr<LifeToken>& Life() const { return life_; }
  bool IsDestroying() const { return destroying_; }

  // ---- timed sequences ----
  /// Starts a sequence now (runs to its first wait). Stopped when the object
  /// deactivates or the component is destroyed.
  void StartCoroutine(Co co, std::string name = {});
  /// Starts the registered method `name` as a sequence (it must return Co).
  void StartCoroutine(const std::string& name);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();
  bool IsRunning(const std::string& name) const;
  /// Calls the registered method `name` after `delay` game seconds.
  void Invoke(const std::string& name, double delay);
  void InvokeRepeating(const std::string& name, double delay, double rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  /// Calls a registered method by name on this component; false when absent.
  bool Call(const std::string& method, const Variant& arg = {});

 protected:
  /// Short helpers for game code.
  template <class T> T* GetComponent() const;

 private:
  friend class World;
  friend class Object;
  void SetEnabledRaw(bool e) { enabled_ = e; }
  struct Sequence {
    std::string name;
    Co co;
    CoRunner runner;
    bool running = false;
    bool stopped = false;
  };
  struct Pending {
    std::string name;
    double at;
    double rate;  // < 0: once
  };
  bool TickSequences();  // returns true while any remain
  void TickInvokes();

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::shared_ptr<LifeToken> life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool wasActive_ = false;  // last state reported through OnEnable/OnDisable
  bool destroying_ = false;
  size_t slot_ = 0;  // place in the world's frame list
  std::vector<std::unique_ptr<Sequence>> sequences_;
  std::vector<Pending> invokes_;
};

}  // namespace engine
