#pragma once
// What the game manager asks of the character during an attempt. The
// character implements it, so the manager never includes the player's header
// and the player is free to include the manager's.

namespace game {

class AttemptCharacter {
 public:
  /// Health now, and the most it can be.
  virtual int Health() const = 0;
  virtual float FullHealth() const = 0;
  /// Sets the health (the start of an attempt hands back what the demonstration took).
  virtual void SetHealth(int health) = 0;
  /// The attempt started: running begins.
  virtual void Play() = 0;
  /// The attempt was lost: the death plays and the controls let go.
  virtual void Dead() = 0;

 protected:
  ~AttemptCharacter() = default;
};

}  // namespace game
