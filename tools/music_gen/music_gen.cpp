// music_gen: writes the game's background music, music_bcg, as a 16-bit mono WAV at 22050 Hz.
//
//   music_gen <out.wav>
//
// The tune is a calm storybook air in D dorian, 3/4 at 100 beats a minute, in song form A A B A of eight
// bars each: 32 bars, 57.6 s. A plucked lute carries the A tune over soft strummed chords, a recorder sings
// a descant above it and takes the lead in B while the lute breaks the chords, a round bass walks root and
// fifth over a low D-A drone, and a frame drum keeps a light pulse.
//
// Every sound is mixed into a circular buffer exactly one loop long, so the ring of the last bar (and the
// hall's echo) lands on the first bar: the file repeats with no seam and no click. Everything comes from a
// fixed seed, so every build writes the same music.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int sample_rate = 22050;
constexpr double beats_per_minute = 100.0;
constexpr int beats_per_bar = 3;
constexpr int bars_per_section = 8;
constexpr double pi = 3.14159265358979323846;

constexpr double seconds_per_beat = 60.0 / beats_per_minute;
constexpr double section_beats = beats_per_bar * bars_per_section;
constexpr double loop_beats = 4 * section_beats;
constexpr double loop_seconds = loop_beats * seconds_per_beat;
const int loop_samples = static_cast<int>(std::lround(loop_seconds * sample_rate));

// Leaves headroom for the player's mixer and keeps well clear of clipping.
const double peak_target = std::pow(10.0, -3.0 / 20.0);

int samples_of(double seconds) {
  return static_cast<int>(std::lround(seconds * sample_rate));
}

// A tiny fixed-seed generator (splitmix64): the std:: distributions differ between standard libraries, and
// the music must come out the same on every build machine.
class noise_source {
 public:
  explicit noise_source(std::uint64_t seed) : state_(seed) {}
  // Uniform in [-1, 1).
  double next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
  }

 private:
  std::uint64_t state_;
};

// ---- Notes and tunes ------------------------------------------------------------------------------------

// "D5", "F#4", "Bb3" -> MIDI note number (A4 = 69).
int midi_of(const std::string& name) {
  static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                            {'G', 7}, {'A', 9}, {'B', 11}};
  const auto step = steps.find(name.empty() ? '?' : name[0]);
  if (step == steps.end()) throw std::invalid_argument("bad note name: " + name);
  int semitone = step->second;
  std::size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
  return 12 * (std::stoi(name.substr(at)) + 1) + semitone;
}

double frequency_of(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct note {
  double start_beat;
  double length_beats;
  int pitch;        // MIDI number
  double velocity;  // 0..1
};

bool on_bar_line(double beat) {
  return std::fmod(beat, beats_per_bar) == 0.0;
}

// Appends a line of tune written as "name:beats" tokens, where "r" rests and "|" is a bar line (checked, so a
// miscounted bar stops the build). Downbeats are played a little firmer than the beats between.
void add_tune(std::vector<note>& out, double start_beat, double velocity, const std::string& text) {
  std::istringstream tokens(text);
  std::string token;
  double beat = start_beat;
  while (tokens >> token) {
    if (token == "|") {
      if (!on_bar_line(beat)) throw std::invalid_argument("bar line inside a bar in: " + text);
      continue;
    }
    const auto colon = token.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("note without length: " + token);
    const std::string name = token.substr(0, colon);
    const double length = std::stod(token.substr(colon + 1));
    if (name != "r")
      out.push_back({beat, length, midi_of(name), velocity * (on_bar_line(beat) ? 1.0 : 0.85)});
    beat += length;
  }
  if (!on_bar_line(beat)) throw std::invalid_argument("tune ends inside a bar: " + text);
}

struct chord {
  int root;  // MIDI, in the bass octave
  int third;
};

// "Dm", "C", "Am" -> root in octave 2 with a minor or major third.
chord chord_of(const std::string& name) {
  const bool minor = name.back() == 'm';
  return {midi_of(name.substr(0, minor ? name.size() - 1 : name.size()) + "2"), minor ? 3 : 4};
}

using progression = std::array<const char*, bars_per_section>;

// ---- Voices -----------------------------------------------------------------------------------------------

// What a voice needs to sound one note.
struct note_sound {
  double onset_seconds;  // from the start of the loop
  double held_seconds;
  double frequency;
  double velocity;
};

// A voice renders one note, release included.
using voice = std::vector<double> (*)(const note_sound&, noise_source&);

// Rises over `attack`, holds, then falls to exactly zero over `release` once the note is let go.
double envelope(double t, double attack, double held, double release) {
  const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  return rise * std::clamp(1.0 - (t - held) / release, 0.0, 1.0);
}

// A plucked gut string (Karplus-Strong). It rings while held and is damped by the finger once let go.
std::vector<double> lute(const note_sound& n, noise_source& noise) {
  constexpr double ring_seconds = 3.2;  // to fall 60 dB while held
  constexpr double damp_seconds = 0.15;
  // The string's loss is a light two-point average, weighted towards the newer sample: an even average
  // would dull the string too fast at this sample rate. It delays by `blend` of a sample; a first-order
  // all-pass adds the remaining fraction so that high notes stay in tune.
  constexpr double blend = 0.1;
  const double period = sample_rate / n.frequency;
  const int line_length = static_cast<int>(period - blend - 0.1);
  const double fraction = period - blend - line_length;
  const double tuning = (1.0 - fraction) / (1.0 + fraction);

  // The pluck: noise, duller for quiet notes, with the string plucked a fifth of the way along.
  std::vector<double> soft(line_length);
  double lowpass = 0.0;
  const double brightness = 0.12 + 0.4 * n.velocity;
  for (double& s : soft) s = lowpass += brightness * (noise.next() - lowpass);
  const int pluck_at = std::max(1, line_length / 5);
  std::vector<double> line(line_length);
  for (int i = 0; i < line_length; ++i) line[i] = soft[i] - soft[(i + pluck_at) % line_length];
  // Scaled by its strength rather than its peak, so that every string sounds as loud for the same touch.
  double mean = 0.0, power = 1e-12;
  for (double s : line) mean += s / line_length;
  for (double& s : line) {
    s -= mean;
    power += s * s / line_length;
  }
  for (double& s : line) s *= n.velocity / std::sqrt(power);

  // The averaging already takes a little of the fundamental on every trip round the string; allow for it
  // so that the note rings for ring_seconds, but never let the loop gain reach 1 (high notes die sooner).
  const double averaging_loss =
      std::sqrt(1.0 - 2.0 * blend * (1.0 - blend) * (1.0 - std::cos(2.0 * pi * n.frequency / sample_rate)));
  const double ring_gain =
      std::min(0.9995, std::pow(0.001, 1.0 / (n.frequency * ring_seconds)) / averaging_loss);
  const double damp_gain = std::pow(0.001, 1.0 / (n.frequency * damp_seconds));
  const int held = samples_of(n.held_seconds);
  std::vector<double> out(held + samples_of(2.0 * damp_seconds));
  double previous = 0.0, tuning_in = 0.0, tuning_out = 0.0;
  int at = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = line[at];
    // A fingertip, not a plectrum: the first few milliseconds of the raw pluck are eased in.
    out[i] = s * std::min(1.0, static_cast<double>(i) / samples_of(0.003));
    const double averaged = (1.0 - blend) * s + blend * previous;
    previous = s;
    tuning_out = tuning * averaged + tuning_in - tuning * tuning_out;
    tuning_in = averaged;
    line[at] = (static_cast<int>(i) < held ? ring_gain : damp_gain) * tuning_out;
    at = (at + 1) % line_length;
  }
  return out;
}

// A soft alto recorder: a near-sine with a little second and third harmonic, a breathy chiff as the note
// starts and a gentle vibrato that arrives once the note has settled.
std::vector<double> recorder(const note_sound& n, noise_source& noise) {
  constexpr double attack = 0.06, release = 0.12;
  std::vector<double> out(samples_of(n.held_seconds + release));
  double phase = 0.0, breath = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double vibrato = 0.004 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0) * std::sin(2.0 * pi * 5.0 * t);
    phase += 2.0 * pi * n.frequency * (1.0 + vibrato) / sample_rate;
    breath += 0.3 * (noise.next() - breath);
    const double tone = std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.05 * std::sin(3.0 * phase);
    const double chiff = 0.25 * std::exp(-t / 0.025);
    out[i] = n.velocity * envelope(t, attack, n.held_seconds, release) * (tone + (0.03 + chiff) * breath);
  }
  return out;
}

// A round plucked bass: the upper harmonics die away faster than the fundamental, as on a gut string.
std::vector<double> bass(const note_sound& n, noise_source&) {
  constexpr double attack = 0.006, release = 0.08;
  std::vector<double> out(samples_of(n.held_seconds + release));
  const double step = 2.0 * pi * n.frequency / sample_rate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double phase = step * static_cast<double>(i);
    const double tone = std::sin(phase) + 0.4 * std::exp(-t / 0.35) * std::sin(2.0 * phase) +
                        0.2 * std::exp(-t / 0.2) * std::sin(3.0 * phase);
    out[i] = n.velocity * envelope(t, attack, n.held_seconds, release) * std::exp(-t / 1.2) * tone;
  }
  return out;
}

// A low reedy drone with a slow swell. Its pitch is nudged (under two cents) to a whole number of cycles per
// loop and its phase runs on loop time, so one note's fade-out and the next one's fade-in, and the last bar
// and the first, meet exactly in phase and sum to a steady tone.
std::vector<double> drone(const note_sound& n, noise_source&) {
  constexpr double fade = 1.0;
  const double frequency = std::round(n.frequency * loop_seconds) / loop_seconds;
  const double swell_frequency = 8.0 / loop_seconds;
  std::vector<double> out(samples_of(n.held_seconds + fade));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double phase = 2.0 * pi * frequency * (n.onset_seconds + t);
    const double swell = 1.0 + 0.2 * std::sin(2.0 * pi * swell_frequency * (n.onset_seconds + t));
    const double tone = std::sin(phase) + 0.45 * std::sin(2.0 * phase) + 0.25 * std::sin(3.0 * phase) +
                        0.1 * std::sin(4.0 * phase);
    out[i] = n.velocity * envelope(t, fade, n.held_seconds, fade) * swell * tone;
  }
  return out;
}

// The frame drum's deep centre stroke: the skin's tone sags from above the head's pitch down onto it, under a
// soft thump of the hand.
std::vector<double> drum_centre(const note_sound& n, noise_source& noise) {
  std::vector<double> out(samples_of(1.2));
  double phase = 0.0, thump = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    phase += 2.0 * pi * n.frequency * (1.0 + 0.5 * std::exp(-t / 0.04)) / sample_rate;
    thump += 0.15 * (noise.next() - thump);
    const double hit = std::min(1.0, t / 0.002);
    out[i] = n.velocity * hit * (std::sin(phase) * std::exp(-t / 0.16) + 0.8 * thump * std::exp(-t / 0.012));
  }
  return out;
}

// The rim stroke: a dry tap of bright noise and a short ring of the frame at the note's pitch.
std::vector<double> drum_rim(const note_sound& n, noise_source& noise) {
  std::vector<double> out(samples_of(0.45));
  double lowpass = 0.0, tap = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double white = noise.next();
    lowpass += 0.1 * (white - lowpass);
    tap += 0.6 * ((white - lowpass) - tap);
    const double ring = 0.35 * std::sin(2.0 * pi * n.frequency * t) * std::exp(-t / 0.06);
    out[i] = n.velocity * std::min(1.0, t / 0.001) * (tap * std::exp(-t / 0.018) + ring);
  }
  return out;
}

// ---- Sequencer --------------------------------------------------------------------------------------------

struct track {
  voice play;
  double gain;
  // 0 plays on the grid; 1 is a relaxed player, up to 8 ms early or late and 8% louder or softer.
  double looseness;
  std::vector<note> notes;
};

// Mixes a track into one loop, wrapping whatever runs past the end (or starts before the start) round to the
// other side.
void mix_track(const track& t, std::vector<double>& loop, noise_source& noise) {
  const int length = static_cast<int>(loop.size());
  for (const note& n : t.notes) {
    const double nudge = t.looseness * 0.008 * noise.next();
    const double velocity = n.velocity * (1.0 + t.looseness * 0.08 * noise.next());
    const int onset = samples_of(n.start_beat * seconds_per_beat + nudge);
    const note_sound sound{static_cast<double>(onset) / sample_rate, n.length_beats * seconds_per_beat,
                           frequency_of(n.pitch), velocity};
    const std::vector<double> samples = t.play(sound, noise);
    for (std::size_t k = 0; k < samples.size(); ++k) {
      loop[((onset + static_cast<int>(k)) % length + length) % length] += t.gain * samples[k];
    }
  }
}

// ---- The song -------------------------------------------------------------------------------------------

const progression a_chords = {"Dm", "Dm", "C", "G", "Dm", "F", "C", "Dm"};
const progression b_chords = {"F", "C", "G", "Dm", "F", "C", "G", "Am"};

// The first seven bars of A; the eighth bar is an ending that depends on what follows.
const std::string a_tune =
    "A4:1 D5:1 E5:1 | F5:1.5 E5:0.5 D5:1 | E5:1 C5:1 G4:1 | B4:1.5 A4:0.5 G4:1 | "
    "A4:1 D5:1 F5:1 | A5:1.5 G5:0.5 F5:1 | E5:1 G5:0.5 F5:0.5 E5:1 |";
const std::string a_tune_to_a = "D5:1.5 E5:0.5 C5:1 |";
const std::string a_tune_to_b = "D5:2 E5:1 |";
const std::string a_tune_home = "D5:3 |";

// The recorder's descant over A, mostly thirds and sixths against the lute.
const std::string a_descant =
    "A5:3 | A5:1.5 G5:0.5 F5:1 | G5:3 | D5:1.5 C5:0.5 B4:1 | "
    "F5:3 | F5:1.5 E5:0.5 D5:1 | G5:1 E5:1 C5:1 |";
const std::string a_descant_to_b = "F5:2 G5:1 |";
const std::string a_descant_home = "F5:3 |";

const std::string b_tune =
    "C5:1 F5:1 A5:1 | G5:1.5 E5:0.5 C5:1 | D5:1 G5:1 B5:1 | A5:2 F5:1 | "
    "A5:1 C6:0.5 A5:0.5 F5:1 | G5:1 E5:1 C5:1 | B4:1 D5:1 G5:1 | E5:1.5 F5:0.5 E5:1 |";

enum class drum_bar { light, full, fill };

// Strums root, fifth and tenth on each downbeat, low to high, and lets them ring through the bar.
void add_strums(std::vector<note>& out, double start_beat, const progression& chords, double velocity) {
  for (int bar = 0; bar < bars_per_section; ++bar) {
    const chord c = chord_of(chords[bar]);
    const std::array<int, 3> voicing = {c.root + 12, c.root + 19, c.root + 24 + c.third};
    for (int k = 0; k < 3; ++k) {
      out.push_back(
          {start_beat + bar * beats_per_bar + 0.03 * k, beats_per_bar - 0.03 * k, voicing[k], velocity});
    }
  }
}

// Breaks each chord into rolling eighths (root, fifth, octave, tenth, octave, fifth), each left to ring to
// the end of the bar as on a harp.
void add_broken_chords(std::vector<note>& out, double start_beat, const progression& chords,
                       double velocity) {
  for (int bar = 0; bar < bars_per_section; ++bar) {
    const chord c = chord_of(chords[bar]);
    const std::array<int, 6> figure = {c.root + 12,           c.root + 19, c.root + 24,
                                       c.root + 24 + c.third, c.root + 24, c.root + 19};
    for (int k = 0; k < 6; ++k) {
      const double accent = k == 0 ? 1.0 : 0.8;
      out.push_back({start_beat + bar * beats_per_bar + 0.5 * k, beats_per_bar - 0.5 * k, figure[k],
                     velocity * accent});
    }
  }
}

// Root on the downbeat; with `walking`, the fifth answers on the third beat.
void add_bass(std::vector<note>& out, double start_beat, const progression& chords, bool walking) {
  for (int bar = 0; bar < bars_per_section; ++bar) {
    const chord c = chord_of(chords[bar]);
    const double beat = start_beat + bar * beats_per_bar;
    out.push_back({beat, walking ? 2.0 : 3.0, c.root, 0.8});
    if (walking) out.push_back({beat + 2.0, 1.0, c.root + 7, 0.6});
  }
}

// A drum stroke sounds for as long as the skin rings; its written length is only notation.
void add_drum_bar(std::vector<note>& centre, std::vector<note>& rim, double beat, drum_bar kind) {
  const int centre_pitch = midi_of("D2"), rim_pitch = midi_of("E4");
  centre.push_back({beat, 1.0, centre_pitch, 0.85});
  switch (kind) {
    case drum_bar::light:
      rim.push_back({beat + 2.0, 0.5, rim_pitch, 0.35});
      break;
    case drum_bar::full:
      rim.push_back({beat + 1.0, 0.5, rim_pitch, 0.3});
      centre.push_back({beat + 2.0, 1.0, centre_pitch, 0.45});
      rim.push_back({beat + 2.5, 0.5, rim_pitch, 0.2});
      break;
    case drum_bar::fill:
      for (int k = 0; k < 4; ++k) rim.push_back({beat + 1.0 + 0.5 * k, 0.5, rim_pitch, 0.2 + 0.07 * k});
      break;
  }
}

void add_drum_section(std::vector<note>& centre, std::vector<note>& rim, double start_beat,
                      const std::array<drum_bar, bars_per_section>& bars) {
  for (int bar = 0; bar < bars_per_section; ++bar) {
    add_drum_bar(centre, rim, start_beat + bar * beats_per_bar, bars[bar]);
  }
}

std::vector<track> compose() {
  track lute_tune{lute, 0.5, 1.0, {}};
  track lute_chords{lute, 0.22, 1.0, {}};
  track recorder_part{recorder, 0.22, 1.0, {}};
  track bass_part{bass, 0.17, 0.5, {}};
  track drone_part{drone, 0.022, 0.0, {}};
  track centre_strokes{drum_centre, 0.22, 0.5, {}};
  track rim_strokes{drum_rim, 0.5, 1.0, {}};

  constexpr double a1 = 0.0, a2 = section_beats, b = 2 * section_beats, a3 = 3 * section_beats;
  using d = drum_bar;

  // A: the lute alone over its strums, with the lightest pulse.
  add_tune(lute_tune.notes, a1, 0.8, a_tune + " " + a_tune_to_a);
  add_strums(lute_chords.notes, a1, a_chords, 0.4);
  add_bass(bass_part.notes, a1, a_chords, false);
  add_drum_section(centre_strokes.notes, rim_strokes.notes, a1,
                   {d::light, d::light, d::light, d::light, d::light, d::light, d::light, d::light});

  // A again: the recorder joins with its descant and the drum fills out.
  add_tune(lute_tune.notes, a2, 0.8, a_tune + " " + a_tune_to_b);
  add_tune(recorder_part.notes, a2, 0.6, a_descant + " " + a_descant_to_b);
  add_strums(lute_chords.notes, a2, a_chords, 0.4);
  add_bass(bass_part.notes, a2, a_chords, true);
  add_drum_section(centre_strokes.notes, rim_strokes.notes, a2,
                   {d::full, d::full, d::full, d::full, d::full, d::full, d::full, d::fill});

  // B: the recorder leads and the lute rolls the chords beneath it.
  add_tune(recorder_part.notes, b, 0.85, b_tune);
  add_broken_chords(lute_chords.notes, b, b_chords, 0.5);
  add_bass(bass_part.notes, b, b_chords, true);
  add_drum_section(centre_strokes.notes, rim_strokes.notes, b,
                   {d::full, d::full, d::full, d::full, d::full, d::full, d::full, d::fill});

  // A home: a softer descant, and the drum settles back so the loop's first bars follow naturally.
  add_tune(lute_tune.notes, a3, 0.8, a_tune + " " + a_tune_home);
  add_tune(recorder_part.notes, a3, 0.45, a_descant + " " + a_descant_home);
  add_strums(lute_chords.notes, a3, a_chords, 0.4);
  add_bass(bass_part.notes, a3, a_chords, true);
  add_drum_section(centre_strokes.notes, rim_strokes.notes, a3,
                   {d::full, d::full, d::full, d::full, d::full, d::full, d::light, d::light});

  // The drone sounds the whole way, renewed each section with a crossfade.
  for (double start = 0.0; start < loop_beats; start += section_beats) {
    for (const char* pitch : {"D3", "A3"})
      drone_part.notes.push_back({start, section_beats, midi_of(pitch), 1.0});
  }

  return {lute_tune, lute_chords, recorder_part, bass_part, drone_part, centre_strokes, rim_strokes};
}

// ---- Hall and master --------------------------------------------------------------------------------------

// A small hall: a mono Freeverb-style network of damped combs into all-passes. It runs round the loop twice
// and keeps the second pass, so the echo of the last bar already rings under the first.
std::vector<double> hall(const std::vector<double>& dry) {
  struct comb {
    std::vector<double> line;
    std::size_t at = 0;
    double store = 0.0;
    double run(double in) {
      const double out = line[at];
      store = 0.65 * out + 0.35 * store;
      line[at] = in + 0.8 * store;
      at = (at + 1) % line.size();
      return out;
    }
  };
  struct all_pass {
    std::vector<double> line;
    std::size_t at = 0;
    double run(double in) {
      const double delayed = line[at];
      line[at] = in + 0.5 * delayed;
      at = (at + 1) % line.size();
      return delayed - in;
    }
  };
  std::vector<comb> combs;
  for (int length : {558, 594, 638, 678, 711, 754}) combs.push_back({std::vector<double>(length)});
  std::vector<all_pass> all_passes;
  for (int length : {278, 220, 170}) all_passes.push_back({std::vector<double>(length)});

  std::vector<double> wet(dry.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      double sum = 0.0;
      for (comb& c : combs) sum += c.run(0.03 * dry[i]);
      for (all_pass& a : all_passes) sum = a.run(sum);
      wet[i] = sum;
    }
  }
  return wet;
}

void remove_dc(std::vector<double>& x) {
  double mean = 0.0;
  for (double s : x) mean += s;
  mean /= static_cast<double>(x.size());
  for (double& s : x) s -= mean;
}

void scale_peak(std::vector<double>& x, double target) {
  double peak = 1e-12;
  for (double s : x) peak = std::max(peak, std::abs(s));
  for (double& s : x) s *= target / peak;
}

// Rounds off the few peaks above the knee (drum strokes landing on plucks) without touching the rest. It
// works sample by sample, so it cannot put a seam into the loop.
void soft_knee(std::vector<double>& x, double knee) {
  for (double& s : x) {
    const double level = std::abs(s);
    if (level > knee) s = std::copysign(knee + (1.0 - knee) * std::tanh((level - knee) / (1.0 - knee)), s);
  }
}

std::vector<std::int16_t> master(const std::vector<double>& dry, const std::vector<double>& wet) {
  std::vector<double> mix(dry.size());
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = dry[i] + wet[i];
  remove_dc(mix);
  scale_peak(mix, 1.0);
  soft_knee(mix, 0.5);
  remove_dc(mix);
  scale_peak(mix, peak_target);
  std::vector<std::int16_t> pcm(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * 32767.0));
  return pcm;
}

// ---- Checks and output ------------------------------------------------------------------------------------

double decibels(double level) {
  return 20.0 * std::log10(std::max(level, 1e-12));
}

// Measures the finished loop and says whether it is fit to ship: under the ceiling, centred, never dropping
// out, and as smooth across the seam (last sample into first) as the music is on either side of it.
bool check(const std::vector<std::int16_t>& pcm) {
  const int n = static_cast<int>(pcm.size());
  const auto at = [&](int i) { return pcm[((i % n) + n) % n] / 32768.0; };
  double peak = 0.0, sum = 0.0, squares = 0.0;
  int clipped = 0;
  for (std::int16_t s : pcm) {
    const double v = s / 32768.0;
    peak = std::max(peak, std::abs(v));
    sum += v;
    squares += v * v;
    if (s == INT16_MAX || s == INT16_MIN) ++clipped;
  }
  const double dc = sum / n;
  const double rms = std::sqrt(squares / n);

  const int window = samples_of(0.5);
  double quietest = 1.0;
  for (int start = 0; start + window <= n; start += window / 2) {
    double w = 0.0;
    for (int i = start; i < start + window; ++i) w += at(i) * at(i);
    quietest = std::min(quietest, std::sqrt(w / window));
  }

  // Step and bend (first and second difference) at the seam, against the largest found within 10 ms of it.
  const auto step = [&](int i) { return std::abs(at(i) - at(i - 1)); };
  const auto bend = [&](int i) { return std::abs(at(i) - 2.0 * at(i - 1) + at(i - 2)); };
  const int near = samples_of(0.01);
  double nearby_step = 0.0, nearby_bend = 0.0;
  for (int i = -near; i <= near; ++i) {
    if (i == 0 || i == 1) continue;
    nearby_step = std::max(nearby_step, step(i));
    nearby_bend = std::max(nearby_bend, bend(i));
  }
  const double seam_step = step(0), seam_bend = std::max(bend(0), bend(1));

  std::printf("music_bcg: %.2f s, %d Hz mono 16-bit, A A B A in D dorian, 3/4 at %.0f bpm\n",
              static_cast<double>(n) / sample_rate, sample_rate, beats_per_minute);
  std::printf("  peak %.2f dBFS, rms %.2f dBFS, dc %+.6f, clipped samples %d\n", decibels(peak),
              decibels(rms), dc, clipped);
  std::printf("  quietest half second %.1f dBFS\n", decibels(quietest));
  std::printf("  seam: last %d -> first %d, step %.5f (largest within 10 ms %.5f), bend %.5f (%.5f)\n",
              pcm[n - 1], pcm[0], seam_step, nearby_step, seam_bend, nearby_bend);

  bool ok = true;
  const auto require = [&](bool condition, const char* problem) {
    if (!condition) std::fprintf(stderr, "music_gen: %s\n", problem);
    ok = ok && condition;
  };
  require(decibels(peak) < -2.5 && clipped == 0, "too loud");
  require(std::abs(dc) < 1e-3, "off centre (dc offset)");
  require(decibels(quietest) > -40.0, "drops out to near silence");
  require(seam_step <= nearby_step && seam_bend <= nearby_bend, "clicks at the loop seam");
  return ok;
}

void put_u32(std::ofstream& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xff));
}
void put_u16(std::ofstream& out, std::uint16_t v) {
  for (int k = 0; k < 2; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xff));
}

bool write_wav(const std::string& path, const std::vector<std::int16_t>& pcm) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  put_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, sample_rate);
  put_u32(out, sample_rate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out.write("data", 4);
  put_u32(out, data_bytes);
  for (std::int16_t s : pcm) put_u16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: music_gen <out.wav>\n");
    return 2;
  }
  noise_source noise(0x6b696e67646f6dULL);
  std::vector<double> dry(loop_samples);
  for (const track& t : compose()) mix_track(t, dry, noise);
  const std::vector<std::int16_t> pcm = master(dry, hall(dry));
  if (!check(pcm)) return 1;
  if (!write_wav(argv[1], pcm)) {
    std::fprintf(stderr, "music_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
