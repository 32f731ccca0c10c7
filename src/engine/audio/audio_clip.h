#pragma once
// A sound clip: a baked WAV known by name. Scenes name clips by string; the
// field codec below resolves the name through the clip library (audio_clips.h).
#include "engine/object/field_codec.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  /// `file` is the WAV's full path (may be empty: the clip then plays silently on a device).
  AudioClip(std::string name, std::string file, double seconds, bool loopHint);
  /// The name scenes and events use.
  const std::string& name() const { return name_; }
  /// Full path of the WAV file; empty for clips that exist only in memory.
  const std::string& file() const { return file_; }
  /// Length in seconds.
  double length() const { return seconds_; }
  /// The baker made this clip seamless for looping (a source loops only when its own `loop` is set).
  bool loopHint() const { return loopHint_; }

 private:
  std::string name_;
  std::string file_;
  double seconds_;
  bool loopHint_;
};

/// A field value naming a clip; empty means "no clip". Cheap to copy; keeps the clip alive.
class AudioClipRef {
 public:
  /// No clip.
  AudioClipRef() = default;
  /// Refers to `clip` (usually obtained from AudioClips::Find).
  explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  /// The clip, or nullptr when empty.
  const AudioClip* Get() const { return clip_.get(); }
  const AudioClip* operator->() const { return clip_.get(); }
  /// The clip; only on a non-empty ref.
  const AudioClip& operator*() const { return *clip_; }
  explicit operator bool() const { return clip_ != nullptr; }
  /// The clip's name; empty when there is no clip.
  const std::string& name() const;
  /// Same clip (by identity; two empty refs are equal).
  bool operator==(const AudioClipRef& o) const { return clip_ == o.clip_; }

 private:
  std::shared_ptr<const AudioClip> clip_;
};

/// Clips in scene data: "clipName" or null. An unknown name is a DataError naming the field.
template <>
struct FieldCodec<AudioClipRef> : codec::Plain<AudioClipRef> {
  /// Resolves the name now (the clip library must know it) and preloads the clip.
  static void Load(AudioClipRef& v, const nlohmann::json& j, LoadContext& c);
  /// The clip's name, or null.
  static nlohmann::json Save(const AudioClipRef& v) {
    return v ? nlohmann::json(v.name()) : nlohmann::json(nullptr);
  }
  /// The clip's name ("" for none).
  static Variant Get(const AudioClipRef& v) { return Variant(v.name()); }
  /// Accepts a known clip name, or "" for none; false for unknown names.
  static bool Set(AudioClipRef& v, const Variant& x);
};

}  // namespace engine
