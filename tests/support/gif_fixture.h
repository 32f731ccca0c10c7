#pragma once
// Small GIFs made in memory for the tests: solid-colour frames with delays.
#include <gif_lib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct GifSpec {
  int width = 4, height = 3;
  /// One palette index (0 red, 1 green, 2 blue, 3 white) and delay (hundredths) per frame.
  std::vector<std::pair<int, int>> frames = {{0, 10}, {1, 20}};
  bool interlaced = false;
};

inline GifSpec Spec(int w, int h, std::vector<std::pair<int, int>> frames, bool interlaced = false) {
  GifSpec s;
  s.width = w;
  s.height = h;
  s.frames = std::move(frames);
  s.interlaced = interlaced;
  return s;
}

inline std::string MakeGif(const GifSpec& spec) {
  std::string out;
  auto write = [](GifFileType* g, const GifByteType* b, int n) {
    static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(b), static_cast<size_t>(n));
    return n;
  };
  int err = 0;
  GifFileType* gif = EGifOpen(&out, write, &err);
  const GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  gif->SWidth = spec.width;
  gif->SHeight = spec.height;
  gif->SColorResolution = 8;
  gif->SBackGroundColor = 0;
  gif->SColorMap = GifMakeMapObject(4, colors);
  int k = 0;
  for (auto [index, delay] : spec.frames) {
    SavedImage* img = GifMakeSavedImage(gif, nullptr);
    img->ImageDesc = {0, 0, spec.width, spec.height, spec.interlaced, nullptr};
    img->RasterBits = static_cast<GifByteType*>(std::malloc(static_cast<size_t>(spec.width * spec.height)));
    for (int i = 0; i < spec.width * spec.height; ++i) img->RasterBits[i] = static_cast<GifByteType>(index);
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
    EGifGCBToSavedExtension(&gcb, gif, k++);
  }
  // This giflib's EGifSpew frees the file but not the frames or the palette it wrote.
  GifFileType frames{};
  frames.SavedImages = gif->SavedImages;
  frames.ImageCount = gif->ImageCount;
  ColorMapObject* palette = gif->SColorMap;
  EGifSpew(gif);
  GifFreeSavedImages(&frames);
  GifFreeMapObject(palette);
  return out;
}

}  // namespace testsupport
