#pragma once
// Object: a named node of the scene tree with a transform, a tag, a layer and
// components. Objects are owned by the World; refer to them across frames
// through Handle<Object>.
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/type_info.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // ---- identity ----
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  /// Physics and rendering layer, 0..31.
  int layer() const { return layer_; }
  void SetLayer(int l);
  int scene() const { return scene_; }
  /// "/Root/Child/Leaf" from the scene root.
  std::string Path() const;
  const std::shared_ptr<LifeToken>& Life() const { return life_; }
  World& world() const { return *world_; }

  // ---- activation ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates this subtree; components get OnEnable/OnDisable at once.
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  // ---- hierarchy ----
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  /// Re-parents, keeping the world position, rotation and scale when `keepWorld`.
  void SetParent(Object* parent, bool keepWorld = true);
  /// Finds a descendant by "A/B/C" path of names (inactive ones too).
  Object* Find(const std::string& path) const;
  Object* Root();

  // ---- transform (world y up, degrees) ----
  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float deg) { localRotation_ = deg; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  /// Depth used for draw sorting ties and cameras; not a physics axis.
  float localZ() const { return localZ_; }
  void SetLocalZ(float z) { localZ_ = z; }
  Affine LocalMatrix() const { return Affine::TRS(localPosition_, localRotation_, localScale_); }
  Affine WorldMatrix() const;
  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDeg);
  /// World scale along the object's own axes (product of local scales).
  Vec2 lossyScale() const;
  Vec2 right() const;  // the object's +x axis in world space
  Vec2 up() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  void Translate(Vec2 d) { SetPosition(position() + d); }

  // ---- components ----
  template <class T, class... A> T* AddComponent(A&&... args);
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  /// Finds a component by its registered type name.
  Component* GetComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the registered method `method` on every component that has it.
  /// Returns whether any had it.
  bool SendMessage(const std::string& method, const Variant& arg = {});

 private:
  friend class World;
  friend class Component;
  Object(World* w, std::string name);
  void RefreshActive(bool parentActive);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_ = 0;
  int originScene_ = 0;  // the scene that made it, even once kept across loads
  std::shared_ptr<LifeToken> life_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once placed into the world
  bool destroying_ = false;
  bool awakePending_ = true;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  float localZ_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::list<std::unique_ptr<Object>>::iterator self_;  // place in the world's list
};

// ---------------------------------------------------------------- templates

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  static_cast<Component*>(raw)->type_ = &Registry::Ensure<T>();
  AddComponent(std::move(c));
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroying_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroying_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = ComponentAs<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Object* ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
