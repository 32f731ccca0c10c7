// World: the objects and components of the loaded scenes, the systems, and
// the frame that runs them in order.
//
// Sections (each opens with a "// ---- name" line):
//   objects   making, activating, cloning and destroying objects and components
//   finding   look-ups by path, name, tag and type
//   systems   adding and removing engine systems
//   frame     the phases of one frame, in order; clearing the world
//   scenes    build list, loading by name or index, additive loads
#include "engine/object/world.h"

#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace engine {
namespace {
World* gCurrent = nullptr;
uint64_t gStructureClock = 0;
}

World::World() : life_(std::make_shared<LifeToken>()) {
  life_->target = this;
  gCurrent = this;
}

World::~World() {
  // Teardown goes objects, owned systems, states, then the life token. OnDisable and OnDestroy run
  // inside Clear and so still find the systems and states; a different order would take these away
  // under running callbacks.
  Clear();
  while (!ownedSystems_.empty()) {
    // The system leaves the list before its destructor runs, so whatever that destructor reaches
    // in the world does not meet a half-destroyed entry at the back.
    std::unique_ptr<System> last = std::move(ownedSystems_.back());
    ownedSystems_.pop_back();
    last.reset();
  }
  states_.clear();
  life_->target = nullptr;
  if (gCurrent == this) gCurrent = nullptr;
}

// Dereferences without a check: where there may be no world, ask HasCurrent first.
World& World::Current() { return *gCurrent; }
bool World::HasCurrent() { return gCurrent != nullptr; }

// ------------------------------------------------------------------ objects

Object* World::NewObject(const std::string& name, Object* parent, int scene) {
  auto o = std::unique_ptr<Object>(new Object(this, name));
  Object* raw = o.get();
  objects_.push_back(std::move(o));
  Restructured();
  // List iterators stay valid while other entries come and go, which lets DestroyNow erase the
  // object through self_ without a search.
  raw->self_ = std::prev(objects_.end());
  // A child takes its scene from its parent, so the scene argument counts for roots alone. An
  // object made under a kept parent is therefore kept too.
  raw->scene_ = parent ? parent->scene_ : scene;
  raw->originScene_ = parent ? parent->originScene_ : scene;
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  return raw;
}

// Outside a batch the object becomes active at once. Inside one it stays awakePending_, which
// makes UpdateComponentState hold back Awake and OnEnable until EndBatch reaches it.
Object* World::CreateObject(const std::string& name, Object* parent) {
  Object* o = NewObject(name, parent, active_.id);
  if (batch_ > 0) {
    batchNew_.push_back(o);
  } else {
    o->awakePending_ = false;
    o->RefreshActive(parent ? parent->activeInHierarchy_ : true);
  }
  return o;
}

namespace {
// kLive mirrors Component::wasActive_ and kTimed a pending sequence or delayed call, so a pass
// reads only this byte for the many components it has nothing to do for (hidden panels).
constexpr uint8_t kUpdates = 1, kSteps = 2, kStart = 4, kLive = 8, kTimed = 16;
}  // namespace

void World::Register(Component* c) {
  Restructured();
  // The slot is the index the next push fills; components_ and passes_ must grow together, since
  // one index serves both.
  c->slot_ = components_.size();
  components_.push_back(c);
  // For example, a component with just an Update, neither started nor active, gets 1 | 4 = 5.
  // Going live adds 8, giving 13, and RunStarts clears 4, leaving 9, which holds both bits
  // RunUpdates asks for.
  passes_.push_back(static_cast<uint8_t>((c->type_->hasUpdate ? kUpdates : 0) | (c->type_->hasFixedUpdate ? kSteps : 0) |
                                         (c->started_ ? 0 : kStart) | (c->wasActive_ ? kLive : 0) |
                                         (c->sequences_.empty() && c->invokes_.empty() ? 0 : kTimed)));
}

void World::Restructured() { structureVersion_ = ++gStructureClock; }

void World::SetPass(const Component& c, uint8_t bit, bool on) {
  // The slot number can be out of date for a component that is not, or no longer, in the list.
  // Without this comparison the call would change the byte of whichever component sits there now.
  if (c.slot_ >= components_.size() || components_[c.slot_] != &c) return;
  uint8_t& p = passes_[c.slot_];
  p = static_cast<uint8_t>(on ? p | bit : p & ~bit);
}

// Changes to wasActive_ go through here so that the flag, its pass bit and the two counts agree.
// Setting the same value again leaves the counts alone.
void World::SetWasActive(Component& c, bool active) {
  if (c.wasActive_ != active) {
    // Adding size_t(-1) wraps around and so subtracts one: a count of 3 becomes 2.
    if (c.type_ && c.type_->hasVisibility) liveVisibilityListeners_ += active ? 1 : size_t(-1);
    if (!c.started_) pendingStarts_ += active ? 1 : size_t(-1);
  }
  c.wasActive_ = active;
  SetPass(c, kLive, active);
}

void World::MarkTimed(const Component& c) { SetPass(c, kTimed, true); }

// Each component knows its place in the frame list, so dropping it is O(1).
void World::Unlist(Component* c) {
  Restructured();
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    // The slot is emptied, not erased, because a pass may be walking the list by index.
    // FlushDestroyed closes the gaps later.
    components_[c->slot_] = nullptr;
    passes_[c->slot_] = 0;
    componentsDirty_ = true;
  }
}

// Brings one component in line with its object: Awake once, when the object is first active, then
// OnEnable or OnDisable when the wanted state differs from the last one reported. Awake runs even
// if the component itself is disabled.
void World::UpdateComponentState(Component& c) {
  Object* o = c.object_;
  if (!o || o->awakePending_) return;  // the batch that builds it will report
  bool objActive = o->activeInHierarchy_ && !c.destroying_;
  if (objActive && !c.awoken_) {
    // Set before the call, so that coming back here from inside Awake does not run Awake twice.
    c.awoken_ = true;
    c.Awake();
    // Awake is game code and may have deactivated the object or marked the component as going, so
    // the answer is worked out again.
    objActive = o->activeInHierarchy_ && !c.destroying_;
  }
  bool want = objActive && c.enabled_;
  if (want == c.wasActive_) return;
  // Recorded before the callback: a nested call that wants the same state then stops at the
  // comparison above instead of repeating OnEnable or OnDisable.
  SetWasActive(c, want);
  if (want) {
    c.OnEnable();
  } else {
    c.OnDisable();
    // Switching off just the component leaves its coroutines running; they stop when the object is
    // inactive or the component is being destroyed.
    if (!o->activeInHierarchy_ || c.destroying_) c.StopAllCoroutines();
  }
}

void World::ActivateNew(Object* o) {
  // Parents before children; every component of an object before its children.
  o->awakePending_ = false;
  o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_) && !o->destroying_;
  // Indexed loops that read the size each round, because Awake and OnEnable may add components or
  // children and so move the vectors.
  for (size_t i = 0; i < o->components_.size(); ++i) UpdateComponentState(*o->components_[i]);
  for (size_t i = 0; i < o->children_.size(); ++i) ActivateNew(o->children_[i]);
}

// Batches nest, and inner ends merely lower the depth. When the outermost one ends, the objects
// gathered meanwhile are activated.
void World::EndBatch() {
  if (--batch_ > 0) return;
  // Brings the depth back to zero if EndBatch was called without an open batch.
  batch_ = 0;
  std::vector<Object*> made;
  // The list is taken over first, so a batch opened by an Awake below fills a fresh one and does
  // not disturb this loop.
  made.swap(batchNew_);
  // Only the tops of new subtrees are walked; ActivateNew recurses.
  for (Object* o : made)
    if (o->awakePending_ && (!o->parent_ || !o->parent_->awakePending_)) ActivateNew(o);
}

Object* World::CloneTree(const Object& src, Object* parent, RemapTable& table, std::vector<Object*>& made) {
  Object* o = NewObject(src.name_, parent, parent ? parent->scene_ : active_.id);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->localPosition_ = src.localPosition_;
  o->localRotation_ = src.localRotation_;
  o->localScale_ = src.localScale_;
  o->localZ_ = src.localZ_;
  o->originScene_ = parent ? parent->originScene_ : active_.id;
  // Records which copy stands for which template object; CloneWhole uses the table once the tree
  // is complete.
  table[&src] = o;
  made.push_back(o);
  for (auto& c : src.components_) {
    if (c->destroying_) continue;
    const TypeInfo& t = *c->type_;
    // Like data saved and loaded again: registered fields are copied, run-time state starts fresh.
    std::unique_ptr<Component> copy;
    if (t.registered && t.create) {
      copy = t.create();
      for (const FieldInfo* f : t.AllFields()) f->copy(*copy, *c);
      copy->SetEnabledRaw(c->enabled());
    } else if (t.clone) {
      copy = t.clone(*c);
    } else {
      // A type that can be neither created from its registered fields nor cloned is logged and
      // left out, while the rest of the object is still copied.
      LogError("cannot clone component " + t.name + " of " + src.Path());
      continue;
    }
    copy->type_ = c->type_;
    copy->object_ = o;
    o->components_.push_back(std::move(copy));
    // Must follow the type_ assignment, as Register reads the type to build the pass byte.
    Register(o->components_.back().get());
  }
  for (Object* ch : src.children_)
    if (!ch->destroying_) CloneTree(*ch, o, table, made);
  return o;
}

Object* World::Instantiate(const Object& tmpl, Object* parent) { return CloneWhole(tmpl, parent, nullptr, 0); }

Object* World::Instantiate(const Object& tmpl, Vec2 position, float rotation, Object* parent) {
  return CloneWhole(tmpl, parent, &position, rotation);
}

// Works in two passes, cloning the whole tree and then remapping references, because a field may
// point at an object that is cloned later. The batch around both keeps Awake from seeing
// references that still lead into the template.
Object* World::CloneWhole(const Object& tmpl, Object* parent, const Vec2* position, float rotation) {
  RemapTable table;
  std::vector<Object*> made;
  BeginBatch();
  Object* root = CloneTree(tmpl, parent, table, made);
  // Placed before the batch ends, so Awake already sees the final position and rotation.
  if (position) {
    root->SetPosition(*position);
    root->SetRotation(rotation);
  }
  for (Object* o : made)
    for (auto& c : o->components_)
      for (const FieldInfo* f : c->type_->AllFields()) f->remap(*c, table);
  // NewObject does not queue what it makes, so the root is queued here; its descendants are
  // reached by recursion. Inside an outer batch the returned clone has not been awoken yet.
  batchNew_.push_back(root);
  EndBatch();
  return root;
}

void World::Destroy(Object* o) {
  if (!o || o->destroying_) return;
  // Queued as a handle, since the object may be gone with an ancestor by the time the queue is
  // worked through.
  toDestroy_.push_back(Handle<Object>(o));
  // Mark the subtree now so lookups skip it for the rest of the frame.
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    x->destroying_ = true;
    for (Object* c : x->children_) stack.push_back(c);
  }
}

void World::Destroy(Object* o, double delay) {
  if (!o) return;
  if (delay <= 0) { Destroy(o); return; }
  // The object is not marked yet: look-ups find it and it runs as usual until its time comes. If
  // it is destroyed earlier, FlushDestroyed drops the entry.
  timedDestroy_.push_back({Handle<Object>(o), Time::time() + delay});
}

void World::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  // Unlike an object, the component is not marked here, so it keeps running until the flush and
  // may be queued twice. The second handle is stale by then and is skipped.
  componentsToDestroy_.push_back(Handle<Component>(c));
}

void World::DontDestroyOnLoad(Object* o) {
  if (!o) return;
  // Starts from the root, so passing a child keeps its whole tree.
  Object* root = o->Root();
  std::vector<Object*> stack{root};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    // originScene_ stays as it was; DoLoad reads it to tell whether an additive scene still has
    // objects alive.
    x->scene_ = kKeptScene;
    for (Object* c : x->children_) stack.push_back(c);
  }
}

// Runs every callback of the subtree before freeing anything, so OnDisable and OnDestroy can still
// reach relatives that are going too.
void World::DestroyNow(Object* o) {
  // Deactivate the subtree (OnDisable), then OnDestroy on awoken components, leaves first.
  o->destroying_ = true;
  for (Object* c : o->children_) c->destroying_ = true;
  o->RefreshActive(false);
  std::vector<Object*> order;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    // Parents enter before their children, so the reverse walk meets children first. For A with
    // children B and C, where B has child D, the order is A, C, B, D, and the callbacks run D, B,
    // C, A.
    order.push_back(x);
    x->destroying_ = true;
    for (Object* c : x->children_) stack.push_back(c);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* x = *it;
    for (auto& c : x->components_) {
      // Catches a component that is still live after the deactivation above; SetWasActive keeps
      // the counts right.
      if (c->wasActive_) { SetWasActive(*c, false); c->OnDisable(); }
      c->destroying_ = true;
      Restructured();
      // OnDestroy pairs with Awake: a component that never awoke does not get it.
      if (c->awoken_) c->OnDestroy();
      c->StopAllCoroutines();
    }
    for (System* s : systems_) s->ObjectDestroyed(*x);
  }
  if (o->parent_) std::erase(o->parent_->children_, o);
  Restructured();
  // Unlisting and cutting links waits until the callbacks are over, and comes before the erase
  // because Unlist reads the component.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* x = *it;
    for (auto& c : x->components_) Unlist(c.get());
    x->children_.clear();
    x->parent_ = nullptr;
  }
  // Each object knows its place in the list: no search of every object.
  for (Object* x : order) objects_.erase(x->self_);
}

void World::FlushDestroyed() {
  double now = Time::time();
  for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
    if (!it->o) { it = timedDestroy_.erase(it); continue; }
    // The small tolerance absorbs rounding: an entry due at 2.0 is taken at 1.9999999995 instead
    // of waiting another frame. Destroy then queues the object for the loop below, in this same
    // flush.
    if (now >= it->at - 1e-9) {
      Object* o = it->o.Get();
      it = timedDestroy_.erase(it);
      Destroy(o);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more: loop until quiet.
  while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
    std::vector<Handle<Component>> comps;
    // Swapped out so that callbacks queue into an empty list, which the next round of the outer
    // loop picks up.
    comps.swap(componentsToDestroy_);
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c) continue;
      Object* o = c->object_;
      // A component of an object that is itself going is left to DestroyNow, which would otherwise
      // find its OnDestroy already run.
      if (!o || o->destroying_) continue;
      auto it = std::find_if(o->components_.begin(), o->components_.end(),
                             [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (it == o->components_.end()) continue;
      if (c->wasActive_) { SetWasActive(*c, false); c->OnDisable(); }
      c->destroying_ = true;
      Restructured();
      if (c->awoken_) c->OnDestroy();
      Unlist(c);
      // Searched again because OnDestroy may have added or removed components, leaving the earlier
      // iterator invalid.
      it = std::find_if(o->components_.begin(), o->components_.end(),
                        [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (it != o->components_.end()) o->components_.erase(it);
      Restructured();
    }
    std::vector<Handle<Object>> objs;
    objs.swap(toDestroy_);
    for (auto& h : objs)
      if (Object* o = h.Get()) DestroyNow(o);  // stale when gone with an ancestor
  }
  // Closes the gaps in place and in order, moving each pass byte with its component: [a, null, b]
  // becomes [a, b], and b's slot_ goes from 2 to 1. During a pass such a move would make the walk
  // skip components.
  if (componentsDirty_) {
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[kept] = components_[i];
      passes_[kept] = passes_[i];
      components_[kept]->slot_ = kept;
      ++kept;
    }
    components_.resize(kept);
    passes_.resize(kept);
    componentsDirty_ = false;
  }
}

// ------------------------------------------------------------------ finding

std::vector<Object*> World::Roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroying_) out.push_back(o.get());
  return out;
}

// A plain name matches at any depth, first in creation order; a slash makes it a path from a root.
// "/A/B/C" looks for roots named A and asks each for "B/C", while "/A" matches just a root.
static Object* FindIn(const std::list<std::unique_ptr<Object>>& objects, const std::string& p, bool activeOnly) {
  if (p.empty()) return nullptr;
  if (p.find('/') == std::string::npos) {
    for (auto& o : objects)
      if (!o->IsDestroying() && o->name() == p && (!activeOnly || o->activeInHierarchy())) return o.get();
    return nullptr;
  }
  std::string path = p[0] == '/' ? p.substr(1) : p;
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (auto& o : objects) {
    if (o->parent() || o->IsDestroying() || o->name() != rootName) continue;
    Object* hit = slash == std::string::npos ? o.get() : o->Find(path.substr(slash + 1));
    // A miss or an unwanted inactive hit moves on to the next root, as several roots may share a
    // name.
    if (hit && (!activeOnly || hit->activeInHierarchy())) return hit;
  }
  return nullptr;
}

Object* World::Find(const std::string& nameOrPath) const { return FindIn(objects_, nameOrPath, true); }
Object* World::FindIncludingInactive(const std::string& nameOrPath) const { return FindIn(objects_, nameOrPath, false); }

Object* World::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<Object*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void World::ForEachComponent(const std::function<void(Component&)>& fn) const {
  // Indexed with the size read each round, so `fn` may add components, and those are visited too.
  // Inactive components are included.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]) fn(*c);
}

// ------------------------------------------------------------------ systems

// Phases loop over systems by index: a system may be added from inside a phase.
void World::AddSystem(System* s) {
  systems_.push_back(s);
  // The stable sort keeps systems of equal Order() in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->Order() < b->Order(); });
  // A remembered nullptr may be wrong now that there is a new system, so GetSystem has to search
  // again.
  foundSystems_.clear();
}

void World::RemoveSystem(System* s) {
  std::erase(systems_, s);
  foundSystems_.clear();
}

void World::OwnSystem(std::unique_ptr<System> s) {
  // A system that already added itself must not be listed twice, or each phase would run it twice.
  if (std::find(systems_.begin(), systems_.end(), s.get()) == systems_.end()) AddSystem(s.get());
  ownedSystems_.push_back(std::move(s));
}

size_t detail::NewTypeSlot() {
  // One counter outside the template, shared by the TypeSlot instances, gives each type a
  // different number.
  static size_t next = 0;
  return next++;
}

// ------------------------------------------------------------------ frame

namespace {
// Whether any of the eight pass bytes in `w` has every bit of `need`.
inline bool AnyHas(uint64_t w, uint8_t need) {
  uint64_t all = ~uint64_t{0};
  for (int b = 0; b < 8; ++b)
    if ((need >> b) & 1) all &= w >> b;
  return (all & 0x0101010101010101ull) != 0;
}
}  // namespace

// Most slots need nothing from a pass: eight that do not are passed over at once. Each byte is
// read when it is reached, as a visit may change the ones after it (or add slots).
template <class F>
void World::ForEachSlot(uint8_t need, size_t limit, F&& visit) {
  // `limit` decides whether slots added during the walk are visited: a size taken beforehand
  // leaves them for later, SIZE_MAX includes them.
  for (size_t i = 0; i < limit && i < passes_.size();) {
    // Whole words are tested just at multiples of 8 with eight bytes left. With 20 slots that is
    // at 0 and 8, and slots 16 to 19 are read singly.
    if ((i & 7) == 0 && i + 8 <= passes_.size()) {
      uint64_t w;
      std::memcpy(&w, passes_.data() + i, sizeof w);
      if (!AnyHas(w, need)) {
        i += 8;
        continue;
      }
    }
    if ((passes_[i] & need) == need) visit(i);
    ++i;
  }
}

void World::RunStarts() {
  if (pendingStarts_ == 0) return;
  // No limit, so a component that becomes live behind this position during a Start, even a newly
  // added one, is started in the same pass.
  ForEachSlot(kStart | kLive, SIZE_MAX, [&](size_t i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->wasActive_ && !c->destroying_) {
      // Flag, count and bit change before Start runs. If Start switches the component off,
      // SetWasActive sees it as started and does not lower pendingStarts_ a second time.
      c->started_ = true;
      --pendingStarts_;
      passes_[i] &= static_cast<uint8_t>(~kStart);
      c->Start();
    }
  });
}

void World::RunPhysics(float gameDt) {
  // Time that does not fill a step is carried over: with a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01.
  stepAccumulator_ += gameDt;
  const double step = Time::fixedDeltaTime();
  // Frames hold whole steps; the tolerance absorbs rounding of 1/60 sums.
  while (stepAccumulator_ >= step - 1e-7) {
    stepAccumulator_ -= step;
    Time::BeginStep();
    ForEachSlot(kSteps | kLive, components_.size(), [&](size_t i) {
      Component* c = components_[i];
      // A component made during a step has not started, so it waits for RunStarts in a later
      // frame.
      if (c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
    });
    // Systems step after the components, so they work with what FixedUpdate has just set.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Step(static_cast<float>(step));
    Time::EndStep();
    // Checked after each step. With a step of 0.02, a stall of 0.5 runs one step and drops the
    // other 0.48, while 0.1 runs all five.
    if (stepAccumulator_ > step * 8) stepAccumulator_ = 0;  // never spiral after a long stall
  }
}

void World::RunUpdates() {
  ForEachSlot(kUpdates | kLive, components_.size(), [&](size_t i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
  });
}

void World::RunSequences() {
  // Asks for kTimed without kLive, so sequences and delayed calls of a disabled component keep
  // ticking.
  ForEachSlot(kTimed, components_.size(), [&](size_t i) {
    Component* c = components_[i];
    if (!c || c->destroying_) return;
    if (!c->sequences_.empty()) c->TickSequences();
    // The sequences may have removed this component; it is touched again only while its slot still
    // holds it.
    if (!c->invokes_.empty() && components_[i] == c && !c->destroying_) c->TickInvokes();
    // Cleared once both lists are empty; MarkTimed sets it again when something new is scheduled.
    if (components_[i] == c && c->sequences_.empty() && c->invokes_.empty()) passes_[i] &= static_cast<uint8_t>(~kTimed);
  });
}

void World::RunAfterUpdate(float gameDt) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(gameDt);
}

void World::RunVisibility() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Visibility();
}

void World::RunRender() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
}

void World::RunEndOfFrame() {
  // Destruction comes first, so a scene load begins without the objects that were already due to
  // go.
  FlushDestroyed();
  ApplySceneLoad();
}

void World::Frame(double realDt) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameStart();
  // Starts come ahead of the updates, so objects built by a load at the end of the last frame get
  // Start before their first Update.
  RunStarts();
  float gameDt = Time::BeginFrame(realDt);
  RunPhysics(gameDt);
  RunUpdates();
  RunSequences();
  RunAfterUpdate(gameDt);
  RunVisibility();
  RunRender();
  RunEndOfFrame();
  Time::EndFrame();
}

void World::Clear() {
  for (System* s : systems_) s->SceneUnloading();
  // OnDestroy may create objects, so the roots are collected again until none are left.
  while (!objects_.empty()) {
    std::vector<Object*> roots;
    for (auto& o : objects_)
      if (!o->parent_) roots.push_back(o.get());
    // Objects left without a root among them could not be reached, and the loop would not end.
    if (roots.empty()) break;
    for (Object* r : roots) DestroyNow(r);
  }
  // What is still queued refers to objects destroyed above, so the queues are emptied without
  // being worked through.
  toDestroy_.clear();
  componentsToDestroy_.clear();
  timedDestroy_.clear();
  components_.clear();
  passes_.clear();
  Restructured();
  loaded_.clear();
  active_ = {};
}

// ------------------------------------------------------------------ scenes

int World::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == name) return static_cast<int>(i);
  return -1;
}

bool World::HasPendingSceneChange() const {
  for (const PendingLoad& p : pendingLoads_)
    if (p.mode == LoadMode::kSingle) return true;
  return false;
}

void World::LoadScene(const std::string& name, LoadMode mode) {
  if (BuildIndexOf(name) < 0) {
    LogError("scene '" + name + "' is not in the build's scene list");
    return;
  }
  // `how` points to a string literal, so the queued entry can hold the bare pointer.
  pendingLoads_.push_back({name, BuildIndexOf(name), mode, mode == LoadMode::kAdditive ? "additive" : "name"});
}

void World::LoadScene(int buildIndex, LoadMode mode) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    LogError("scene build index " + std::to_string(buildIndex) + " is out of range");
    return;
  }
  pendingLoads_.push_back({buildScenes_[buildIndex], buildIndex, mode, mode == LoadMode::kAdditive ? "additive" : "index"});
}

void World::LoadSceneNow(const std::string& name, LoadMode mode) {
  // Skips the build list check: an unlisted name reaches the scene builder with index -1.
  DoLoad(name, BuildIndexOf(name), mode, mode == LoadMode::kAdditive ? "additive" : "name");
}

void World::ApplySceneLoad() {
  // Awake and onSceneLoaded may queue further loads; these are applied in another round before the
  // frame ends.
  while (!pendingLoads_.empty()) {
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads_);
    // A single load replaces everything before it in the same frame; additive ones after it stay.
    size_t first = 0;
    for (size_t i = 0; i < loads.size(); ++i)
      if (loads[i].mode == LoadMode::kSingle) first = i;
    for (size_t i = first; i < loads.size(); ++i) DoLoad(loads[i].name, loads[i].index, loads[i].mode, loads[i].how);
  }
}

void World::DoLoad(const std::string& name, int buildIndex, LoadMode mode, const char* how) {
  if (mode == LoadMode::kSingle) {
    for (System* s : systems_) s->SceneUnloading();
    // Collected first because DestroyNow erases from objects_, which would upset a walk over it.
    // Roots are enough, as children go with them.
    std::vector<Object*> doomed;
    for (auto& o : objects_)
      if (!o->parent_ && o->scene_ != kKeptScene) doomed.push_back(o.get());
    for (Object* o : doomed) DestroyNow(o);
    // Carries out the Destroy calls made by the callbacks just run, so that their objects do not
    // reach the new scene.
    FlushDestroyed();
    // An additive scene stays listed while objects it made are kept; a scene loaded in place
    // of another goes, whatever it left behind.
    std::erase_if(loaded_, [&](const SceneInfo& si) {
      if (!si.additive) return true;
      // Objects under a root named "__prefabs" do not count as left behind and so do not keep
      // their scene listed.
      for (auto& o : objects_)
        if (o->originScene_ == si.id && o->Root()->name_ != "__prefabs") return false;
      return true;
    });
  }
  SceneInfo info;
  // Ids start at 1, so an active_ with id 0 means that no scene has been loaded.
  info.id = nextSceneId_++;
  info.name = name;
  info.buildIndex = buildIndex;
  info.loadTime = Time::time();
  info.additive = mode == LoadMode::kAdditive;
  SceneInfo previous = active_;
  if (mode == LoadMode::kSingle) {
    active_ = info;
    Time::MarkLevelLoaded();
  }
  // The active scene is listed first, as the report shows it.
  if (mode == LoadMode::kSingle) loaded_.insert(loaded_.begin(), info);
  else loaded_.push_back(info);
  // Holds back Awake and OnEnable until the builder has finished, so they see the complete scene.
  BeginBatch();
  // Objects made by the builder belong to this scene even when it is additive.
  active_ = info;
  try {
    if (builder_) builder_(*this, info);
  } catch (...) {
    active_ = mode == LoadMode::kSingle ? info : previous;
    // Set to zero outright, as the builder may have thrown with batches of its own open. Objects
    // waiting to be awoken are dropped from the list, so a later batch does not activate half of a
    // scene.
    batch_ = 0;
    batchNew_.clear();
    throw;
  }
  // An additive load gives the active scene back, unless there was none, in which case it becomes
  // active itself. This precedes EndBatch, so root objects created in Awake go to the scene that
  // stays active.
  active_ = (mode == LoadMode::kSingle || !previous.id) ? info : previous;
  EndBatch();
  if (onSceneLoaded) onSceneLoaded(name, how);
}

}  // namespace engine
