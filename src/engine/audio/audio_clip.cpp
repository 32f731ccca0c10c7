/*
 * Turns clip names from scene data or run-time values into shared clips of the library. Load
 * reports an unknown name through its context and preloads the clip; Set returns false, leaves the
 * field as it was and does not preload.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_system.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::string file, double seconds, bool loopHint)
    : name_(std::move(name)), file_(std::move(file)), seconds_(seconds < 0 ? 0 : seconds), loopHint_(loopHint) {}

const std::string& AudioClipRef::name() const {
  // Static because the function returns a reference, which must outlive the call for an empty ref
  // too.
  static const std::string kNone;
  return clip_ ? clip_->name() : kNone;
}

void FieldCodec<AudioClipRef>::Load(AudioClipRef& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) { v = AudioClipRef(); return; }
  if (!j.is_string()) c.Fail("expected a sound clip name");
  const std::string name = j.get<std::string>();
  AudioClipRef found = AudioClips::Find(name);
  if (!found) c.Fail("unknown sound clip '" + name + "' (not in " + AudioClips::IndexPath() + ")");
  v = found;
  // Decoded at load time, so no frame waits on the disk for it.
  AudioSystem::Preload(*found);
}

bool FieldCodec<AudioClipRef>::Set(AudioClipRef& v, const Variant& x) {
  const std::string name = x.AsString();
  if (name.empty()) { v = AudioClipRef(); return true; }
  AudioClipRef found = AudioClips::Find(name);
  if (!found) return false;
  v = found;
  return true;
}

}  // namespace engine
