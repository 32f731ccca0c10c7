// SDL_mixer, SDL_image and SDL_ttf, opened on first use (see library.h). A function the game
// starts to use is added here with its header's signature.
#include "engine/dynlib/library.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

// Each line defines the C function its library's header declares, so callers use the plain API and
// link to no library directly. The first argument names the accessor, and so the library that gets
// opened. On its first call a function looks itself up through Library::Symbol, which opens the
// library if needed, and keeps the pointer in a static; later calls go straight through it. Even a
// query such as TTF_WasInit therefore loads its library, and a missing library or symbol ends the
// process at that first call. A return type or parameter list that differs from the header's fails
// to compile, as both declarations have C linkage.
CD_DYNLIB_FORWARD(Mixer, int, Mix_OpenAudioDevice,
                  (int frequency, Uint16 format, int channels, int chunksize, const char* device, int allowed),
                  (frequency, format, channels, chunksize, device, allowed))
CD_DYNLIB_FORWARD(Mixer, void, Mix_CloseAudio, (void), ())
CD_DYNLIB_FORWARD(Mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                  (frequency, format, channels))
CD_DYNLIB_FORWARD(Mixer, int, Mix_AllocateChannels, (int n), (n))
CD_DYNLIB_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV, (const char* file), (file))
CD_DYNLIB_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops* src, int freesrc), (src, freesrc))
CD_DYNLIB_FORWARD(Mixer, void, Mix_FreeChunk, (Mix_Chunk* chunk), (chunk))
CD_DYNLIB_FORWARD(Mixer, Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8* mem, Uint32 len), (mem, len))
CD_DYNLIB_FORWARD(Mixer, int, Mix_RegisterEffect, (int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg),
                  (chan, f, d, arg))
CD_DYNLIB_FORWARD(Mixer, int, Mix_UnregisterAllEffects, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
CD_DYNLIB_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, void, Mix_Pause, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, void, Mix_Resume, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, int, Mix_Paused, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
CD_DYNLIB_FORWARD(Mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel))
CD_DYNLIB_FORWARD(Mixer, int, Mix_PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks),
                  (channel, chunk, loops, ticks))
CD_DYNLIB_FORWARD(Mixer, int, Mix_FadeOutChannel, (int channel, int ms), (channel, ms))
CD_DYNLIB_FORWARD(Mixer, int, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right))
CD_DYNLIB_FORWARD(Mixer, void, Mix_ChannelFinished, (void (*done)(int channel)), (done))

CD_DYNLIB_FORWARD(Image, int, IMG_Init, (int flags), (flags))
CD_DYNLIB_FORWARD(Image, SDL_Surface*, IMG_Load, (const char* file), (file))
CD_DYNLIB_FORWARD(Image, SDL_Surface*, IMG_LoadPNG_RW, (SDL_RWops* src), (src))
CD_DYNLIB_FORWARD(Image, int, IMG_SavePNG, (SDL_Surface* surface, const char* file), (surface, file))

CD_DYNLIB_FORWARD(Ttf, int, TTF_Init, (void), ())
CD_DYNLIB_FORWARD(Ttf, int, TTF_WasInit, (void), ())
CD_DYNLIB_FORWARD(Ttf, TTF_Font*, TTF_OpenFontIndex, (const char* file, int ptsize, long index), (file, ptsize, index))
CD_DYNLIB_FORWARD(Ttf, void, TTF_CloseFont, (TTF_Font* font), (font))
CD_DYNLIB_FORWARD(Ttf, int, TTF_SetFontSize, (TTF_Font* font, int ptsize), (font, ptsize))
CD_DYNLIB_FORWARD(Ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
CD_DYNLIB_FORWARD(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font* font, Uint32 ch), (font, ch))
CD_DYNLIB_FORWARD(Ttf, int, TTF_SetFontDirection, (TTF_Font* font, TTF_Direction direction), (font, direction))
CD_DYNLIB_FORWARD(Ttf, int, TTF_SetFontScriptName, (TTF_Font* font, const char* script), (font, script))
CD_DYNLIB_FORWARD(Ttf, void, TTF_SetFontWrappedAlign, (TTF_Font* font, int align), (font, align))
CD_DYNLIB_FORWARD(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg),
                  (font, text, fg))
CD_DYNLIB_FORWARD(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
                  (TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength))
