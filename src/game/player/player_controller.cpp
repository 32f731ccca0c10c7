/*
 * Runs the player character: forward movement, jumping, jetpack flight, shooting, pick-ups, damage
 * and death. Commands arrive from polled input in Update and from the direct intent event, and
 * both go through Command, which also starts the game on a real press. FixedUpdate moves the body,
 * applies the jetpack's thrust and refreshes the ground and obstacle state that later jumps and
 * steps rely on. Trigger contacts are sent by tag to one handler each. Deadly contacts end the
 * game through GameManager, while Dead stops the character itself.
 */
#include "game/player/player_controller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/report_hooks.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/core/first_scene.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/power.h"
#include "game/core/sound_manager.h"
#include "game/level/enemy.h"
#include "game/player/bullet.h"
#include "game/player/camera_follow.h"
#include "game/player/player_animator.h"
#include "game/frontend/shop_manager.h"
#include "game/player/player_frames.h"
#include "game/player/star.h"
#include "game/services/haptics.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Object;

using engine::Vec2;

namespace {
GameManager* GM() { return GameManager::instance; }
bool IsPlaying() { return GM() && GM()->state == GameState::Playing; }
// Jump refuses at any value but 0, Shoot only at 2; without a manager nothing is blocked.
int StopControl() { return GM() ? GM()->stopControl : 0; }
// Returns one of its arguments by reference, so both must outlive the result; the callers pass
// members.
const engine::AudioClipRef& Either(const engine::AudioClipRef& own, const engine::AudioClipRef& shared) {
  return own ? own : shared;
}
}  // namespace

// ------------------------------------------------------------------ life

void PlayerController::Awake() {
  stars_.clear();
  layerMask_ = kProbeMask;
  agent = this;
  player = gameObject();
  health = 3;
  fullHealth = 3;
  if (Magnet) Magnet->SetActive(false);
  // Registered under this, the key OnDestroy uses to remove it. The agent test makes a controller
  // that has been replaced ignore commands.
  Intents::OnDirect.Add(this, [this](Intent i, bool down, IntentSource from) {
    if (agent == this) Command(i, down, from == IntentSource::Demo);
  });
}

void PlayerController::Start() {
  rig_ = GetComponent<engine::Rigidbody2D>();
  // Taken before any jump alters the scale; JumpOff restores this value.
  if (rig_) gravityNormal_ = rig_->gravityScale;
  anim_ = GetComponent<engine::Animator>();
  if (JetPack) JetPack->SetActive(false);
  SetJetPackVolume(0.3f);
  if (GlobalValue::isUsingJetpack) {
    isUsingJetPack = true;
    if (rig_) rig_->SetVelocity({0, 0});
    if (JetPack) JetPack->SetActive(true);
  }
  GameManager::AnnounceHealth(health, fullHealth);
  GameManager::AnnounceCoins();
  // The unblocked pace. FixedUpdate sets speed each step either to 0 or back to this.
  actualSpeed = speed;
}

void PlayerController::OnDestroy() {
  Intents::OnDirect.Remove(this);
  // Another controller may have registered since, and its pointers must survive this one's
  // removal.
  if (agent == this) {
    agent = nullptr;
    player = nullptr;
  }
}

void PlayerController::Play() {
  if (anim_) anim_->SetTrigger(walkTrigger);
  // FixedUpdate moves the body forward only once this is set.
  play_ = true;
}

// ------------------------------------------------------------------ frame

void PlayerController::Update() {
  if (!die && !ShopManager::TakesKeys()) {
    // Under the pause panel no command reaches the character, and none starts play.
    if (!GameManager::IsPaused()) {
      if (Intents::Pressed(Intent::Jump)) Command(Intent::Jump, true, false);
      if (Intents::Pressed(Intent::Fire)) Command(Intent::Fire, true, false);
    }
    // Handled even under the pause panel: a button let go there must end the hold, or the jetpack
    // would go on thrusting after play resumes.
    if (Intents::Released(Intent::Jump)) Command(Intent::Jump, false, false);
    if (anim_ && rig_) anim_->SetFloat("Height", rig_->velocity().y);
  }
  // The sound switch can change mid-level (the pause panel's settings).
  SetJetPackVolume(jetPackVolume_);
  // The body tilts with slopes; the gun stays level.
  _gunAngle = {0, 0};
  // Cancels the body's tilt: at a body rotation of 10 the gun gets -10.
  if (Gun) Gun->SetLocalRotation(-object().localRotation());
}

void PlayerController::FixedUpdate() {
  if (die) return;
  engine::Object& self = object();
  // After a cannon shot the forward step waits until the ground test below clears isCannonFiring.
  if (play_ && !isCannonFiring) {
    // speed is a distance per physics step, with no time factor, so changing the step length
    // changes the running pace. Following the body's own right keeps the movement along slopes.
    Vec2 step = self.right() * speed;
    Vec2 to = self.position() + step;
    if (rig_) rig_->SetPosition(to);
    else self.SetPosition(to);
  }
  if (isUsingJetPack) JetPackThrust();

  Vec2 groundAt = checkGround ? checkGround->position() : self.position();
  // Any LayerGround collider within 0.5 of the check point counts as ground. Jump and CreateSmoke
  // use the resulting isGrounded.
  if (engine::Physics2D::OverlapCircle(groundAt, 0.5f, LayerGround)) {
    if (anim_) anim_->SetBool(isGroundBool, true);
    isCannonFiring = false;
    isGrounded = true;
  } else {
    if (anim_) anim_->SetBool(isGroundBool, false);
    isGrounded = false;
  }

  float vy = rig_ ? rig_->velocity().y : 0.0f;
  // Refills the timer while the character moves vertically, stands on ground or flies. It runs
  // down only while the character hangs in the air without rising or falling, for example caught
  // against an edge.
  if (std::abs(vy) > kStillSpeed || isGrounded || isUsingJetPack) {
    timeStuck_ = kStuckSeconds;
  } else {
    timeStuck_ -= engine::Time::fixedDeltaTime();
    // Not reset: the call repeats each step until the character moves, lands or dies.
    if (timeStuck_ <= 0 && GM()) GM()->GameOver();
  }

  Vec2 p = self.position();
  Vec2 dir = self.right();
  // Two rays at different heights look ahead along the body's right, and one "hitable" hit on
  // either is enough to stop the run.
  hitttt_ = engine::Physics2D::Raycast({p.x, p.y + kHighProbe}, dir, kProbeReach, layerMask_);
  hit222_ = engine::Physics2D::Raycast({p.x, p.y + kLowProbe}, dir, kProbeReach, layerMask_);
  bool blocked = (hitttt_.object && hitttt_.object->CompareTag("hitable")) ||
                 (hit222_.object && hit222_.object->CompareTag("hitable"));
  // The move came earlier in this step, so a block takes effect on the next one. Testing again
  // each step lets the run resume as soon as the obstacle is gone.
  speed = blocked ? 0.0f : actualSpeed;
}

void PlayerController::Command(Intent i, bool down, bool demo) {
  if (i == Intent::Jump) {
    if (!down) {
      // A release ends the hold for demonstration and real presses alike, and never starts play.
      JumpOff();
      return;
    }
    Jump();
    if (!demo) StartAttempt();
  } else if (i == Intent::Fire && down) {
    // A demonstration shot returns before StartAttempt, so the overlay can show shooting without
    // starting the game.
    if (demo) {
      DemoAttack();
      return;
    }
    StartAttempt();
    Attack();
  }
}

void PlayerController::StartAttempt() {
  // Safe to call on every press, since a game already in play is not started again.
  if (GM() && GM()->state != GameState::Playing) GM()->Play();
}

// The jetpack's thrust eases off near its climb rate and under the top of the
// view, so a held button rises steadily and the character stays in sight.
void PlayerController::JetPackThrust() {
  if (!rig_) return;
  Vec2 v = rig_->velocity();
  const float dt = engine::Time::fixedDeltaTime();
  // A mass of zero or less would make the computed force zero or turn it round, so 1 stands in.
  const float mass = rig_->mass > 0 ? rig_->mass : 1.0f;
  float climb = jetPackClimb;
  if (CameraFollow* cam = CameraFollow::agent) {
    // Never past the ceiling, not even within this step.
    float ceiling = cam->HighestPlayerY();
    Vec2 at = object().position();
    // At or above the ceiling the body is put back on it and loses its upward speed; falling speed
    // is kept.
    if (at.y >= ceiling) {
      rig_->SetPosition({at.x, ceiling});
      if (v.y > 0) {
        v.y = 0;
        rig_->SetVelocity(v);
      }
      climb = 0;
    } else {
      // Limits the climb to what reaches the ceiling in one step: 0.1 below it with a 0.02 s step
      // allows 5 units per second.
      climb = std::min(climb, (ceiling - at.y) / dt);
    }
  }
  if (isJumpHold) {
    // What holds the climb rate against this step's gravity, never more than the full thrust.
    float gravity = -engine::Physics2D::gravity().y * rig_->gravityScale;
    // Force is mass times the acceleration needed to reach the climb rate in one step, plus
    // gravity. With climb 6, speed 5, a 0.02 s step, gravity 10 and mass 1, that is 50 + 10 = 60,
    // before the cap at jetPackForce. The lower bound of 0 means thrust never pushes down; at the
    // ceiling, where climb and speed are 0, only gravity is balanced.
    float need = ((climb - v.y) / dt + gravity) * mass;
    rig_->AddForce({0, std::clamp(need, 0.0f, jetPackForce)});
  }
  // Applies whether or not the button is held, so a descent with the jetpack stays within
  // jetPackFall.
  if (v.y < -jetPackFall) rig_->SetVelocity({v.x, -jetPackFall});
}

void PlayerController::SetJetPackVolume(float v) {
  // Stored before the effects setting is applied, so Update can pass it back each frame and pick
  // up a changed setting without scaling twice.
  jetPackVolume_ = v;
  if (!JetPack) return;
  if (auto* a = JetPack->GetComponent<engine::AudioSource>()) {
    float want = v * SoundManager::EffectsVolume();
    // Update calls this each frame, so the source is written only when the value differs.
    if (a->volume != want) a->SetVolume(want);
  }
}

// ------------------------------------------------------------------ jumping

void PlayerController::Jump() {
  if (StopControl() != 0 || isInCannon || die) return;
  // Set before the ground test, so a press in mid-air also counts as held, which matters if a
  // jetpack is picked up before the release.
  isJumpHold = true;
  if (isUsingJetPack) {
    if (JetPackFire) JetPackFire->SetEmissionRate(100);
    SetJetPackVolume(0.85f);
    // Lighter gravity while flying; JetPackThrust reads the current scale, so its balance follows
    // this change.
    if (rig_) rig_->SetGravityScale(gravityNormal_ * 0.4f);
    return;
  }
  if (!isGrounded) return;
  SoundManager::PlaySfx(FirstScene::isWaterLevel ? Either(soundSwim, soundJump) : soundJump);
  if (rig_) {
    rig_->SetGravityScale(gravityJump);
    // Clears leftover speed so that each jump gets the same lift from jumpForce.
    rig_->SetVelocity({0, 0});
    rig_->AddForce({0, jumpForce});
  }
  if (Object* fx = jumpFx.Get(); fx && smokePoint) object().world().Instantiate(*fx, smokePoint->position(), 0);
  Invoke("PlayJumpAnim", 0.075);
  // Caps the phase under gravityJump at 0.2 s. Letting go sooner calls JumpOff earlier, so a short
  // tap changes the arc.
  Invoke("JumpOff", 0.2);
}

void PlayerController::JumpOff() {
  if (isInCannon) return;
  isJumpHold = false;
  if (!isUsingJetPack) {
    // Ends the jump's special gravity; with a jetpack only the flame and the sound drop back to
    // idle.
    if (rig_) rig_->SetGravityScale(gravityNormal_);
  } else {
    if (JetPackFire) JetPackFire->SetEmissionRate(25);
    SetJetPackVolume(0.3f);
  }
}

void PlayerController::PlayJumpAnim() {
  if (PlayerAnimator::agent) PlayerAnimator::agent->Jump();
}

void PlayerController::CannonFire() {
  // Holds back the forward step and shooting until FixedUpdate next finds ground.
  isCannonFiring = true;
  if (anim_) anim_->SetTrigger("Walk");
}

void PlayerController::Slide(bool) {}

engine::Co PlayerController::CreateSmoke(float time) {
  // The first wait is the given time and later ones are 0.1 s: a time of 0.5 tests at about 0.5,
  // 0.6 and 0.7. The loop has no end of its own; Dead stops it with the other coroutines.
  for (float wait = time;; wait = 0.1f) {
    co_await engine::WaitForSeconds(wait);
    if (isGrounded && smokePoint)
      if (Object* fx = smokeFx.Get()) object().world().Instantiate(*fx, smokePoint->position(), 0);
  }
}

// ------------------------------------------------------------------ shooting

void PlayerController::Attack() { Shoot(false); }

void PlayerController::DemoAttack() { Shoot(true); }

void PlayerController::Shoot(bool demo) {
  if (StopControl() == 2 || die || isCannonFiring) return;
  // The counter never blocks a shot, but an empty gun sounds empty.
  bool empty = GameManager::Bullets() <= 0;
  if (!empty) GameManager::SetBullets(GameManager::Bullets() - 1);
  if (PlayerAnimator::agent) PlayerAnimator::agent->Fire();
  PlayerFrames* frames = PlayerFrames::agent;
  // Characters that do not roll fire from their own bullet set and have their own shot sound.
  bool special = frames && frames->DoesNotRoll(PlayerFrames::SelectedChacter());
  if (!demo) {
    if (empty) SoundManager::PlaySfx(Either(soundEmptyGun, soundThrow));
    else SoundManager::PlaySfx(special ? Either(soundThrowSpecial, soundThrow) : soundThrow);
  }
  if (anim_) anim_->SetTrigger(thrownTrigger);
  if (frames && throwPoint) {
    const auto& set = special ? frames->splBullets : frames->Bullet;
    // Guns count from 1, so gun 3 uses entry 2, and a stored 0 is raised to the first. Beyond the
    // end of the set no bullet appears, though the recoil, sound and flash still play.
    size_t i = static_cast<size_t>(std::max(1, PlayerFrames::SelectedGun()) - 1);
    if (i < set.size())
      if (Object* tmpl = set[i].Get()) {
        Object* b = object().world().Instantiate(*tmpl, throwPoint->position(), 0);
        b->SetLocalRotation(0);
        // Bullet reads this flag on contact, so it is set here, right after creation and before
        // the shot is pushed.
        if (demo)
          if (auto* bullet = b->GetComponent<Bullet>()) bullet->silent = true;
        if (auto* body = b->GetComponent<engine::Rigidbody2D>()) body->AddForce({throwForce, 0});
      }
  }
  // Two flashes at once would both write gunFlash, and the older one could blank the newer one's
  // frames.
  if (flashRunning_) StopCoroutine("PlayGunFlash");
  StartCoroutine(PlayGunFlash(), "PlayGunFlash");
}

engine::Co PlayerController::PlayGunFlash() {
  flashRunning_ = true;
  co_await engine::NextFrame();
  // The gun in hand has its own flash when the frame sets give one.
  const PlayerFrames* pf = PlayerFrames::agent;
  // A copy, because the coroutine sleeps between frames and the gun's set may be replaced
  // meanwhile. Five frames, for example, last about 0.25 s.
  const std::vector<engine::SpriteRef> frames = pf && !pf->currentFlash.empty() ? pf->currentFlash : flash;
  for (auto& f : frames) {
    if (gunFlash) gunFlash->sprite = f;
    co_await engine::WaitForSeconds(0.05);
  }
  // An empty sprite clears the last flash frame from the gun.
  if (gunFlash) gunFlash->sprite = engine::SpriteRef();
  flashRunning_ = false;
}

// ------------------------------------------------------------------ contacts

// What touching each tag does to the character; other tags do nothing.
const PlayerController::ContactTable& PlayerController::Contacts() {
  // Built once, on first use. Each handler receives the touched object, and a new tag needs only
  // an entry here and a method of the same signature.
  static const ContactTable table = {
      {"Fruit", &PlayerController::EatFruit},
      {"Bullet", &PlayerController::PickUpAmmo},
      {"Magnet", &PlayerController::PickUpMagnet},
      {"Star", &PlayerController::CollectCoin},
      {"Bridge", &PlayerController::StepOnBridge},
      {"JetPack", &PlayerController::PickUpJetPack},
      {"EndJetPack", &PlayerController::DropJetPack},
      {"SpeedBoost", &PlayerController::TakeSpeedBoost},
      {"Ground", &PlayerController::RunOn},
      {"hitable", &PlayerController::RunOn},
      {"Enemy", &PlayerController::TakeHit},
      {"Stone", &PlayerController::TakeHit},
      {"Spikes", &PlayerController::FallOnSpikes},
  };
  return table;
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  Object& o = other.object();
  auto it = Contacts().find(o.tag());
  if (it != Contacts().end()) (this->*it->second)(o);
}

void PlayerController::EatFruit(Object& o) {
  // Switched off first, so the fruit cannot be eaten again while its "Collected" animation plays.
  if (auto* c = o.GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
  SoundManager::PlaySfx(soundEatFruit, 0.5f);
  GameManager::SetHearts(GameManager::Hearts() + 1);
  // The hearts counter always grows, but health stops at fullHealth: 2 of 3 becomes 3, and 3 stays
  // 3.
  health = static_cast<int>(std::min(static_cast<float>(health + 1), fullHealth));
  GameManager::AnnounceHealth(health, fullHealth);
  if (auto* a = o.GetComponent<engine::Animator>()) a->SetTrigger("Collected");
}

void PlayerController::PickUpAmmo(Object& o) {
  SoundManager::PlaySfx(soundCollectBullet);
  GameManager::SetBullets(GameManager::Bullets() + 10);
  object().world().Destroy(&o);
}

void PlayerController::PickUpMagnet(Object& o) {
  SoundManager::PlaySfx(Either(soundMagnet, soundCollectBullet));
  if (Magnet) Magnet->SetActive(true);
  // The field stays on for magnetTimer seconds, then the coroutine switches it off.
  StartCoroutine(WaitAndDisableMagnet(magnetTimer), "WaitAndDisableMagnet");
  object().world().Destroy(&o);
}

void PlayerController::StepOnBridge(Object& o) {
  // Brings back the run frames on landing, as ground does, before the bridge is told to "Work".
  if (PlayerAnimator::agent) PlayerAnimator::agent->Run();
  o.SendMessage("Work");
}

void PlayerController::PickUpJetPack(Object& o) {
  SoundManager::PlaySfx(soundJetPack);
  isUsingJetPack = true;
  // Drops the speed of a jump or fall, so flight begins from rest.
  if (rig_) rig_->SetVelocity({0, 0});
  SetJetPackVolume(0.3f);
  // On water levels the pack object is not switched on, yet isUsingJetPack still gives the thrust.
  if (!FirstScene::isWaterLevel && JetPack) JetPack->SetActive(true);
  // Moves the pick-up far out of reach at once, whenever Destroy actually removes it.
  o.Translate({-1000, 0});
  object().world().Destroy(&o);
  if (PlayerAnimator::agent) PlayerAnimator::agent->JetpackAnim();
}

void PlayerController::DropJetPack(Object& o) {
  // Cleared first, so Jump and JumpOff go back to the ground behaviour and FixedUpdate stops
  // calling the thrust.
  isUsingJetPack = false;
  if (rig_) rig_->SetVelocity({0, 0});
  if (JetPack) JetPack->SetActive(false);
  o.Translate({-1000, 0});
  object().world().Destroy(&o);
  if (PlayerAnimator::agent) PlayerAnimator::agent->Run();
}

// A second boost takes the first one back.
void PlayerController::TakeSpeedBoost(Object& o) {
  SoundManager::PlaySfx(soundSpeedBoost);
  if (!isBoost_) {
    speed *= 1.45f;
    isBoost_ = true;
  } else {
    speed /= 1.45f;
    isBoost_ = false;
  }
  object().world().Destroy(&o);
}

void PlayerController::RunOn(Object&) {
  // Landing is what ends the jump frames and the roll.
  if (PlayerAnimator::agent) PlayerAnimator::agent->Run();
}

void PlayerController::TakeHit(Object& o) {
  health -= 1;
  GameManager::AnnounceHealth(health, fullHealth);
  SoundManager::PlaySfx(soundHurt);
  Haptics::Medium();
  // From the starting health of 3, the third hit without fruit in between reaches 0 and takes the
  // other branch.
  if (health != 0) {
    // A dead body must not blink, since Dead has restored its full opacity.
    if (!die) StartCoroutine(Blink(hurtBlink), "Blink");
    if (Object* fx = hitFx.Get()) object().world().Instantiate(*fx, o.position(), 0);
    Enemy::ExplodeOrDestroy(o);
  } else {
    DeathByContact();
  }
}

void PlayerController::FallOnSpikes(Object&) {
  // Outside play the touch is ignored, so spikes cannot end a game that is already over.
  if (!IsPlaying()) return;
  health = 0;
  GameManager::AnnounceHealth(health, fullHealth);
  DeathByContact();
}

void PlayerController::CollectCoin(Object& coin) {
  if (!coin.CompareTag("Star")) return;  // counted once, however it arrives
  // The new tag makes a second call return above, and it also keeps Magnet from waking the coin
  // again.
  coin.SetTag("Untagged");
  if (auto* c = coin.GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
  // Stops the coin's flight toward the player, so the "Collected" animation plays where it was
  // caught.
  if (auto* flight = coin.GetComponent<Star>()) flight->SetEnabled(false);
  CoinCollected();
  if (auto* a = coin.GetComponent<engine::Animator>()) a->SetTrigger("Collected");
}

// The body stays in sight and plays its death (the animation state machine's
// "Die"), where it used to vanish behind the hit effect.
void PlayerController::DeathByContact() {
  if (rambo) {
    if (Object* fx = hitFx.Get()) object().world().Instantiate(*fx, rambo->position(), 0);
  }
  // Does not set die itself; that happens in Dead.
  if (GM()) GM()->GameOver();
}

void PlayerController::Dead() {
  // Lets the shutdown below run only once, however many causes report the death.
  if (die) return;
  die = true;
  // Without an Animator no trigger can lead to the death frames, so they are shown directly.
  if (anim_) anim_->SetTrigger(dieTrigger);
  else ShowDeath();
  if (JetPack) JetPack->SetActive(false);
  StopAllCoroutines();
  // Stopping the coroutines can cut PlayGunFlash off before it clears its flag, and Blink while
  // the body is faint, so both states are reset by hand.
  flashRunning_ = false;
  SetBodyAlpha(1);
  if (rig_) {
    rig_->SetVelocity({0, 0});
    rig_->SetGravityScale(0.5f);
  }
  // With these colliders off, the dead body collects nothing and takes no further hits through
  // them.
  for (auto* c : object().GetComponents<engine::BoxCollider2D>()) c->SetEnabled(false);
  for (auto* c : object().GetComponents<engine::CircleCollider2D>()) c->SetEnabled(false);
}

void PlayerController::RunFrames() {
  // Leaves death and jetpack frames alone, so a late call by name cannot replace them.
  if (!die && !isUsingJetPack && PlayerAnimator::agent) PlayerAnimator::agent->Run();
}

void PlayerController::ShowDeath() {
  if (PlayerAnimator::agent) PlayerAnimator::agent->Die();
}

engine::Co PlayerController::Blink(float time) {
  constexpr double kBeat = 0.075;
  // Each pass lasts 0.15 s and ends at full opacity. Passes are never cut short: a time of 0.5
  // starts at 0, 0.15, 0.3 and 0.45, four blinks over about 0.6 s.
  for (double t = 0; t < time; t += 2 * kBeat) {
    SetBodyAlpha(0.3f);
    co_await engine::WaitForSeconds(kBeat);
    SetBodyAlpha(1);
    co_await engine::WaitForSeconds(kBeat);
  }
}

void PlayerController::SetBodyAlpha(float a) {
  // Starts from rambo's parent when there is one, so parts placed beside rambo fade with it.
  Object* body = rambo && rambo->parent() ? rambo->parent() : rambo.Get();
  if (!body) return;
  // Passes itself along as self, because a lambda cannot otherwise call itself by name to walk the
  // children.
  auto tint = [a](Object& o, auto& self) -> void {
    if (auto* r = o.GetComponent<engine::SpriteRenderer>()) r->color.a = a;
    for (Object* c : o.children()) self(*c, self);
  };
  tint(*body, tint);
}

engine::Co PlayerController::WaitAndDisableMagnet(float time) {
  co_await engine::WaitForSeconds(time);
  if (Magnet) Magnet->SetActive(false);
}

// ------------------------------------------------------------------ coins

void PlayerController::SpawnStar(float x, float y, float z) {
  (void)z;
  // stars_ serves as a pool: an inactive coin is moved and shown again, and a new one is made only
  // when none is free. A spawned coin is counted at once, without waiting for a touch.
  if (stars_.empty()) {
    CreateCoin({x, y});
    return;
  }
  for (auto& h : stars_) {
    // The handle may be empty when the coin no longer exists; such entries are passed over.
    Object* c = h.Get();
    if (c && !c->activeSelf()) {
      // Moved before being activated, so it never shows at its old place.
      c->SetPosition({x, y});
      c->SetActive(true);
      CoinCollected();
      return;
    }
  }
  CreateCoin({x, y});
}

void PlayerController::CreateCoin(Vec2 at) {
  PlayerController* owner = agent ? agent : this;
  Object* tmpl = owner->starsPrefab.Get();
  // Without a template no coin appears and none is counted.
  if (!tmpl) return;
  Object* c = object().world().Instantiate(*tmpl, at, tmpl->localRotation());
  stars_.push_back(engine::Handle<Object>(c));
  CoinCollected();
}

void PlayerController::CoinCollected() {
  SoundManager::PlaySfx(Either(soundCollectCoin, soundCollectBullet), 0.7f);
  GameManager::AwardCoin();
}

// ------------------------------------------------------------------ data

CD_REGISTER_COMPONENT(PlayerController, "PlayerController") {
  r.Field("speed", &PlayerController::speed);
  r.Field("jumpForce", &PlayerController::jumpForce);
  r.Field("gravityJump", &PlayerController::gravityJump);
  r.Field("throwForce", &PlayerController::throwForce);
  r.Field("Gun", &PlayerController::Gun);
  r.Field("JetPack", &PlayerController::JetPack);
  r.Field("rambo", &PlayerController::rambo);
  r.Field("hitFx", &PlayerController::hitFx);
  r.Field("jetPackForce", &PlayerController::jetPackForce);
  r.Field("JetPackFire", &PlayerController::JetPackFire);
  r.Field("throwPoint", &PlayerController::throwPoint);
  r.Field("smokePoint", &PlayerController::smokePoint);
  r.Field("smokeFx", &PlayerController::smokeFx);
  r.Field("jumpFx", &PlayerController::jumpFx);
  r.Field("Magnet", &PlayerController::Magnet);
  r.Field("magnetTimer", &PlayerController::magnetTimer);
  r.Field("soundJump", &PlayerController::soundJump);
  r.Field("soundSwim", &PlayerController::soundSwim);
  r.Field("soundThrow", &PlayerController::soundThrow);
  r.Field("soundCollectBullet", &PlayerController::soundCollectBullet);
  r.Field("soundEatFruit", &PlayerController::soundEatFruit);
  r.Field("checkGround", &PlayerController::checkGround);
  r.Field("LayerGround", &PlayerController::LayerGround);
  r.Field("walkTrigger", &PlayerController::walkTrigger);
  r.Field("isGroundBool", &PlayerController::isGroundBool);
  r.Field("thrownTrigger", &PlayerController::thrownTrigger);
  r.Field("dieTrigger", &PlayerController::dieTrigger);
  r.Field("starsPrefab", &PlayerController::starsPrefab);
  r.Field("jetPackClimb", &PlayerController::jetPackClimb);
  r.Field("jetPackFall", &PlayerController::jetPackFall);
  r.Field("soundCollectCoin", &PlayerController::soundCollectCoin);
  r.Field("soundMagnet", &PlayerController::soundMagnet);
  r.Field("soundJetPack", &PlayerController::soundJetPack);
  r.Field("soundSpeedBoost", &PlayerController::soundSpeedBoost);
  r.Field("soundHurt", &PlayerController::soundHurt);
  r.Field("soundEmptyGun", &PlayerController::soundEmptyGun);
  r.Field("soundThrowSpecial", &PlayerController::soundThrowSpecial);
  r.Field("hurtBlink", &PlayerController::hurtBlink);
  r.Field("gunFlash", &PlayerController::gunFlash);
  r.Field("flash", &PlayerController::flash);
  // Jump schedules "JumpOff" and "PlayJumpAnim" by string, so those names must match the ones
  // registered here.
  r.Method("Play", &PlayerController::Play);
  r.Method("Jump", &PlayerController::Jump);
  r.Method("JumpOff", &PlayerController::JumpOff);
  r.Method("PlayJumpAnim", &PlayerController::PlayJumpAnim);
  r.Method("CannonFire", &PlayerController::CannonFire);
  r.Method("Slide", &PlayerController::Slide);
  r.Method("CreateSmoke", &PlayerController::CreateSmoke);
  r.Method("Attack", &PlayerController::Attack);
  r.Method("DemoAttack", &PlayerController::DemoAttack);
  r.Method("ShowDeath", &PlayerController::ShowDeath);
  r.Method("RunFrames", &PlayerController::RunFrames);
  r.Method("Dead", &PlayerController::Dead);
  r.Method("CoinCollected", &PlayerController::CoinCollected);
}

namespace {
// The run report's "player" entry.
[[maybe_unused]] const bool reportHook = [] {
  // Installed during static initialisation through the constant's initialiser. The hook looks up
  // agent on each call, so it reports whichever character is current and gives null when there is
  // none.
  engine::ReportHooks::player = []() -> nlohmann::json {
    PlayerController* p = PlayerController::agent;
    if (!p) return nullptr;
    Vec2 pos = p->object().position();
    Vec2 v = p->rig() ? p->rig()->velocity() : Vec2{};
    return {{"x", pos.x},
            {"y", pos.y},
            {"vx", v.x},
            {"vy", v.y},
            {"health", p->health},
            {"die", p->die},
            {"isGrounded", p->isGrounded},
            {"isUsingJetPack", p->isUsingJetPack},
            {"active", p->object().activeInHierarchy()}};
  };
  return true;
}();
}  // namespace

}  // namespace game
