/*
 * Turns GIF bytes into a texture that Update steps through by elapsed time. Initialize downloads
 * the bytes and InitializeFromBytes is handed them; both lead to Decode, which leaves a Job whose
 * future Update polls. The texture and onReady are handled in Update, so the decoding side needs
 * only the job and its own bytes. request_ marks the latest request, and replies to older ones are
 * dropped.
 */
#include "game/promo/gif_player.h"

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "engine/ui/raw_image.h"

#include <chrono>
#include <future>
#include <thread>

namespace game {

struct GifPlayer::Job {
  std::atomic<bool> cancel{false};
  std::future<engine::GifAnimation> result;
};

void GifPlayer::Initialize() {
  // A second call makes request_ 2, so a reply that captured 1 is ignored. The picture already
  // shown stays until a new decode succeeds.
  uint64_t request = ++request_;
  if (job_) job_->cancel = true;
  job_.reset();
  engine::HttpRequest r;
  r.url = fileName;
  r.maxBodyBytes = kMaxDownloadBytes;
  r.timeoutSeconds = engine::Config::GetDouble("/promo/requestTimeoutSeconds", 10);
  engine::Handle<GifPlayer> self(this);
  engine::Http::Send(std::move(r), [self, request](const engine::HttpResponse& res) {
    GifPlayer* p = self.Get();
    if (!p || p->request_ != request) return;  // gone, or asked again meanwhile
    if (!res.ok()) {
      engine::Log("GIF not loaded: " + p->fileName + (res.error.empty() ? "" : " (" + res.error + ")"));
      return;
    }
    p->Decode(res.body);
  });
}

void GifPlayer::InitializeFromBytes(std::string bytes) {
  ++request_;
  Decode(std::move(bytes));
}

void GifPlayer::Decode(std::string bytes) {
  if (job_) job_->cancel = true;
  auto job = std::make_shared<Job>();
  std::promise<engine::GifAnimation> promise;
  // A future taken from a promise does not block when destroyed, unlike one from std::async, so
  // dropping a job does not stall the game.
  job->result = promise.get_future();
#ifdef __EMSCRIPTEN__
  // The browser build has no worker threads: the caps keep this decode short.
  promise.set_value(engine::DecodeGif(bytes, {}, &job->cancel));
#else
  // The worker owns the bytes and the job; a player destroyed meanwhile only cancels it.
  std::thread([job, bytes = std::move(bytes), promise = std::move(promise)]() mutable {
    promise.set_value(engine::DecodeGif(bytes, {}, &job->cancel));
  }).detach();
#endif
  job_ = std::move(job);
}

void GifPlayer::Update() {
  if (job_) {
    auto& f = job_->result;
    // A headless run's clock is virtual: the answer must not depend on the machine's speed.
    if (engine::Application::isHeadless()) f.wait();
    if (f.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // The result is moved out first, because f refers into the job that is dropped next.
      auto anim = std::make_shared<const engine::GifAnimation>(f.get());
      job_.reset();
      if (!anim->ok()) {
        engine::Log("GIF refused: " + fileName + " (" + anim->error + ")");
      } else {
        anim_ = std::move(anim);
        // Without a texture, Show builds one in the new size and hands it to the RawImage; later
        // frames only rewrite its pixels.
        texture_.reset();
        shownFor_ = 0;
        Show(0);
        playing_ = autoPlay;
        engine::Log("decoded");
        if (onReady) onReady();
        return;  // the first frame gets its whole delay
      }
    }
  }
  if (!playing_ || !anim_ || anim_->frames.size() < 2) return;
  shownFor_ += engine::Time::unscaledDeltaTime();
  int next = frame_;
  // A long frame (a hitch) skips ahead rather than playing catch-up.
  for (int guard = 0; guard < static_cast<int>(anim_->frames.size()) && shownFor_ >= anim_->frames[next].delay; ++guard) {
    // With delays of 0.1 s and 0.25 s gathered on frame 0, two steps lead to frame 2 and 0.05 s
    // carries over. The guard allows one lap at most, so zero delays cannot loop for ever.
    shownFor_ -= anim_->frames[next].delay;
    next = (next + 1) % static_cast<int>(anim_->frames.size());
  }
  if (next != frame_) Show(next);
}

void GifPlayer::Show(int frame) {
  frame_ = frame;
  const engine::GifFrame& f = anim_->frames[static_cast<size_t>(frame)];
  if (!texture_) {
    texture_ = engine::Texture::FromPixels(anim_->width, anim_->height, f.rgba.data(), anim_->width * 4);
    if (auto* img = GetComponent<engine::RawImage>()) img->SetTexture(texture_);
  } else {
    texture_->SetPixels(anim_->width, anim_->height, f.rgba.data(), anim_->width * 4);
  }
}

void GifPlayer::OnDestroy() {
  // Makes a reply still on its way count as outdated.
  ++request_;
  if (job_) job_->cancel = true;
  job_.reset();
}

CD_REGISTER_COMPONENT(GifPlayer, "GifPlayer") {
  r.Field("fileName", &GifPlayer::fileName);
  r.Field("autoPlay", &GifPlayer::autoPlay);
  r.Method("Initialize", &GifPlayer::Initialize);
}

}  // namespace game
