#pragma once
// AnimatorSystem: evaluates every enabled Animator in the AfterUpdate phase,
// after the tweens. Animators add themselves when enabled.
#include "engine/object/system.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Animator;
class World;

class AnimatorSystem : public System {
 public:
  /// Makes the system and adds it to `world` (removed again on destruction).
  explicit AnimatorSystem(World& world);
  /// Removes the system from its world; its animators stop until another system takes them.
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  /// The system of `world`, made on first use when it has none (tests).
  static AnimatorSystem& For(World& world);

  /// Evaluates every enabled animator: game-clock ones by `gameDt`, unscaled ones by `realDt` seconds.
  void Advance(float gameDt, float realDt);
  /// Enabled animators.
  size_t Count() const { return count_; }

  /// Animators run after the tweens (10) in AfterUpdate.
  int Order() const override { return 20; }
  /// Advances by the frame's game time and Time::unscaledDeltaTime().
  void AfterUpdate(float dt) override;

 private:
  friend class Animator;
  void Add(Animator* a);
  void Remove(Animator* a);
  void Compact();

  World* world_;
  std::shared_ptr<AnimatorSystem*> token_;  // animators check it before leaving
  std::vector<Animator*> list_;             // nulls mark animators that left; kept in order
  size_t count_ = 0;
  bool iterating_ = false;
  bool dirty_ = false;
};

}  // namespace engine
