/*
 * Implements a scene-tree node: activation, re-parenting, transforms and component lookup. Only
 * local transform values are stored; world values are recomputed by walking the parent_ links, so
 * moving an ancestor needs no notification. Activation is cached instead: SetActive and SetParent
 * both end in RefreshActive, which pushes the combined state down the tree and tells the World
 * about the components of objects whose state changed.
 */
#include "engine/object/object.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"

namespace engine {

Object::Object(World* w, std::string name)
    : world_(w), name_(std::move(name)), life_(std::make_shared<LifeToken>()) {
  life_->target = this;
}

// Handles share ownership of the token, so it can outlive the object; clearing the target is what
// makes their Get() return nullptr.
Object::~Object() { life_->target = nullptr; }

void Object::SetLayer(int l) { layer_ = l < 0 ? 0 : (l > 31 ? 31 : l); }

std::string Object::Path() const {
  std::string p;
  // Prepends while climbing: "/Leaf", then "/Child/Leaf", then "/Root/Child/Leaf".
  for (const Object* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

Object* Object::Root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Descendants depend on this object only through activeInHierarchy_, so an unchanged result ends
// the walk. The new state is stored before the World is told, so callbacks already read it.
void Object::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroying_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (!changed) return;
  // Children first when deactivating, so inner components hear OnDisable before outer ones.
  if (!now) {
    // Walks a copy because callbacks may re-parent objects and so change children_.
    for (Object* c : std::vector<Object*>(children_)) c->RefreshActive(now);
    for (size_t i = 0; i < components_.size(); ++i) world_->UpdateComponentState(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) world_->UpdateComponentState(*components_[i]);
    // Reads the member again rather than `now`, since a component callback above may have
    // deactivated this object meanwhile.
    for (Object* c : std::vector<Object*>(children_)) c->RefreshActive(activeInHierarchy_);
  }
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values depend on the parent chain, so they must be read before parent_ changes.
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  world_->Restructured();
  if (parent_) {
    parent_->children_.push_back(this);
    scene_ = parent_->scene_;
  }
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3. A zero
    // parent scale cannot be divided out, so the world value is stored as it is.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
  }
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Empty and "." segments stay in place and ".." climbs, so "A//B" and "A/B" find the same object.
// Among children of equal name the first one not being destroyed wins. An empty path gives
// nullptr, while "." gives this object.
Object* Object::Find(const std::string& path) const {
  const Object* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    if (part.empty() || part == ".") next = cur;
    else if (part == "..") next = cur->parent_;
    else
      for (Object* c : cur->children_)
        if (!c->destroying_ && c->name_ == part) { next = c; break; }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(cur == this && path.empty() ? nullptr : cur);
}

Affine Object::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so the local transform applies first and the root's
  // last.
  for (const Object* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec2 Object::position() const {
  return parent_ ? parent_->WorldMatrix().Apply(localPosition_) : localPosition_;
}

void Object::SetPosition(Vec2 world) {
  localPosition_ = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
}

// The sum is not wrapped: 300 degrees under a parent at 100 reads 400.
float Object::rotation() const {
  float r = localRotation_;
  for (const Object* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Object::SetRotation(float worldDeg) {
  localRotation_ = worldDeg - (parent_ ? parent_->rotation() : 0.0f);
}

Vec2 Object::lossyScale() const {
  Vec2 s = localScale_;
  for (const Object* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

Vec2 Object::right() const {
  float r = rotation() * kDegToRad;
  Vec2 v{std::cos(r), std::sin(r)};
  // A negative product means an odd number of mirrorings, which flips the axis; two mirrored
  // levels cancel out.
  return lossyScale().x < 0 ? -v : v;
}

Vec2 Object::up() const {
  float r = rotation() * kDegToRad;
  Vec2 v{-std::sin(r), std::cos(r)};
  return lossyScale().y < 0 ? -v : v;
}

// Takes ownership of a non-null component. Owner and type are set before the World sees it; typeid
// is the fallback when the template overload has not set the type.
Component* Object::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  if (!raw->type_) raw->type_ = &Registry::For(typeid(*raw));
  components_.push_back(std::move(c));
  world_->Register(raw);
  world_->UpdateComponentState(*raw);
  return raw;
}

Component* Object::GetComponent(const std::string& typeName) const {
  for (auto& c : components_) {
    if (c->destroying_) continue;
    if (c->type_->name == typeName) return c.get();
    for (auto b : c->type_->bases)
      if (Registry::For(b).name == typeName) return c.get();
  }
  return nullptr;
}

bool Object::SendMessage(const std::string& method, const Variant& arg) {
  bool any = false;
  // Indexes and rereads the size because a called method may add components; those are reached by
  // the same message.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (c->Call(method, arg)) any = true;
  }
  return any;
}

}  // namespace engine
