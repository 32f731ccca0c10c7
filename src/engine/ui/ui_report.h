#pragma once
// What the run report learns from the renderer and the UI: the active screens
// of every overlay canvas, a watched object's text, sprite and interactable
// state, and where a scripted pointer should touch an element.
#include <optional>
#include <utility>

namespace engine {

class Object;

/// Installs the report hooks (idempotent).
void InstallUiReportHooks();
/// Window-pixel centre of a UI element, or of a world object's renderers seen by a camera.
std::optional<std::pair<float, float>> ElementWindowPoint(const Object& o);

}  // namespace engine
