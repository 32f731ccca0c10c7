#pragma once
// The vertex the renderer batches: pixel position (y down), colour, texture
// coordinate 0..1. Laid out like SDL_Vertex so batches go to SDL unchanged.
#include "engine/render/rect.h"

namespace engine {

struct Vertex {
  float x = 0, y = 0;
  Color32 color;
  float u = 0, v = 0;
};

}  // namespace engine
