/*
 * Keeps pictures as pixels in memory, as GPU textures or both, and moves them between these
 * states. A file picture starts as a bare path, is decoded when its pixels are needed, is uploaded
 * by Gpu and then gives up its pixels; one made from pixels keeps them. Decoding can run ahead on
 * a background worker or spread over a short-lived pool, but those threads just hand back
 * surfaces, and the calling thread installs them. The background queue, arrivals and busy mark are
 * shared under one mutex.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <cstring>
#include <fstream>
#include <deque>
#include <thread>
#include <unordered_map>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// Leaked on purpose: textures held by statics may die after any other static.
std::vector<Texture*>& LiveList() {
  static auto* v = new std::vector<Texture*>();
  return *v;
}

std::unordered_map<std::string, std::shared_ptr<Texture>>& FileCache() {
  static auto* m = new std::unordered_map<std::string, std::shared_ptr<Texture>>();
  return *m;
}

// The running total of every texture's gpuBytes_ and its highest value. Code that drops or makes a
// GPU texture must change both the texture's own count and this one.
uint64_t gGpuBytes = 0, gGpuBytesPeak = 0;

SDL_Surface* AsSurface(void* p) { return static_cast<SDL_Surface*>(p); }

void EnsureImageInit() {
  static bool done = [] {
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  (void)done;
}

// Safe on any thread once EnsureImageInit ran (libpng and SDL's surfaces keep no shared state).
SDL_Surface* Decode(const std::string& path, std::string& error) {
  // The caller owns the returned surface. On failure it is nullptr and error holds the message,
  // which Install logs later on the calling thread.
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return nullptr;
  }
  // The baked pages come as RGBA already: a converted copy would double each page for a while.
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!conv) error = "cannot convert " + path + ": " + SDL_GetError();
  return conv;
}

Texture::Coverage CoverageOf(SDL_Surface* s) {
  using C = Texture::Coverage;
  C c;
  // A failed decode leaves cols at 0, which the rest of the code reads as "coverage not known".
  if (!s || s->w <= 0 || s->h <= 0) return c;
  const int B = C::kBlock;
  // Rounded up, so a picture one texel wider than a block gets two columns, the second mostly
  // outside it.
  c.cols = (s->w + B - 1) / B;
  c.rows = (s->h + B - 1) / B;
  c.codes.assign(static_cast<size_t>(c.cols) * c.rows, C::kMixed);
  c.mixed.assign(c.codes.size(), 0);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  // Empty: no alpha above 0 in the block nor in the one-texel ring around it (filtering reaches
  // that far). Solid: every alpha of the block itself 255 (drawing looks at its neighbours).
  for (int by = 0; by < c.rows; ++by) {
    // The range is one texel larger than the block on each side, cut off at the picture's edges.
    const int y0 = std::max(0, by * B - 1), y1 = std::min(s->h, (by + 1) * B + 1);
    for (int bx = 0; bx < c.cols; ++bx) {
      const int x0 = std::max(0, bx * B - 1), x1 = std::min(s->w, (bx + 1) * B + 1);
      bool any = false, holes = false;
      for (int y = y0; y < y1; ++y) {
        const uint8_t* row = px + static_cast<size_t>(y) * s->pitch + 3;
        const bool inside = y >= by * B && y < (by + 1) * B;
        for (int x = x0; x < x1; ++x) {
          const uint8_t a = row[x * 4];
          any |= a != 0;
          // Texels of the ring count for emptiness but not for holes, so a solid block may have
          // transparent neighbours.
          if (inside && x >= bx * B && x < (bx + 1) * B) holes |= a != 255;
        }
      }
      const size_t at = static_cast<size_t>(by) * c.cols + bx;
      c.codes[at] = !any ? C::kEmpty : holes ? C::kMixed : C::kSolid;
      // Blocks reaching past the right or bottom edge are left out, because the test below reads a
      // full block of texels.
      if (c.codes[at] == C::kSolid && (bx + 1) * B <= s->w && (by + 1) * B <= s->h) {
        bool flat = true;
        for (int y = by * B; y < (by + 1) * B && flat; ++y) {
          const auto* row = reinterpret_cast<const uint32_t*>(px + static_cast<size_t>(y) * s->pitch) + bx * B;
          // Flat means that each row has one colour; different rows may differ, as in a vertical
          // gradient.
          for (int x = 1; x < B && flat; ++x) flat = row[x] == row[0];
        }
        if (flat) {
          // The table is made at the first flat block, so pictures without one do not pay for it.
          // Each entry is the index of the first of the block's row colours in rowColours.
          if (c.flat.empty()) c.flat.assign(c.codes.size(), C::kNotFlat);
          c.flat[at] = static_cast<uint32_t>(c.rowColours.size());
          for (int y = by * B; y < (by + 1) * B; ++y)
            c.rowColours.push_back(reinterpret_cast<const uint32_t*>(px + static_cast<size_t>(y) * s->pitch)[bx * B]);
        }
      }
      if (c.codes[at] != C::kMixed) continue;
      // Index of the block's first row mask; a mixed block always adds one mask per block row, so
      // Solid can add the row number to it.
      c.mixed[at] = static_cast<uint32_t>(c.solidRows.size());
      for (int y = by * B; y < (by + 1) * B; ++y) {
        uint16_t m = 0;
        // Rows below the picture keep a mask of 0 and so are never reported as solid.
        if (y < s->h) {
          const uint8_t* row = px + static_cast<size_t>(y) * s->pitch + 3;
          for (int x = bx * B; x < std::min(s->w, (bx + 1) * B); ++x)
            if (row[x * 4] == 255) m |= static_cast<uint16_t>(1u << (x - bx * B));
        }
        c.solidRows.push_back(m);
      }
    }
  }
  return c;
}

}  // namespace

// Tells whether a part of one block is opaque throughout. The ranges are counted from the block's
// corner and leave out x1 and y1.
bool Texture::Coverage::Solid(int bx, int by, int x0, int x1, int y0, int y1) const {
  const uint8_t code = At(bx, by);
  if (code != kMixed) return code == kSolid;
  // Bits x0 up to x1 - 1: for 2 and 5 this is 31 without its low two bits, 28, or binary 11100.
  const uint32_t want = ((1u << x1) - 1) & ~((1u << x0) - 1);
  const uint16_t* m = &solidRows[mixed[static_cast<size_t>(by) * cols + bx]];
  for (int y = y0; y < y1; ++y)
    if ((m[y] & want) != want) return false;
  return true;
}

namespace {

// Width and height from a PNG's IHDR chunk; false for anything else.
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  // The first 24 bytes suffice: the signature, the chunk's length and name, then width at 16 and
  // height at 20.
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  // PNG stores numbers with the high byte first, so bytes 0, 0, 1, 0 mean 256.
  auto be = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

// The background decodes. A texture is either queued, being decoded (`busy`) or arrived;
// dropping it from all three (a new batch, the texture's end) orphans a decode under way.
struct Decoded {
  Texture* texture = nullptr;
  // Owned by the entry: whoever takes it out must install the surface or free it.
  SDL_Surface* surface = nullptr;
  std::string error;
  Texture::Coverage coverage;
};
// The path is copied so that the worker need not touch the texture, which may be destroyed during
// the decode; the pointer serves as a mark to compare.
struct PrefetchJob {
  Texture* texture;
  std::string path;
  bool coverage;
};
// The mutex guards the queue, arrivals, busy and running. The condition variable serves both
// sides: the worker waits for room, DecodeAll waits for a decode to end.
struct Prefetcher {
  std::mutex m;
  std::condition_variable cv;
  std::deque<PrefetchJob> queue;
  std::vector<Decoded> arrived;
  Texture* busy = nullptr;
  bool running = false;
  std::thread worker;
};

Prefetcher& Background() {
  static auto* p = new Prefetcher();  // leaked: the worker may outlive every other static
  return *p;
}

// A null `only` drops everything. The caller must hold the mutex.
void DropArrived(std::vector<Decoded>& arrived, Texture* only) {
  std::erase_if(arrived, [only](Decoded& d) {
    if (only && d.texture != only) return false;
    if (d.surface) SDL_FreeSurface(d.surface);
    return true;
  });
}

#ifndef __EMSCRIPTEN__  // the page has no worker threads
// Decoded pages wait in memory until a frame uploads them: keep only a couple ahead.
constexpr size_t kArrivedAhead = 2;

void PrefetchWork() {
  Prefetcher& p = Background();
#ifdef __linux__
  // Behind the frame's own threads: these pictures are wanted later, not now.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  std::unique_lock<std::mutex> lock(p.m);
  for (;;) {
    // Waits while there is work but no room. An empty queue ends the wait too, and with it the
    // thread; Prefetch starts a new one for the next batch.
    p.cv.wait(lock, [&] { return p.queue.empty() || p.arrived.size() < kArrivedAhead; });
    if (p.queue.empty()) break;
    PrefetchJob job = std::move(p.queue.front());
    p.queue.pop_front();
    // Set before the lock is released, so a job taken from the queue can still be found by
    // DecodeAll, Prefetch and the destructor.
    p.busy = job.texture;
    // The slow part runs unlocked, so other threads can use the queue meanwhile.
    lock.unlock();
    Decoded d;
    d.texture = job.texture;
    d.surface = Decode(job.path, d.error);
    if (job.coverage) d.coverage = CoverageOf(d.surface);
    lock.lock();
    // If busy no longer names this texture, someone gave the job up and the pointer may be dead;
    // the surface is then freed without following it.
    if (p.busy == job.texture) p.arrived.push_back(std::move(d));
    else if (d.surface) SDL_FreeSurface(d.surface);  // given up meanwhile
    p.busy = nullptr;
    p.cv.notify_all();
  }
  // Written under the lock, so Prefetch sees either a worker that will still look at the queue or
  // one that has finished with it.
  p.running = false;
  p.cv.notify_all();
}
#endif

}  // namespace

Texture::Texture() { LiveList().push_back(this); }

Texture::~Texture() {
  {
    Prefetcher& p = Background();
    std::lock_guard<std::mutex> lock(p.m);
    // The prefetcher must forget this texture before the rest is torn down, since its lists hold
    // plain pointers.
    std::erase_if(p.queue, [this](const PrefetchJob& j) { return j.texture == this; });
    DropArrived(p.arrived, this);
    if (p.busy == this) p.busy = nullptr;
    p.cv.notify_all();
  }
  ReleaseGpu();
  if (surface_) SDL_FreeSurface(AsSurface(surface_));
  auto& live = LiveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<Texture*>& Texture::Live() { return LiveList(); }

uint64_t Texture::GpuBytes() { return gGpuBytes; }

uint64_t Texture::GpuBytesPeak() { return gGpuBytesPeak; }

// Reads nothing from disk; that waits for the first question about size or pixels. The cache holds
// a reference, so the picture lives at least until ForgetFiles.
std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
  auto& cache = FileCache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Texture> t(new Texture());
  t->path_ = path;
  cache[path] = t;
  return t;
}

// Textures held elsewhere live on, but the next FromFile for their path makes a separate object.
void Texture::ForgetFiles() { FileCache().clear(); }

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const uint8_t* rgba, int pitch) {
  std::shared_ptr<Texture> t(new Texture());
  t->loaded_ = true;
  t->SetPixels(w, h, rgba, pitch);
  return t;
}

std::shared_ptr<Texture> Texture::Create(int w, int h) {
  std::shared_ptr<Texture> t(new Texture());
  t->loaded_ = true;
  t->SetPixels(w, h, nullptr, 0);
  return t;
}

void Texture::Load() const {
  if (loaded_) return;
  // Set before reading, so a file that cannot be read is not tried again on each call.
  loaded_ = true;
  if (path_.empty()) return;
  EnsureImageInit();
  std::string error;
  SDL_Surface* s = Decode(path_, error);
  Coverage c = CoverageOf(s);
  Install(s, error, &c);
}

// Takes over the surface and moves the coverage out of the argument; neither may be used by the
// caller afterwards.
void Texture::Install(void* surface, const std::string& error, Coverage* coverage) const {
  loaded_ = true;
  // An empty result does not replace known coverage, which matters when a file is read again and
  // the scan was skipped.
  if (coverage && coverage->cols > 0) coverage_ = std::move(*coverage);
  auto* s = AsSurface(surface);
  if (!s) {
    if (!failed_) LogError("texture: " + error);
    failed_ = true;
    return;
  }
  if (surface_) SDL_FreeSurface(AsSurface(surface_));
  surface_ = s;
  w_ = s->w;
  h_ = s->h;
  sized_ = true;
}

void Texture::Size() const {
  if (sized_) return;
  sized_ = true;
  // A PNG's header gives the size without decoding the picture; other formats, or a header that
  // cannot be read, fall through to a full Load.
  if (!loaded_ && !path_.empty() && PngSize(path_, w_, h_)) return;
  Load();
}

int Texture::width() const {
  Size();
  return w_;
}

int Texture::height() const {
  Size();
  return h_;
}

bool Texture::valid() const {
  Size();
  return !failed_ && w_ > 0 && h_ > 0;
}

bool Texture::NeedsDecode(const RenderDevice& device) const {
  // Pixels already in memory can be uploaded without the file, and a failed picture would fail
  // again.
  if (path_.empty() || surface_ || failed_) return false;
  return !gpu_ || gpuDevice_ != device.serial() || dirty_;
}

void Texture::DecodeAll(const std::vector<Texture*>& textures, const std::function<void(Texture&)>& ready) {
  std::vector<Texture*> todo;
  for (Texture* t : textures)
    if (t && !t->path_.empty() && !t->surface_ && !t->failed_ &&
        std::find(todo.begin(), todo.end(), t) == todo.end())
      todo.push_back(t);
  if (todo.empty()) return;
  EnsureImageInit();
  // Pictures the background worker has decoded are taken as they are; the one it is decoding is
  // awaited (after the rest, which decode meanwhile); the queued ones are decoded here now.
  std::vector<Decoded> ahead;
  Texture* awaited = nullptr;
  {
    Prefetcher& p = Background();
    std::lock_guard<std::mutex> lock(p.m);
    // Taken out of the queue so that the worker does not decode them a second time.
    std::erase_if(p.queue, [&](const PrefetchJob& j) {
      return std::find(todo.begin(), todo.end(), j.texture) != todo.end();
    });
    std::erase_if(p.arrived, [&](Decoded& d) {
      if (std::find(todo.begin(), todo.end(), d.texture) == todo.end()) return false;
      ahead.push_back(std::move(d));
      return true;
    });
    if (p.busy && std::find(todo.begin(), todo.end(), p.busy) != todo.end()) awaited = p.busy;
    p.cv.notify_all();
  }
  // Runs on the calling thread with the mutex free, so `ready` may upload or call back into the
  // prefetcher.
  auto install = [&ready](Decoded& d) {
    d.texture->Install(d.surface, d.error, &d.coverage);
    if (ready && !d.texture->failed_) ready(*d.texture);
  };
  for (Decoded& d : ahead) {
    todo.erase(std::find(todo.begin(), todo.end(), d.texture));
    install(d);
  }
  if (awaited) todo.erase(std::find(todo.begin(), todo.end(), awaited));
  DecodeNow(todo, ready);
  if (!awaited) return;
  Decoded got;
  {
    Prefetcher& p = Background();
    std::unique_lock<std::mutex> lock(p.m);
    // The worker adds its result and clears busy under one lock, so once busy has changed the
    // result is in arrived unless it was dropped.
    p.cv.wait(lock, [&] { return p.busy != awaited; });
    for (auto it = p.arrived.begin(); it != p.arrived.end(); ++it)
      if (it->texture == awaited) {
        got = std::move(*it);
        p.arrived.erase(it);
        break;
      }
    p.cv.notify_all();
  }
  // An empty `got` means the background result was given up, so the picture is decoded here after
  // all.
  if (got.texture) install(got);
  else DecodeNow({awaited}, ready);
}

void Texture::DecodeNow(std::vector<Texture*> todo, const std::function<void(Texture&)>& ready) {
  if (todo.empty()) return;
  struct Done { SDL_Surface* surface = nullptr; std::string error; Coverage coverage; };
  // Sized in advance and never grown, so a worker can fill one element while this thread reads
  // another.
  std::vector<Done> done(todo.size());
  std::vector<size_t> finished;  // indices, in the order they came in
  std::mutex m;
  std::condition_variable cv;
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to exactly one worker, and quick workers simply take
    // more.
    for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
      Done d;
      d.surface = Decode(todo[i]->path_, d.error);
      // Known already after a device reset: the file is the same.
      if (!todo[i]->coverage_.cols) d.coverage = CoverageOf(d.surface);
      // The lock is taken after the decode, so the workers hold each other up just for the
      // hand-over.
      std::lock_guard<std::mutex> lock(m);
      done[i] = std::move(d);
      finished.push_back(i);
      cv.notify_one();
    }
  };
  // A few workers: each decoded page waits in memory until this thread has uploaded it.
  std::vector<std::thread> pool;
#ifdef __EMSCRIPTEN__
  work();  // a page has no threads: every page is decoded here first
#else
  // hardware_concurrency may return 0, hence the minimum of one. With 8 cores, 3 pictures get 3
  // workers and 10 get 4.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min(todo.size(), std::min<size_t>(cores, 4));
  pool.reserve(workers);
  for (size_t k = 0; k < workers; ++k) pool.emplace_back(work);
#endif
  // Installed (and handed on, e.g. uploaded and freed) as each arrives.
  for (size_t taken = 0; taken < todo.size(); ++taken) {
    size_t i;
    {
      std::unique_lock<std::mutex> lock(m);
      // `finished` only grows, so a size above `taken` means that the next result is there, even
      // if its notification came earlier.
      cv.wait(lock, [&] { return finished.size() > taken; });
      i = finished[taken];
    }
    todo[i]->Install(done[i].surface, done[i].error, &done[i].coverage);
    if (ready && !todo[i]->failed_) ready(*todo[i]);
  }
  // The workers use locals of this function by reference and must end before it returns.
  for (auto& th : pool) th.join();
}

void Texture::Prefetch(const std::vector<Texture*>& textures) {
  Prefetcher& p = Background();
  std::lock_guard<std::mutex> lock(p.m);
  // A new call replaces the old batch; it does not add to it.
  p.queue.clear();
  // What arrived for the batch before stays only if this one wants it too.
  std::erase_if(p.arrived, [&](Decoded& d) {
    if (std::find(textures.begin(), textures.end(), d.texture) != textures.end()) return false;
    if (d.surface) SDL_FreeSurface(d.surface);
    return true;
  });
  // Clearing busy tells the worker to throw away its result. A decode that this batch also wants
  // is left to finish.
  if (p.busy && std::find(textures.begin(), textures.end(), p.busy) == textures.end()) p.busy = nullptr;
#ifndef __EMSCRIPTEN__  // no threads there: pictures are decoded when first drawn
  for (Texture* t : textures) {
    if (!t || t->path_.empty() || t->surface_ || t->failed_ || t->gpu_ || t == p.busy) continue;
    if (std::any_of(p.arrived.begin(), p.arrived.end(), [t](const Decoded& d) { return d.texture == t; }) ||
        std::any_of(p.queue.begin(), p.queue.end(), [t](const PrefetchJob& j) { return j.texture == t; }))
      continue;
    // Coverage is asked for just when it is not known yet, as the scan visits every texel.
    p.queue.push_back({t, t->path_, t->coverage_.cols == 0});
  }
  if (!p.queue.empty() && !p.running) {
    EnsureImageInit();
    // A std::thread that is still joinable may not be assigned to. Joining under the lock cannot
    // hang, because the old worker let go of it after clearing running.
    if (p.worker.joinable()) p.worker.join();  // it has left its loop already
    p.running = true;
    p.worker = std::thread(PrefetchWork);
  }
#endif
  // Dropping arrivals may have made room for a worker that is waiting.
  p.cv.notify_all();
}

// Installs at most `max` pictures, so a frame can limit its uploads. They are moved out under the
// lock and installed after it is released, because `ready` may be slow.
void Texture::TakePrefetched(size_t max, const std::function<void(Texture&)>& ready) {
  std::vector<Decoded> got;
  {
    Prefetcher& p = Background();
    std::lock_guard<std::mutex> lock(p.m);
    if (p.arrived.empty()) return;
    const size_t n = std::min(max, p.arrived.size());
    got.assign(std::make_move_iterator(p.arrived.begin()), std::make_move_iterator(p.arrived.begin() + n));
    p.arrived.erase(p.arrived.begin(), p.arrived.begin() + n);
    p.cv.notify_all();
  }
  for (Decoded& d : got) {
    // Drawn meanwhile, straight from its file: this copy is not needed.
    if (d.texture->surface_ || (d.texture->gpu_ && !d.texture->dirty_)) {
      if (d.surface) SDL_FreeSurface(d.surface);
      continue;
    }
    d.texture->Install(d.surface, d.error, &d.coverage);
    if (ready && !d.texture->failed_) ready(*d.texture);
  }
}

size_t Texture::PrefetchPending() {
  Prefetcher& p = Background();
  std::lock_guard<std::mutex> lock(p.m);
  // The picture being decoded counts too, so 0 means that nothing is left to wait for.
  return p.queue.size() + p.arrived.size() + (p.busy ? 1 : 0);
}

void Texture::SetPixels(int w, int h, const uint8_t* rgba, int pitch) {
  loaded_ = true;
  sized_ = true;
  failed_ = false;
  SDL_Surface* s = AsSurface(surface_);
  // An unchanged size reuses the surface and the GPU texture, and the next Gpu call just uploads
  // again.
  if (!s || s->w != w || s->h != h) {
    if (s) SDL_FreeSurface(s);
    s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    surface_ = s;
    // A new size needs a new GPU texture.
    ReleaseGpu();
  }
  w_ = w;
  h_ = h;
  if (!s) {
    failed_ = true;
    return;
  }
  auto* dst = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    // A null rgba clears the picture to transparent; rows are copied singly because both pitches
    // may differ from w * 4.
    if (rgba) std::memcpy(dst + y * s->pitch, rgba + y * pitch, static_cast<size_t>(w) * 4);
    else std::memset(dst + y * s->pitch, 0, static_cast<size_t>(w) * 4);
  }
  dirty_ = true;
  ++version_;
}

void Texture::ReleaseGpu() {
  if (gpu_) {
    RenderDevice* d = RenderDevice::Current();
    // Destroyed only if the device that made it is still current; a destroyed SDL renderer has
    // already taken its textures with it.
    if (d && d->serial() == gpuDevice_) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu_));
    gpu_ = nullptr;
  }
  // Correct without a GPU texture too, as gpuBytes_ is then 0.
  gGpuBytes -= gpuBytes_;
  gpuBytes_ = 0;
  gpuDevice_ = 0;
  dirty_ = true;
}

bool Texture::Resident(const RenderDevice& device) const { return gpu_ && gpuDevice_ == device.serial(); }

void Texture::ReleaseFilesExcept(const std::vector<Texture*>& keep) {
  for (Texture* t : LiveList())
    if (!t->path_.empty() && t->gpu_ && std::find(keep.begin(), keep.end(), t) == keep.end()) t->ReleaseGpu();
}

// Returns a texture ready to draw on this device, creating or updating it when needed, or nullptr
// if the picture cannot be had.
void* Texture::Gpu(RenderDevice& device) {
  if (gpu_ && gpuDevice_ == device.serial() && !dirty_) return gpu_;
  if (gpu_ && gpuDevice_ != device.serial()) {
    gpu_ = nullptr;  // made by a device that is gone
    gGpuBytes -= gpuBytes_;
    gpuBytes_ = 0;
  }
  // File pictures drop their pixels after upload; a reset reads the file again.
  if (!surface_ && !path_.empty()) {
    // Load returns at once while loaded_ is true, so it must be reset to read the file again.
    loaded_ = false;
    Load();
  }
  SDL_Surface* s = AsSurface(surface_);
  if (!s || failed_) return nullptr;
  if (!gpu_) {
    SDL_Texture* t = SDL_CreateTexture(device.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!t) {
      LogError(std::string("texture: cannot create GPU texture: ") + SDL_GetError());
      failed_ = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    gpu_ = t;
    gpuDevice_ = device.serial();
    // Four bytes per texel: 1024 x 512 counts as 2097152 bytes.
    gpuBytes_ = static_cast<uint64_t>(s->w) * static_cast<uint64_t>(s->h) * 4;
    gGpuBytes += gpuBytes_;
    gGpuBytesPeak = std::max(gGpuBytesPeak, gGpuBytes);
  }
  SDL_UpdateTexture(static_cast<SDL_Texture*>(gpu_), nullptr, s->pixels, s->pitch);
  dirty_ = false;
  if (!path_.empty()) {
    // The file can supply these pixels again. A picture without a path keeps its surface, which is
    // the only source for a later upload.
    SDL_FreeSurface(s);
    surface_ = nullptr;
  }
  return gpu_;
}

}  // namespace engine
