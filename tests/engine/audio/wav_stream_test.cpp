// Long clips play from their file a block at a time: what the mixer gets must be the clip's
// samples in its own format, start over seamlessly when looping, and end in silence otherwise.
#include "audio_fixture.h"

#include "engine/audio/mixer_device.h"
#include "engine/audio/wav_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace audiotest {
namespace {

using engine::WavStream;

// A PCM WAV of `frames` frames whose sample i of channel c is Sample(i, c).
int16_t Sample(uint32_t i, int c) { return static_cast<int16_t>((i * 37 + static_cast<uint32_t>(c) * 1000) % 20000 - 10000); }

void WriteWavFile(const std::filesystem::path& file, uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames,
                  bool extraChunk = false) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t frameBytes = channels * (bits / 8u), dataBytes = frames * frameBytes;
  out.write("RIFF", 4); u32(36 + dataBytes + (extraChunk ? 13 : 0)); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(channels); u32(rate); u32(rate * frameBytes);
  u16(static_cast<uint16_t>(frameBytes)); u16(bits);
  if (extraChunk) {  // an odd-sized chunk before the data, padded to an even length
    out.write("LIST", 4); u32(5); out.write("abcde\0", 6);
  }
  out.write("data", 4); u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      if (bits == 16) {
        const int16_t s = Sample(i, c);
        out.write(reinterpret_cast<const char*>(&s), 2);
      } else {
        out.put(static_cast<char>(i & 0xff));
      }
    }
}

class WavStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "cd-wavstream-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

// Reads `total` bytes in uneven pieces, as the mixer's blocks and loop passes would ask for them.
std::vector<int16_t> ReadAll(WavStream& s, size_t total, bool loop) {
  std::vector<uint8_t> bytes(total);
  size_t at = 0;
  for (int piece = 0; at < total; ++piece) {
    const size_t n = std::min<size_t>(total - at, piece % 2 ? 4096 : 1500);
    s.Read(bytes.data() + at, static_cast<int>(n), loop);
    at += n;
  }
  std::vector<int16_t> out(total / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

TEST_F(WavStreamTest, AFileInTheMixersFormatComesOutAsItIsLoopingOrEndingInSilence) {
  const uint32_t frames = 10000;
  for (bool extra : {false, true}) {
    SCOPED_TRACE(extra ? "with a chunk before the data" : "plain");
    WriteWavFile(dir / "song.wav", 44100, 2, 16, frames, extra);
    for (bool loop : {true, false}) {
      SCOPED_TRACE(loop ? "looping" : "once");
      std::string error;
      auto s = WavStream::Open((dir / "song.wav").string(), 44100, 2, error);
      ASSERT_TRUE(s) << error;
      EXPECT_EQ(s->outputBytes(), frames * 4u);
      // Two and a half passes.
      const std::vector<int16_t> got = ReadAll(*s, frames * 4u * 5 / 2, loop);
      for (uint32_t i = 0; i < got.size() / 2; ++i) {
        const uint32_t pass = i / frames, frame = i % frames;
        for (int c = 0; c < 2; ++c) {
          const int16_t want = loop || pass == 0 ? Sample(frame, c) : 0;
          ASSERT_EQ(got[i * 2 + c], want) << "frame " << i << " channel " << c;
        }
      }
    }
  }
}

TEST_F(WavStreamTest, AnotherRateAndSpeakerCountIsConvertedToTheMixers) {
  const uint32_t frames = 8000;  // a second at 8 kHz, mono
  WriteWavFile(dir / "mono.wav", 8000, 1, 16, frames);
  std::string error;
  auto s = WavStream::Open((dir / "mono.wav").string(), 44100, 2, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->outputBytes(), 44100u * 4);
  const std::vector<int16_t> got = ReadAll(*s, 44100u * 4 + 8820, false);
  size_t last = 0;  // the last frame with sound
  for (size_t i = 0; i + 1 < got.size(); i += 2) {
    ASSERT_EQ(got[i], got[i + 1]) << "both speakers carry the one channel, frame " << i / 2;
    if (got[i] != 0) last = i / 2;
  }
  EXPECT_NEAR(static_cast<double>(last), 44100.0, 441.0) << "a second of sound, then silence";
}

TEST_F(WavStreamTest, FilesItCannotStreamAreRefusedWithAReason) {
  WriteWavFile(dir / "eight.wav", 44100, 1, 8, 1000);
  WriteWavFile(dir / "empty.wav", 44100, 2, 16, 0);
  std::ofstream(dir / "text.wav") << "not a sound at all";
  WriteWavFile(dir / "cut.wav", 44100, 2, 16, 1000);
  std::filesystem::resize_file(dir / "cut.wav", 30);  // inside the format chunk
  struct Case { const char* file; const char* says; };
  for (const Case& c : {Case{"missing.wav", "cannot open"}, Case{"text.wav", "not a WAV"},
                        Case{"eight.wav", "not 16-bit PCM"}, Case{"empty.wav", "no samples"},
                        Case{"cut.wav", "short format"}}) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(WavStream::Open((dir / c.file).string(), 44100, 2, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace

// A song (longer than kStreamSeconds) plays on a channel like any clip without being decoded
// into memory; one the stream cannot read (8-bit) is decoded whole as before.
TEST_F(AudioFixture, LongClipsStreamOnTheirOwnChannelAndAnUnstreamableOneIsDecodedWhole) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto root = std::filesystem::path(engine::Paths::Gen("sound"));
  const double seconds = engine::MixerDevice::kStreamSeconds + 2;
  WriteWavFile(root / "song.wav", 8000, 1, 16, static_cast<uint32_t>(seconds * 8000));
  WriteWavFile(root / "song8.wav", 8000, 1, 8, static_cast<uint32_t>(seconds * 8000));
  engine::AudioClips::Add("song", seconds, true, (root / "song.wav").string());
  engine::AudioClips::Add("song8", seconds, true, (root / "song8.wav").string());
  {
    engine::AudioSystem audio(true);
    ASSERT_TRUE(audio.HasDevice());
    world.AddSystem(&audio);
    engine::MixerDevice* d = audio.device();
    engine::AudioSource* song = Source("song", true, 0.5f);
    song->isMusic = true;
    engine::AudioSource* old8 = Source("song8", true);
    engine::AudioSource* fx = Source("", false);
    song->Play();
    old8->Play();
    fx->PlayOneShot(Clip("coin"));
    const engine::VoiceId m = song->clipVoice();
    ASSERT_TRUE(m);
    ASSERT_TRUE(old8->clipVoice());
    EXPECT_TRUE(d->IsSounding(m));
    EXPECT_FALSE(d->Holds(*Clip("song"))) << "streamed, not decoded";
    EXPECT_TRUE(d->Holds(*Clip("song8")));
    EXPECT_NEAR(d->VolumeOf(m), 0.5f, 1.0f / 128);
    EXPECT_NE(fx->oneShotVoices().back().channel, m.channel);
    song->Pause();
    EXPECT_TRUE(d->IsPaused(m));
    song->UnPause();
    EXPECT_TRUE(d->IsSounding(m));
    // Stopped and started again, on a channel that may be the same one.
    song->Stop();
    EXPECT_FALSE(d->IsSounding(m));
    song->Play();
    EXPECT_TRUE(d->IsSounding(song->clipVoice()));
    // A song on a kept object plays on through a scene change (and its clean-up of clips).
    world.DontDestroyOnLoad(&song->object());
    world.LoadSceneNow("Next");
    Frames(2);
    EXPECT_TRUE(d->IsSounding(song->clipVoice()));
    world.RemoveSystem(&audio);
  }  // the device closes with the stream playing
  if (saved) setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace audiotest
