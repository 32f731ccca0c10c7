// SDL itself, opened on first use (see library.h): a headless run that draws nothing never
// loads it, nor the window systems, sound servers and codecs it pulls in. A function the game
// starts to use is added here with its header's signature.
#include "engine/dynlib/library.h"

#include <SDL.h>

// Surfaces, pictures and text.
CD_DYNLIB_FORWARD(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
                  (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
CD_DYNLIB_FORWARD(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
                  (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
                  (pixels, width, height, depth, pitch, format))
CD_DYNLIB_FORWARD(Sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags),
                  (src, pixel_format, flags))
CD_DYNLIB_FORWARD(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
CD_DYNLIB_FORWARD(Sdl, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
CD_DYNLIB_FORWARD(Sdl, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
CD_DYNLIB_FORWARD(Sdl, int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
CD_DYNLIB_FORWARD(Sdl, int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode),
                  (surface, blendMode))
CD_DYNLIB_FORWARD(Sdl, int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
                  (src, srcrect, dst, dstrect))
CD_DYNLIB_FORWARD(Sdl, Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                  (format, r, g, b, a))

// Renderers and textures.
CD_DYNLIB_FORWARD(Sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
                  (window, index, flags))
CD_DYNLIB_FORWARD(Sdl, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
CD_DYNLIB_FORWARD(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
CD_DYNLIB_FORWARD(Sdl, int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info))
CD_DYNLIB_FORWARD(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
CD_DYNLIB_FORWARD(Sdl, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode),
                  (renderer, blendMode))
CD_DYNLIB_FORWARD(Sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                  (renderer, r, g, b, a))
CD_DYNLIB_FORWARD(Sdl, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
CD_DYNLIB_FORWARD(Sdl, int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
CD_DYNLIB_FORWARD(Sdl, int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
CD_DYNLIB_FORWARD(Sdl, int, SDL_RenderGeometry,
                  (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
                   const int* indices, int num_indices),
                  (renderer, texture, vertices, num_vertices, indices, num_indices))
CD_DYNLIB_FORWARD(Sdl, int, SDL_RenderReadPixels,
                  (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
                  (renderer, rect, format, pixels, pitch))
CD_DYNLIB_FORWARD(Sdl, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
CD_DYNLIB_FORWARD(Sdl, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
                  (renderer, format, access, w, h))
CD_DYNLIB_FORWARD(Sdl, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
CD_DYNLIB_FORWARD(Sdl, int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
                  (texture, rect, pixels, pitch))
CD_DYNLIB_FORWARD(Sdl, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
CD_DYNLIB_FORWARD(Sdl, int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))

// Windows, events and controllers.
CD_DYNLIB_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
CD_DYNLIB_FORWARD(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
CD_DYNLIB_FORWARD(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
CD_DYNLIB_FORWARD(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
CD_DYNLIB_FORWARD(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                  (title, x, y, w, h, flags))
CD_DYNLIB_FORWARD(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
CD_DYNLIB_FORWARD(Sdl, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
CD_DYNLIB_FORWARD(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CD_DYNLIB_FORWARD(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
CD_DYNLIB_FORWARD(Sdl, void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
CD_DYNLIB_FORWARD(Sdl, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
CD_DYNLIB_FORWARD(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
CD_DYNLIB_FORWARD(Sdl, int, SDL_PushEvent, (SDL_Event * event), (event))
CD_DYNLIB_FORWARD(Sdl, const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
CD_DYNLIB_FORWARD(Sdl, int, SDL_NumJoysticks, (void), ())
CD_DYNLIB_FORWARD(Sdl, SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
CD_DYNLIB_FORWARD(Sdl, SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
CD_DYNLIB_FORWARD(Sdl, SDL_GameController*, SDL_GameControllerFromInstanceID, (SDL_JoystickID joyid), (joyid))
CD_DYNLIB_FORWARD(Sdl, void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))

// Sound files, files in memory and the rest.
CD_DYNLIB_FORWARD(Sdl, SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
CD_DYNLIB_FORWARD(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
CD_DYNLIB_FORWARD(Sdl, int, SDL_RWclose, (SDL_RWops * context), (context))
CD_DYNLIB_FORWARD(Sdl, SDL_AudioSpec*, SDL_LoadWAV_RW,
                  (SDL_RWops * src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len),
                  (src, freesrc, spec, audio_buf, audio_len))
CD_DYNLIB_FORWARD(Sdl, void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
CD_DYNLIB_FORWARD(Sdl, SDL_AudioStream*, SDL_NewAudioStream,
                  (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate,
                   const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate),
                  (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
CD_DYNLIB_FORWARD(Sdl, int, SDL_AudioStreamPut, (SDL_AudioStream * stream, const void* buf, int len), (stream, buf, len))
CD_DYNLIB_FORWARD(Sdl, int, SDL_AudioStreamGet, (SDL_AudioStream * stream, void* buf, int len), (stream, buf, len))
CD_DYNLIB_FORWARD(Sdl, int, SDL_AudioStreamFlush, (SDL_AudioStream * stream), (stream))
CD_DYNLIB_FORWARD(Sdl, void, SDL_FreeAudioStream, (SDL_AudioStream * stream), (stream))
CD_DYNLIB_FORWARD(Sdl, SDL_Locale*, SDL_GetPreferredLocales, (void), ())
CD_DYNLIB_FORWARD(Sdl, int, SDL_OpenURL, (const char* url), (url))
CD_DYNLIB_FORWARD(Sdl, const char*, SDL_GetError, (void), ())
CD_DYNLIB_FORWARD(Sdl, void, SDL_free, (void* mem), (mem))
CD_DYNLIB_FORWARD(Sdl, void, SDL_TLSCleanup, (void), ())
CD_DYNLIB_FORWARD(Sdl, void, SDL_Delay, (Uint32 ms), (ms))
