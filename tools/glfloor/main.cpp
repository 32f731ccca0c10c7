// glfloor: what any SDL2 game carries in memory before its own content. It opens a 1280x720
// window through SDL's accelerated renderer (Mesa's software GL here), draws one small picture
// at 60 frames a second, and exits; measure it from outside (/usr/bin/time -f %M, smaps).
//   glfloor [--seconds S] [--picture-mib M]
// --picture-mib adds one picture of about M MiB drawn each frame, to show what a MiB of
// picture costs the process once it is on the GPU.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  double seconds = 5;
  double pictureMiB = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--picture-mib" && i + 1 < argc) pictureMiB = std::atof(argv[++i]);
    else {
      std::fprintf(stderr, "usage: glfloor [--seconds S] [--picture-mib M]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "glfloor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("glfloor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    std::fprintf(stderr, "glfloor: %s\n", SDL_GetError());
    return 1;
  }
  auto picture = [r](int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  };
  SDL_Texture* small = picture(64, 64);
  SDL_Texture* big = nullptr;
  if (pictureMiB > 0) {
    const int side = static_cast<int>(std::sqrt(pictureMiB * 1048576 / 4));
    big = picture(side, side);
  }
  const Uint64 start = SDL_GetPerformanceCounter(), hz = SDL_GetPerformanceFrequency();
  for (int frame = 0;; ++frame) {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) seconds = 0;
    const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / hz;
    if (now >= seconds) break;
    SDL_SetRenderDrawColor(r, 40, 60, 90, 255);
    SDL_RenderClear(r);
    if (big) {
      const SDL_Rect all{0, 0, 1280, 720};
      SDL_RenderCopy(r, big, nullptr, &all);
    }
    const SDL_Rect at{(frame * 4) % 1216, 328, 64, 64};
    SDL_RenderCopy(r, small, nullptr, &at);
    SDL_RenderPresent(r);
    // A fixed 60 Hz schedule, as the game keeps.
    const double next = (frame + 1) / 60.0;
    const double left = next - static_cast<double>(SDL_GetPerformanceCounter() - start) / hz;
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  SDL_DestroyTexture(small);
  if (big) SDL_DestroyTexture(big);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
