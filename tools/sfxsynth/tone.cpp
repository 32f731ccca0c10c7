/*
 * Renders one tone sample by sample and adds it to a buffer. For each frame the pitch is built
 * from sweep, arpeggio and vibrato, then drives the FM modulator and the main oscillator; the
 * result passes the filters, then envelope and tremolo, and is panned if the buffer is not mono.
 * Oscillators and filters start fresh for each tone, so tones sharing a buffer simply sum.
 */
#include "sfxsynth/tone.h"

#include <algorithm>
#include <cmath>

#include "sfxsynth/audio_format.h"
#include "sfxsynth/filter.h"

namespace sfxsynth {
namespace {

double Lerp(double a, double b, double x) { return a + (b - a) * x; }

// Moves exponentially from a to b (for pitches and cutoffs, which we hear in ratios).
double ExpLerp(double a, double b, double x) { return a * std::pow(b / a, x); }

}  // namespace

double ToneSeconds(const Tone& tone) { return tone.length + tone.env.release; }

void RenderTone(const Tone& tone, Buffer& out) {
  const double total = ToneSeconds(tone);
  if (total <= 0.0) return;
  const auto first = static_cast<size_t>(std::lround(std::max(0.0, tone.start) * kSampleRate));
  const auto count = static_cast<size_t>(std::ceil(total * kSampleRate));
  out.EnsureFrames(first + count);

  Oscillator osc(tone.wave, tone.seed);
  Oscillator modulator(Wave::Sine);
  OnePole low1, low2, high;
  const double slide = tone.slide > 0.0 ? tone.slide : tone.length;
  const double theta = (std::clamp(tone.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  // Equal-power panning, scaled so the centre gives 1 on both sides; hard left gives about 1.41
  // and 0.
  const double gainL = std::sqrt(2.0) * std::cos(theta);
  const double gainR = std::sqrt(2.0) * std::sin(theta);

  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Progress spans the release too, whereas the default pitch slide ends with the gate.
    const double progress = t / total;
    if (tone.wave == Wave::Noise && tone.noisePeriod > 0 &&
        i % static_cast<size_t>(tone.noisePeriod) == 0) {
      osc.Restart();
    }

    double freq = tone.freq;
    if (tone.freqEnd > 0.0 && tone.freq > 0.0) {
      const double x = std::pow(std::min(t / slide, 1.0), tone.slideCurve);
      // Halfway from 440 to 880 Hz is about 622 Hz, not 660; with slideCurve 2 it is 440 x 2^0.25,
      // about 523 Hz.
      freq = ExpLerp(tone.freq, tone.freqEnd, x);
    }
    double semis = 0.0;
    if (!tone.arp.empty()) {
      auto step = static_cast<size_t>(t / tone.arpStep);
      // With three offsets and arpStep 0.05, t = 0.17 gives step 3: index 0 again when repeating,
      // otherwise the last index, 2.
      step = tone.arpRepeat ? step % tone.arp.size() : std::min(step, tone.arp.size() - 1);
      semis += tone.arp[step];
    }
    if (tone.vibratoHz > 0.0 && t > tone.vibratoDelay) {
      const double depth = tone.vibratoDepthEnd >= 0.0
                               ? Lerp(tone.vibratoDepth, tone.vibratoDepthEnd, progress)
                               : tone.vibratoDepth;
      const double fadeIn = std::min((t - tone.vibratoDelay) / 0.1, 1.0);
      semis += fadeIn * depth * std::sin(2.0 * kPi * tone.vibratoHz * (t - tone.vibratoDelay));
    }
    if (semis != 0.0) freq *= std::exp2(semis / 12.0);

    const double duty = tone.dutyEnd >= 0.0 ? Lerp(tone.duty, tone.dutyEnd, progress) : tone.duty;
    double phaseMod = 0.0;
    if (tone.fmRatio > 0.0) {
      const double index =
          tone.fmIndexEnd >= 0.0 ? Lerp(tone.fmIndex, tone.fmIndexEnd, progress) : tone.fmIndex;
      // The index is in radians but Next takes cycles, hence the division by 2 pi.
      phaseMod = index * modulator.Next(freq * tone.fmRatio, 0.5) / (2.0 * kPi);
    }
    double v = osc.Next(freq, duty, phaseMod);

    if (tone.lowPass > 0.0) {
      const double cutoff =
          tone.lowPassEnd > 0.0 ? ExpLerp(tone.lowPass, tone.lowPassEnd, progress) : tone.lowPass;
      v = low1.LowPass(v, cutoff);
      if (tone.filterStages > 1) v = low2.LowPass(v, cutoff);
    }
    if (tone.highPass > 0.0) v = high.HighPass(v, tone.highPass);

    double amp = EnvelopeAt(tone.env, tone.length, t) * tone.volume;
    if (tone.tremoloHz > 0.0) {
      // Starts at full level and dips to 1 - tremoloDepth half a cycle later.
      amp *= 1.0 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * tone.tremoloHz * t));
    }
    v *= amp;
    if (out.channels == 1) {
      out.samples[first + i] += v;
    } else {
      out.Add(first + i, v * gainL, v * gainR);
    }
  }
}

}  // namespace sfxsynth
