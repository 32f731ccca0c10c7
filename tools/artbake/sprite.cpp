/*
 * Queues pictures as named recipes and bakes them later on several threads. Add wraps a canvas and
 * its draw callback in a closure around Render, AddMaker stores a maker as given, and BakeAll runs
 * the list. Its workers share an atomic index, and each result lands in its recipe's slot.
 */
#include "sprite.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace artbake {

Canvas UiCanvas(int w, int h, double outlinePx) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.ppu = kUiPpu;
  c.outlinePx = outlinePx;
  return c;
}

void Bakery::Add(const std::string& name, const Canvas& canvas, DrawFn draw) {
  recipes.push_back({name, [name, canvas, draw = std::move(draw)] {
                       return Render(name, canvas, draw);
                     }});
}

void Bakery::AddMaker(const std::string& name, std::function<Sprite()> make) {
  recipes.push_back({name, std::move(make)});
}

Sprite Render(const std::string& name, const Canvas& canvas, const DrawFn& draw) {
  Sprite s;
  s.name = name;
  s.image = Image(canvas.w, canvas.h);
  s.pivotX = canvas.pivotX;
  s.pivotY = canvas.pivotY;
  s.ppu = canvas.ppu;
  s.slice = canvas.slice;
  cairo_t* cr = cairo_create(s.image.Surface());
  {
    Painter p(cr);
    p.outlinePx = canvas.outlinePx;
    draw(p);
  }
  // Cairo keeps the first error on the context, so one check here covers the whole drawing; it
  // must be read before the destroy.
  cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  if (st != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(name + ": cairo error: " + cairo_status_to_string(st));
  }
  if (canvas.stickerPx > 0) OuterOutline(s.image, canvas.stickerPx);
  s.image.Flush();
  return s;
}

std::vector<Sprite> BakeAll(const std::vector<Recipe>& recipes, int threads) {
  std::vector<Sprite> out(recipes.size());
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (;;) {
      size_t i = next.fetch_add(1);
      if (i >= recipes.size()) return;
      // An exception escaping a thread would end the program, so the first is kept and rethrown
      // after the joins.
      try {
        out[i] = recipes[i].make();
        if (out[i].name.empty()) out[i].name = recipes[i].name;
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  // The caller works too: threads = 4 starts 3.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  return out;
}

}  // namespace artbake
