#pragma once
// The World owns every object, runs the frame in the engine's order, defers
// destruction to the end of the frame and loads scenes at the end of the frame.
#include "engine/object/object.h"
#include "engine/object/system.h"
#include "engine/object/field_codec.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct SceneInfo {
  int id = 0;            // unique per load
  std::string name;
  int buildIndex = -1;
  double loadTime = 0;   // game time of the load
  bool additive = false;
};

enum class LoadMode { kSingle, kAdditive };

/// State an engine part keeps per world beside the objects (its live components, say).
class WorldState {
 public:
  virtual ~WorldState() = default;
};

namespace detail {
/// A small dense number per type, for the world's look-up tables.
size_t NewTypeSlot();
template <class T>
size_t TypeSlot() {
  static const size_t slot = NewTypeSlot();
  return slot;
}
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the game runs in (the most recently constructed live one).
  static World& Current();
  static bool HasCurrent();
  /// Shared with what must know whether this world still exists; its target is cleared when
  /// the world is destroyed.
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

  // ---- objects ----
  /// Creates an active object in the active scene (or under `parent`).
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  /// Clones `tmpl` with its subtree and components; references into the
  /// subtree are remapped to the copies. The clone is active iff the template is.
  Object* Instantiate(const Object& tmpl, Object* parent = nullptr);
  Object* Instantiate(const Object& tmpl, Vec2 position, float rotation, Object* parent = nullptr);
  /// Destroys at the end of the frame (OnDisable, then OnDestroy).
  void Destroy(Object* o);
  void Destroy(Object* o, double delay);
  void Destroy(Component* c);
  /// Keeps a root object (and its subtree) across single scene loads.
  void DontDestroyOnLoad(Object* o);

  /// Finds an active object by name or "/A/B" path from a root.
  Object* Find(const std::string& nameOrPath) const;
  /// Finds by path among all objects, inactive ones too.
  Object* FindIncludingInactive(const std::string& nameOrPath) const;
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::vector<Object*> Roots() const;
  size_t ObjectCount() const { return objects_.size(); }
  /// Changes whenever an object is made, destroyed or moved to another parent, or a component
  /// is added or goes: what walks the hierarchy may keep its walk while this stays the same.
  /// Unique across worlds (one clock for all).
  uint64_t structureVersion() const { return structureVersion_; }
  /// Counts the times game code ran outside the frame's passes and destruction (a web answer
  /// delivered at the start of a frame, say); what skips work because nothing ran since it was
  /// last done reads this, so whatever runs such code calls NoteOutsideWork.
  uint64_t outsideWork() const { return outsideWork_; }
  void NoteOutsideWork() { ++outsideWork_; }
  /// Live (active and enabled) components whose type listens for becoming visible or invisible.
  size_t liveVisibilityListeners() const { return liveVisibilityListeners_; }

  // ---- scenes ----
  /// The build's scene list; index 0 is the start scene.
  void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
  const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
  int BuildIndexOf(const std::string& name) const;
  /// Queues a load; it takes effect at the end of the frame. Unknown names log an error.
  void LoadScene(const std::string& name, LoadMode mode = LoadMode::kSingle);
  void LoadScene(int buildIndex, LoadMode mode = LoadMode::kSingle);
  /// Loads now (start-up and tests only; not from inside a frame).
  void LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::kSingle);
  const SceneInfo& ActiveScene() const { return active_; }
  /// A load that replaces the scenes is queued for the end of this frame.
  bool HasPendingSceneChange() const;
  const std::vector<SceneInfo>& LoadedScenes() const { return loaded_; }
  /// Builds a scene's objects; installed by the data module. Throws DataError on bad data.
  using SceneBuilder = std::function<void(World&, const SceneInfo&)>;
  void SetSceneBuilder(SceneBuilder b) { builder_ = std::move(b); }
  /// Called after every scene load (name, "name"|"index"|"additive").
  std::function<void(const std::string&, const char*)> onSceneLoaded;

  // ---- batch building: Awake/OnEnable run when the outermost batch ends ----
  void BeginBatch() { ++batch_; }
  void EndBatch();

  // ---- systems ----
  void AddSystem(System* s);
  void RemoveSystem(System* s);
  /// Adds `s` (unless it added itself) and keeps it until the world is destroyed, after its
  /// objects; owned systems are freed in the reverse order they came.
  template <class T> T* Own(std::unique_ptr<T> s);
  /// The world's system of type T, or nullptr; a table look-up after the first call.
  template <class T> T* GetSystem() const;
  /// The world's T (a WorldState), made on first use; freed after the objects and systems.
  template <class T> T& State();
  /// The current world's State<T>(); a blank T while there is no world.
  template <class T> static T& CurrentState();

  // ---- the frame ----
  /// Runs one frame of `realDt` real seconds in the engine's order.
  void Frame(double realDt);
  /// The phases, for callers that need to interleave (the run loop renders itself).
  void RunStarts();
  void RunPhysics(float gameDt);
  void RunUpdates();
  void RunSequences();
  void RunAfterUpdate(float gameDt);
  void RunVisibility();
  void RunRender();
  void RunEndOfFrame();
  /// Destroys everything now (shutdown).
  void Clear();

  /// Calls `fn` for every live component (creation order).
  void ForEachComponent(const std::function<void(Component&)>& fn) const;

 private:
  friend class Object;
  friend class Component;
  Object* NewObject(const std::string& name, Object* parent, int scene);
  Object* CloneTree(const Object& src, Object* parent, RemapTable& table, std::vector<Object*>& made);
  /// Clones a template's tree, placed at `position` / `rotation` when given, its references remapped.
  Object* CloneWhole(const Object& tmpl, Object* parent, const Vec2* position, float rotation);
  void Register(Component* c);
  void Unlist(Component* c);
  void ActivateNew(Object* o);
  void UpdateComponentState(Component& c);
  void Restructured();
  template <class F> void ForEachSlot(uint8_t need, size_t limit, F&& visit);
  void SetPass(const Component& c, uint8_t bit, bool on);
  void SetWasActive(Component& c, bool active);
  /// The component has a sequence or delayed call the frame must tick.
  void MarkTimed(const Component& c);
  void FlushDestroyed();
  void DestroyNow(Object* o);
  void ApplySceneLoad();
  void DoLoad(const std::string& name, int buildIndex, LoadMode mode, const char* how);

  std::list<std::unique_ptr<Object>> objects_;
  std::vector<Component*> components_;  // creation order; nulls compacted at frame end
  // What each slot of components_ still needs from the frame passes (kUpdates, kSteps,
  // kStart, kLive, kTimed), kept beside it so the passes skip the rest without touching them.
  std::vector<uint8_t> passes_;
  bool componentsDirty_ = false;
  uint64_t structureVersion_ = 0;
  size_t liveVisibilityListeners_ = 0;
  size_t pendingStarts_ = 0;  // live components not started yet
  uint64_t outsideWork_ = 0;
  std::vector<Handle<Object>> toDestroy_;
  std::vector<Handle<Component>> componentsToDestroy_;
  struct TimedDestroy { Handle<Object> o; double at; };
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<Object*> batchNew_;
  int batch_ = 0;
  std::vector<System*> systems_;
  std::vector<std::unique_ptr<System>> ownedSystems_;
  void OwnSystem(std::unique_ptr<System> s);
  // By TypeSlot: what GetSystem found (the T*, or nullptr); cleared when the systems change.
  struct FoundSystem { void* system = nullptr; bool known = false; };
  mutable std::vector<FoundSystem> foundSystems_;
  std::vector<std::unique_ptr<WorldState>> states_;  // by TypeSlot
  std::shared_ptr<LifeToken> life_;
  double stepAccumulator_ = 0;

  std::vector<std::string> buildScenes_;
  SceneInfo active_;
  std::vector<SceneInfo> loaded_;
  int nextSceneId_ = 1;
  struct PendingLoad { std::string name; int index; LoadMode mode; const char* how; };
  std::vector<PendingLoad> pendingLoads_;
  SceneBuilder builder_;
  static constexpr int kKeptScene = -1;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* World::Own(std::unique_ptr<T> s) {
  T* t = s.get();
  OwnSystem(std::move(s));
  return t;
}

template <class T>
T* World::GetSystem() const {
  const size_t k = detail::TypeSlot<T>();
  if (k < foundSystems_.size() && foundSystems_[k].known) return static_cast<T*>(foundSystems_[k].system);
  T* found = nullptr;
  for (System* s : systems_)
    if ((found = dynamic_cast<T*>(s))) break;
  if (k >= foundSystems_.size()) foundSystems_.resize(k + 1);
  foundSystems_[k] = {found, true};
  return found;
}

template <class T>
T& World::CurrentState() {
  if (HasCurrent()) return Current().State<T>();
  static T blank;
  blank = T{};
  return blank;
}

template <class T>
T& World::State() {
  static_assert(std::is_base_of_v<WorldState, T>);
  const size_t k = detail::TypeSlot<T>();
  if (k >= states_.size()) states_.resize(k + 1);
  if (!states_[k]) states_[k] = std::make_unique<T>();
  return static_cast<T&>(*states_[k]);
}

}  // namespace engine
