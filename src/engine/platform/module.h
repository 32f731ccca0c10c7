#pragma once
// Engine modules plug into the run loop without the app knowing them: each
// registers a start and a stop function, called in `order` (stop in reverse).
//   CD_ENGINE_MODULE(physics, 10) { ctx.world.Own(std::make_unique<PhysicsWorld>(ctx.world)); }
// The world owns the systems a module makes; a stop function is for what lies outside it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class Host;

struct ModuleContext {
  World& world;
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 0;   // 0: the platform's default shape
  int windowHeight = 0;
  bool phone = false;
  /// The window's title, given by the game.
  std::string windowTitle;
  /// A module that provides the window or headless target sets this.
  std::unique_ptr<Host> host;
};

struct ModuleInfo {
  std::string name;
  int order = 0;
  std::function<void(ModuleContext&)> start;
  std::function<void()> stop;
};

class Modules {
 public:
  static bool Register(ModuleInfo m);
  /// Registered modules in start order.
  static std::vector<ModuleInfo> All();
};

}  // namespace engine

#define CD_ENGINE_MODULE_IMPL(id, orderValue, stopFn)                                                   \
  static void CdModuleStart_##id(::engine::ModuleContext& ctx);                                          \
  [[maybe_unused]] static const bool cdModule_##id =                                                     \
      ::engine::Modules::Register({#id, orderValue, &CdModuleStart_##id, stopFn});                       \
  static void CdModuleStart_##id([[maybe_unused]] ::engine::ModuleContext& ctx)
/// Registers a module whose start body follows; stop is optional (a function or nullptr).
#define CD_ENGINE_MODULE(id, orderValue) CD_ENGINE_MODULE_IMPL(id, orderValue, nullptr)
#define CD_ENGINE_MODULE_WITH_STOP(id, orderValue, stopFn) CD_ENGINE_MODULE_IMPL(id, orderValue, stopFn)
