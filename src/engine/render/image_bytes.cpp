/*
 * Turns PNG bytes in memory into a texture in stages: header check, decoding by SDL_image, then
 * conversion to one pixel layout for Texture. A failed check, decode or conversion leaves through
 * one lambda that fills `error` when given and returns nullptr.
 */
#include "engine/render/image_bytes.h"

#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace engine {
namespace {

// The unsigned char cast keeps a byte such as 0x80 from sign-extending over the higher bits; 00 00
// 01 00 gives 256. The caller must make sure at + 3 lies inside `b`.
uint32_t BigEndian(std::string_view b, size_t at) {
  auto u = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + k])); };
  return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

}  // namespace

std::shared_ptr<Texture> TextureFromPngBytes(std::string_view bytes, int maxSide, std::string* error) {
  auto refuse = [&](const std::string& why) -> std::shared_ptr<Texture> {
    if (error) *error = why;
    return nullptr;
  };
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // Signature, then the header chunk: length, "IHDR", width, height.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
    return refuse("not a PNG picture");
  uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(maxSide) || h > static_cast<uint32_t>(maxSide))
    return refuse("the picture is too large");
  // SDL reads from `bytes` in place, so they must stay alive until decoding ends. IMG_LoadPNG_RW
  // does not close the stream, hence the separate close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) return refuse(std::string("damaged picture: ") + IMG_GetError());
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!conv) return refuse("cannot convert the picture");
  SDL_LockSurface(conv);
  // Rows may carry padding, so the pitch is passed beside the width.
  auto t = Texture::FromPixels(conv->w, conv->h, static_cast<const uint8_t*>(conv->pixels), conv->pitch);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return t;
}

}  // namespace engine
