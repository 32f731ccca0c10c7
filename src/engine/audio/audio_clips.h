#pragma once
// The clip library: every clip the sound baker wrote, read from
// <gen>/sound/index.json = {"clips": {"<name>": {"file": "<name>.wav", "seconds": s, "loop": b}}}
// on first use. Main thread only.
#include "engine/audio/audio_clip.h"

#include <string>
#include <vector>

namespace engine {

class AudioClips {
 public:
  /// The clip called `name` (reads the index on first use); empty when unknown.
  /// Throws DataError when the index itself is malformed.
  static AudioClipRef Find(const std::string& name);
  /// Whether a clip of that name exists.
  static bool Exists(const std::string& name);
  /// Every known name, sorted.
  static std::vector<std::string> Names();
  /// Adds or replaces a clip in memory (tests, generated sounds); `file` may be empty.
  static AudioClipRef Add(const std::string& name, double seconds, bool loopHint = false,
                          const std::string& file = {});
  /// Forgets every clip; the index is read again on next use (e.g. after Paths::SetGenRoot).
  static void Reload();
  /// Where the index is looked for: Paths::Gen("sound/index.json").
  static std::string IndexPath();
};

}  // namespace engine
