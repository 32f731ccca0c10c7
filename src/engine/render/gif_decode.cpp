/*
 * Feeds GIF bytes from memory to giflib through a read callback and paints each image onto one
 * canvas, which is copied out as a whole frame. Records are handled in file order: a graphics
 * control extension sets delay, transparent index and disposal for the image after it, and they
 * are reset once that image is done. Disposal runs after the copy, so it shapes only what later
 * frames start from. A failure drops the frames so far and returns a reason, except when the next
 * record cannot be read after at least one whole frame.
 */
#include "engine/render/gif_decode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct Reader {
  std::string_view bytes;
  size_t pos = 0;
};

// A short count, down to 0 at the end, tells giflib that the input ran out. `pos` never passes the
// size, so the subtraction cannot wrap.
int Read(GifFileType* gif, GifByteType* out, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  size_t take = std::min(static_cast<size_t>(std::max(n, 0)), r->bytes.size() - r->pos);
  std::memcpy(out, r->bytes.data() + r->pos, take);
  r->pos += take;
  return static_cast<int>(take);
}

// Lets the unique_ptr close the handle on every return path; the close error is ignored.
struct Closer {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};

std::string Why(const char* what, int code) {
  const char* text = GifErrorString(code);
  return std::string(what) + ": " + (text ? text : "damaged file");
}

// Rows of an interlaced frame arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For height 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
  static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int p = 0; p < 4; ++p)
    for (int y = kStart[p]; y < height; y += kStep[p]) rows.push_back(y);
  return rows;
}

}  // namespace

GifAnimation DecodeGif(std::string_view bytes, const GifLimits& limits, const std::atomic<bool>* cancel) {
  GifAnimation out;
  auto fail = [&](std::string why) {
    out.frames.clear();
    out.error = std::move(why);
    return std::move(out);
  };
  Reader reader{bytes};
  int err = 0;
  // The handle keeps a pointer to `reader`, which is declared first and so outlives it.
  std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&reader, &Read, &err));
  if (!gif) return fail(Why("not a GIF", err));
  const int w = gif->SWidth, h = gif->SHeight;
  if (w <= 0 || h <= 0) return fail("the picture has no size");
  if (w > limits.maxWidth || h > limits.maxHeight)
    return fail("the picture is too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  out.width = w;
  out.height = h;
  const size_t frameBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;

  // The canvas starts fully transparent and carries over between frames, as an image may cover
  // only part of the picture.
  std::vector<uint8_t> canvas(frameBytes, 0), previous;
  std::vector<GifPixelType> line;
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  for (;;) {
    if (cancel && cancel->load()) return fail("cancelled");
    GifRecordType type;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      // A file cut after a whole frame still shows what it has.
      if (!out.frames.empty()) break;
      return fail(Why("damaged file", gif->Error));
    }
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) return fail(Why("damaged extension", gif->Error));
      // ext[0] is the block's length and its data starts at ext[1]; a block under 4 bytes leaves
      // gcb as it was.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) DGifExtensionToGCB(ext[0], ext + 1, &gcb);
      // Every sub-block must be read, up to the null that ends them, before the next record can
      // be.
      while (ext) {
        if (cancel && cancel->load()) return fail("cancelled");
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) return fail(Why("damaged extension", gif->Error));
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (static_cast<int>(out.frames.size()) >= limits.maxFrames)
      return fail("too many frames (over " + std::to_string(limits.maxFrames) + ")");
    // Counts the coming frame before it is decoded: 1024x1024 takes 4 MiB, so the default limit
    // admits 24 such frames.
    if ((out.frames.size() + 1) * frameBytes > limits.maxTotalBytes) return fail("the frames are too large together");
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return fail(Why("damaged frame", gif->Error));
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0 || d.Width > limits.maxWidth || d.Height > limits.maxHeight)
      return fail("a frame has a bad size");
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !map->Colors) return fail("a frame has no colours");

    // Saved before drawing, because this disposal later brings back the canvas without this frame.
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) previous = canvas;
    line.assign(static_cast<size_t>(d.Width), 0);
    for (int y : RowOrder(d.Height, d.Interlace)) {
      if (cancel && cancel->load()) return fail("cancelled");
      // Rows outside the picture are read too, since the decoder hands them out strictly in
      // sequence.
      if (DGifGetLine(gif.get(), line.data(), d.Width) == GIF_ERROR) return fail(Why("damaged frame", gif->Error));
      const int cy = d.Top + y;
      if (cy < 0 || cy >= h) continue;  // parts outside the picture are dropped
      for (int x = 0; x < d.Width; ++x) {
        const int cx = d.Left + x;
        const int idx = line[static_cast<size_t>(x)];
        // Skipped pixels keep what the canvas already shows; an index beyond the palette would
        // read past its end.
        if (cx < 0 || cx >= w || idx == gcb.TransparentColor || idx >= map->ColorCount) continue;
        uint8_t* p = &canvas[(static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)) * 4];
        const GifColorType& c = map->Colors[idx];
        p[0] = c.Red;
        p[1] = c.Green;
        p[2] = c.Blue;
        p[3] = 255;
      }
    }
    GifFrame f;
    f.rgba = canvas;
    // DelayTime is in hundredths of a second: 5 gives 0.05 s, while 0 and 1 give 0.1 s.
    f.delay = gcb.DelayTime < 2 ? 0.1 : gcb.DelayTime / 100.0;
    out.frames.push_back(std::move(f));

    // What the next frame starts from.
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      // Clears only this frame's rectangle, clipped to the canvas, and to transparent, not to the
      // file's background colour.
      for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
        for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x)
          std::memset(&canvas[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], 0, 4);
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS && previous.size() == canvas.size()) {
      // After the swap `previous` holds the drawn frame, which is harmless: it is overwritten
      // before its next use.
      canvas.swap(previous);
    }
    gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  if (out.frames.empty()) return fail("the file holds no frame");
  return out;
}

}  // namespace engine
