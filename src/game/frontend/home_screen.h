#pragma once
// The home scene "Menu": the main panel, the world choice, one panel of level
// buttons per world (paged sideways by World_1), a loading overlay and the
// outside links.
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class Menu_HomeScreen : public engine::Component {
 public:
  static inline Menu_HomeScreen* instance = nullptr;
  engine::Handle<engine::Object> MainMenu, WorldChoose, World1, World2, World3, Loading;
  std::string faceBookLink = "your facebook link";
  std::string twitterLink = "your twitter link";
  std::string moreGameLink = "more game link";
  int WorldReached = 1;
  /// Pop-ups the back key closes, the last open one first, before it quits.
  std::vector<engine::Handle<engine::Object>> popups;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Play();
  void Menu();
  void Facebook();
  void Twitter();
  void MoreGame();
  void ShowWorld1();
  void ShowWorld2();
  void ShowWorld3();
  /// Shows the loading overlay and loads the scene `name`.
  void LoadLevel(const std::string& name);
  /// Opens a level map scene in which the player picks the level.
  void OpenMap(const std::string& name);
};

/// Locks the buttons of worlds 2 and 3 until they are reached.
class Menu_WorldChoose : public engine::Component {
 public:
  engine::Handle<engine::Object> Lock2, Lock3;
  engine::Handle<engine::Button> World2, World3;
  int WorldReached = 1;
  void Start() override;
};

/// Pages a world's row of level blocks one block at a time.
class World_1 : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> BlockLevel;
  int howManyBlocks = 3;
  float step = 720;
  bool sliding = false;
  float smooth = 10;
  float newPosX = 0;

  void Update() override;
  void Next();
  void Pre();

 private:
  void SlideTo(float x);
};

}  // namespace game
