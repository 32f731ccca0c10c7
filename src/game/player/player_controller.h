#pragma once
// The player character: waits for the first command, then runs forward every
// physics step; jumps from the ground with a short low-gravity phase; flies
// with the jetpack; stops before shootable obstacles; ends the attempt when
// stuck in the air. Contacts, shots, pickups, health and death as well.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/sprite.h"
#include "game/core/attempt_character.h"
#include "game/core/intents.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerController : public engine::Component, public AttemptCharacter {
 public:
  // ---- movement (set in the scene unless noted) ----
  float speed = 0.07f;  ///< world units per physics step; rewritten every step
  float jumpForce = 391;
  float gravityJump = 1.2f;
  float throwForce = 300;
  engine::Handle<engine::Object> Gun;
  engine::Handle<engine::Object> JetPack;
  engine::Handle<engine::Object> rambo;  ///< the body picture with the frame animator
  engine::PrefabRef hitFx;
  float jetPackForce = 50;
  engine::Handle<engine::ParticleSystem> JetPackFire;
  engine::Handle<engine::Object> throwPoint;
  engine::Handle<engine::Object> smokePoint;
  engine::PrefabRef smokeFx;
  engine::PrefabRef jumpFx;
  engine::Handle<engine::Object> Magnet;
  float magnetTimer = 10;
  engine::AudioClipRef soundJump;
  engine::AudioClipRef soundSwim;  ///< the jump of a water level: a swim stroke
  engine::AudioClipRef soundThrow;
  engine::AudioClipRef soundCollectBullet;
  engine::AudioClipRef soundEatFruit;
  engine::Handle<engine::Object> checkGround;
  int LayerGround = 0;  ///< layer mask of the ground test
  std::string walkTrigger = "Walk";
  std::string isGroundBool = "isGround";
  std::string thrownTrigger = "Thrown";
  std::string dieTrigger = "Die";
  float gravitySlide = 5;
  std::string slideBool = "Slide";
  /// Fastest climb and fall with the jetpack, world units per second: the
  /// thrust eases off there, so a held button rises at a steady rate.
  float jetPackClimb = 4.5f;
  float jetPackFall = 6;
  /// Sounds of their own for what the shared pickup sound used to cover.
  engine::AudioClipRef soundCollectCoin;
  engine::AudioClipRef soundMagnet;
  engine::AudioClipRef soundJetPack;
  engine::AudioClipRef soundSpeedBoost;
  engine::AudioClipRef soundHurt;
  engine::AudioClipRef soundEmptyGun;
  engine::AudioClipRef soundThrowSpecial;
  /// Seconds the character blinks after a hit.
  float hurtBlink = 0.6f;

  // ---- state ----
  bool die = false;
  bool isGrounded = true;
  bool isJumpHold = false;
  bool isUsingJetPack = false;
  bool isCannonFiring = false;
  bool isInCannon = false;
  int health = 3;
  float fullHealth = 3;
  engine::Vec2 _gunAngle{};
  float actualSpeed = 0.07f;

  // ---- combat (contacts, shots, coins) ----
  engine::PrefabRef starsPrefab;
  engine::Handle<engine::SpriteRenderer> gunFlash;
  std::vector<engine::SpriteRef> flash;

  static inline PlayerController* agent = nullptr;
  static inline engine::Object* player = nullptr;

  // ---- hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

  // ---- commands ----
  /// Running starts (called by the game manager).
  void Play() override;
  /// Jump press: from the ground, or jetpack thrust.
  void Jump();
  /// Jump release.
  void JumpOff();
  void PlayJumpAnim();
  /// Launched by a cannon: no run until the next landing.
  void CannonFire();
  /// Accepted and ignored: sliding is not part of the game.
  void Slide(bool slide);
  engine::Co CreateSmoke(float time);
  /// One shot.
  void Attack();
  /// The start overlay's demonstration shot: a real bullet, but silent.
  void DemoAttack();
  /// Counts a level coin that reached the character (contact or magnet).
  void CollectCoin(engine::Object& coin);
  /// The death frames (the animation state machine's death calls it).
  void ShowDeath();
  /// The run frames once the character runs on the ground again (the state machine).
  void RunFrames();
  /// Death of the character.
  void Dead() override;
  int Health() const override { return health; }
  float FullHealth() const override { return fullHealth; }
  void SetHealth(int h) override { health = h; }
  /// A counted coin at that point (from a destroyed obstacle).
  void SpawnStar(float x, float y, float z);
  void CoinCollected();
  engine::Co WaitAndDisableMagnet(float time);
  engine::Co PlayGunFlash();
  engine::Co Blink(float time);

  /// Below this vertical speed (world units per second) the body counts as
  /// still for the stuck timer: a resting Box2D body keeps a trace of speed.
  static constexpr float kStillSpeed = 0.01f;
  /// Seconds of standing still in the air before the character counts as stuck.
  static constexpr float kStuckSeconds = 0.1f;
  /// The layer of the character's own colliders, which its probes look through.
  static constexpr int kPlayerLayer = 11;
  static constexpr int kProbeMask = ~(1 << kPlayerLayer);
  /// The wall probes: heights above the feet and reach ahead, metres.
  static constexpr float kHighProbe = 2, kLowProbe = 0.5f, kProbeReach = 2;

  /// What touching a tagged object does: the tag's handler; other tags do nothing.
  using ContactHandler = void (PlayerController::*)(engine::Object&);
  using ContactTable = std::unordered_map<std::string_view, ContactHandler>;
  static const ContactTable& Contacts();

  bool play() const { return play_; }
  engine::Rigidbody2D* rig() const { return rig_; }
  engine::Animator* anim() const { return anim_; }
  const engine::RaycastHit& upperProbe() const { return hitttt_; }
  const engine::RaycastHit& lowerProbe() const { return hit222_; }

 private:
  /// What a jump or fire intent does, from keys, touch or the help animation (`demo`).
  void Command(Intent i, bool down, bool demo);
  /// The first command of an attempt starts it.
  static void StartAttempt();
  // ---- contacts: one handler per tag (Contacts) ----
  void EatFruit(engine::Object& fruit);
  void PickUpAmmo(engine::Object& box);
  void PickUpMagnet(engine::Object& magnet);
  void StepOnBridge(engine::Object& bridge);
  void PickUpJetPack(engine::Object& jetPack);
  void DropJetPack(engine::Object& end);
  void TakeSpeedBoost(engine::Object& boost);
  void RunOn(engine::Object& ground);
  void TakeHit(engine::Object& enemy);
  void FallOnSpikes(engine::Object& spikes);
  void DeathByContact();
  void CreateCoin(engine::Vec2 at);
  void Shoot(bool demo);
  void JetPackThrust();
  void SetJetPackVolume(float v);
  void SetBodyAlpha(float a);

  engine::Animator* anim_ = nullptr;
  engine::Rigidbody2D* rig_ = nullptr;
  bool play_ = false;
  float gravityNormal_ = 1;
  bool isBoost_ = false;
  float timeStuck_ = kStuckSeconds;
  engine::RaycastHit hitttt_, hit222_;
  int layerMask_ = kProbeMask;
  std::vector<engine::Handle<engine::Object>> stars_;
  bool flashRunning_ = false;
  float jetPackVolume_ = 0.3f;  // before the sound switch
};

}  // namespace game
