/*
 * Holds one process-wide map from names to clips, filled from a JSON index on first use. Find,
 * Names and Add go through Loaded, which reads the index if that has not happened yet. Reload
 * empties the map and leaves the reading to the next lookup; refs handed out earlier keep their
 * clips alive.
 */
#include "engine/audio/audio_clips.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/paths.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>

namespace engine {
namespace {

struct Library {
  bool loaded = false;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Length of a WAV from its own header, for index entries that leave it out.
double WavSeconds(const std::string& file) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return -1;
  // Just the byte count is needed, so the samples are freed before the checks that may return
  // early.
  SDL_FreeWAV(buf);
  // Bytes for one sample on all channels: 16-bit stereo gives 16 / 8 * 2 = 4, so 176400 bytes at
  // 44100 Hz last 1 second.
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes <= 0 || spec.freq <= 0) return -1;
  return static_cast<double>(len) / frameBytes / spec.freq;
}

void ReadIndex(Library& lib) {
  // Set before reading, so a missing index is logged once and not on each lookup, until Reload
  // clears the flag.
  lib.loaded = true;
  const std::string path = AudioClips::IndexPath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    Log("audio: no sound index at " + path + "; no clips are known");
    return;
  }
  const nlohmann::json doc = SceneLoader::ReadJson(path);  // names file and line on bad JSON
  auto fail = [&](const std::string& what) { throw DataError(path + ": " + what); };
  // The contains test must come before the [] access, since indexing a const JSON object with an
  // absent key is undefined.
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) fail("expected {\"clips\": {...}}");
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  for (auto& [name, e] : doc["clips"].items()) {
    const std::string where = "clip '" + name + "'";
    if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) fail(where + ": expected {\"file\": ...}");
    const std::string file = (dir / e["file"].get<std::string>()).string();
    // Negative means no length is known; 0 is a valid length, and WavSeconds signals failure the
    // same way.
    double seconds = -1;
    if (e.contains("seconds")) {
      if (!e["seconds"].is_number() || e["seconds"].get<double>() < 0) fail(where + ", field 'seconds': expected a length >= 0");
      seconds = e["seconds"].get<double>();
    } else {
      seconds = WavSeconds(file);
      if (seconds < 0) fail(where + ": no 'seconds' and " + file + " is not a readable WAV");
    }
    bool loop = false;
    if (e.contains("loop")) {
      if (!e["loop"].is_boolean()) fail(where + ", field 'loop': expected a boolean");
      loop = e["loop"].get<bool>();
    }
    lib.clips[name] = std::make_shared<const AudioClip>(name, file, seconds, loop);
  }
}

Library& Loaded() {
  Library& lib = Lib();
  if (!lib.loaded) ReadIndex(lib);
  return lib;
}

}  // namespace

AudioClipRef AudioClips::Find(const std::string& name) {
  Library& lib = Loaded();
  auto it = lib.clips.find(name);
  return it == lib.clips.end() ? AudioClipRef() : AudioClipRef(it->second);
}

bool AudioClips::Exists(const std::string& name) { return static_cast<bool>(Find(name)); }

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [name, clip] : Loaded().clips) out.push_back(name);
  return out;
}

AudioClipRef AudioClips::Add(const std::string& name, double seconds, bool loopHint, const std::string& file) {
  auto clip = std::make_shared<const AudioClip>(name, file, seconds, loopHint);
  // Loaded runs first, so a later index read cannot overwrite the added clip. An existing name is
  // replaced, and Reload drops added clips as well.
  Loaded().clips[name] = clip;
  return AudioClipRef(clip);
}

void AudioClips::Reload() {
  Library& lib = Lib();
  lib.clips.clear();
  lib.loaded = false;
}

std::string AudioClips::IndexPath() { return Paths::Gen("sound/index.json"); }

}  // namespace engine
