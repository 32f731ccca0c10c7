#pragma once
// Plays an animated GIF in the RawImage of its object. Initialize fetches
// `fileName` (a URL), decodes it on a worker thread within size and frame
// caps and shows its frames with their own delays in real time, so a paused
// game still animates. A damaged, huge or missing file leaves the picture as
// it was and never reports ready.
#include "engine/object/component.h"
#include "engine/render/gif_decode.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace game {

class GifPlayer : public engine::Component {
 public:
  /// URL of the GIF.
  std::string fileName;
  /// Starts playing as soon as the first frame is decoded.
  bool autoPlay = true;
  /// Runs once the first frame is decoded and shown.
  std::function<void()> onReady;

  /// Downloads and decodes `fileName`; a newer call replaces one still running.
  void Initialize();
  /// Decodes `bytes` already fetched from `fileName`.
  void InitializeFromBytes(std::string bytes);
  /// Holds a decoded frame texture.
  bool HasDecodedFrame() const { return texture_ != nullptr; }
  int frameCount() const { return anim_ ? static_cast<int>(anim_->frames.size()) : 0; }
  int currentFrame() const { return frame_; }
  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }

  void Update() override;
  void OnDestroy() override;

  /// Largest download accepted, bytes.
  static constexpr size_t kMaxDownloadBytes = size_t{8} << 20;

 private:
  struct Job;
  void Decode(std::string bytes);
  void Show(int frame);

  std::shared_ptr<Job> job_;
  std::shared_ptr<const engine::GifAnimation> anim_;
  std::shared_ptr<engine::Texture> texture_;
  uint64_t request_ = 0;
  int frame_ = 0;
  double shownFor_ = 0;
  bool playing_ = false;
};

}  // namespace game
