// Writes the game's sample sound effects and music loops as 16-bit mono PCM
// WAV files: data/sounds/*.wav and data/music/*.wav. Everything is
// synthesised from fixed seeds, so a rerun writes the same bytes.
//
//   sfxgen [--check] [data-dir]   (default: the source tree's data folder)
//
// --check writes nothing: it reports every file whose bytes differ from what
// this generator makes, and fails if any does.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Samples per second for every generator and for the WAV header. Changing it alters the bytes of
// all the files.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// Own generator: the standard distributions differ between libraries.
struct Noise {
    // The xorshift state. It must never be zero, since shifts and xors of zero stay zero, so a
    // zero seed becomes 1.
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    double Next()  // -1..1
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the low 24 bits to the range. The largest value comes out a hair above 1, so
        // callers that turn it into an index must allow for that.
        return (s & 0xFFFFFF) / double(0x7FFFFF) - 1.0;
    }
};

// Rounds down to whole samples, so 0.006 s is 132. Negative times give 0 instead of a huge
// unsigned count.
size_t Samples(double seconds) { return seconds > 0 ? static_cast<size_t>(seconds * kRate) : 0; }

// Adds a sound at a time in seconds and lengthens the target with silence when needed, so an
// effect can start from an empty buffer. It never shortens: 0.5 s mixed at 0.6 s into a 0.6 s
// buffer leaves 1.1 s.
void Mix(Buffer& into, const Buffer& what, double at, double gain = 1.0)
{
    // A start that falls below zero, as the jitter in coins_falling can cause, is moved to 0 by
    // Samples.
    size_t start = Samples(at);
    if (into.size() < start + what.size()) into.resize(start + what.size(), 0.0);
    for (size_t i = 0; i < what.size(); ++i) into[start + i] += what[i] * gain;
}

// Mixes into a loop of fixed length, wrapping tails to the start so it loops seamlessly.
void MixWrapped(Buffer& loop, const Buffer& what, double at, double gain = 1.0)
{
    // The loop must already have its final length, because the index is taken modulo its size and
    // an empty loop would divide by zero.
    size_t start = Samples(at);
    for (size_t i = 0; i < what.size(); ++i) loop[(start + i) % loop.size()] += what[i] * gain;
}

// Linear rise, flat hold, linear fall. Times past the length give 0, which Voice relies on for its
// silent tail. The attack is tested first, so an attack of 0 is never divided by.
double Envelope(double t, double length, double attack, double release)
{
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}

enum class Wave { Sine, Square, Saw, Triangle };

double Osc(Wave w, double phase)
{
    // Phase is counted in cycles, not radians, and only the fraction matters, so callers may let
    // it grow without wrapping it.
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * p - 1.0;
    // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back to -1.
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    return 0;
}

// A tone gliding from f0 to f1 with an exponential decay (decay 0: flat).
Buffer Tone(Wave w, double f0, double f1, double length, double decay = 0, double attack = 0.005,
            double release = 0.02)
{
    Buffer b(Samples(length));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double f = f0 + (f1 - f0) * (t / length);
        // Phase is summed step by step because the frequency moves. Multiplying the current
        // frequency by t would make a glide sweep too far.
        phase += f / kRate;
        // The envelope removes clicks at both ends; the optional decay shapes the sound between
        // them.
        double amp = Envelope(t, length, attack, release) * (decay > 0 ? std::exp(-t * decay) : 1.0);
        b[i] = Osc(w, phase) * amp;
    }
    return b;
}

// A bell or coin: inharmonic sine partials with their own decays.
Buffer Bell(double f, double length, const std::vector<std::pair<double, double>>& partials, double decay)
{
    Buffer b(Samples(length));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, v = 0;
        // Decay is multiplied by the ratio, so higher partials die sooner. For a coin with decay
        // 9, the 5.4 partial fades at 48.6 per second.
        for (auto [ratio, gain] : partials) v += gain * std::sin(2 * kPi * f * ratio * t) * std::exp(-t * decay * ratio);
        b[i] = v * Envelope(t, length, 0.001, 0.01);
    }
    return b;
}

// Noise through a one-pole low-pass whose cut-off glides; amplitude follows shape(t/length).
Buffer Whoosh(uint32_t seed, double length, double cut0, double cut1, const std::function<double(double)>& shape)
{
    Noise n(seed);
    Buffer b(Samples(length));
    double y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, u = t / length;
        double cut = cut0 + (cut1 - cut0) * u;
        // Turns the cut-off in Hz into the share of the gap to the new noise value that y closes
        // per sample: about 0.08 at 300 Hz and 0.57 at 3000 Hz.
        double a = 1.0 - std::exp(-2 * kPi * cut / kRate);
        // y carries over between samples; that memory is what smooths the noise.
        y += a * (n.Next() - y);
        b[i] = y * shape(u) * 2.0;
    }
    return b;
}

// A 30 ms falling sine gives the body, and a noise burst fading to nothing over the first 6 ms
// gives the sharp edge. The seed changes only the burst.
Buffer Click(uint32_t seed, double f)
{
    Buffer b = Tone(Wave::Sine, f, f * 0.6, 0.03, 160, 0.0005, 0.005);
    Noise n(seed);
    for (size_t i = 0; i < b.size() && i < Samples(0.006); ++i) b[i] += n.Next() * 0.5 * (1.0 - i / double(Samples(0.006)));
    return b;
}

// The pitch drops from 1.6 times f to f, so 55 means a glide from 88 to 55 Hz, with a fast decay.
Buffer Thump(double f, double length) { return Tone(Wave::Sine, f * 1.6, f, length, 18, 0.001, 0.02); }

// Babble that reads as speech: a pulse train through two formant resonators per
// syllable, with a pitch contour. f0 ~110 Hz for men, ~210 Hz for women.
Buffer Voice(uint32_t seed, double f0, int syllables, double syllableLength, double contour)
{
    // Pairs of resonance frequencies in Hz, one pair per syllable. The modulo 6 below must match
    // the number of rows.
    static const double kFormants[][2] = {{730, 1090}, {270, 2290}, {300, 870}, {530, 1840}, {640, 1190}, {440, 1020}};
    Noise n(seed);
    double total = syllables * syllableLength;
    // The extra 0.05 s is silence after the last syllable.
    Buffer b(Samples(total + 0.05));
    double phase = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Keeps the tail in the last syllable. There the local time runs past the syllable length,
        // so the envelope returns 0 and no new syllable begins.
        int syl = std::min(syllables - 1, int(t / syllableLength));
        double local = t - syl * syllableLength;
        // As 7 leaves 1 modulo 6, each syllable takes the next row. Seed 11 starts at row 5, then
        // uses 0, 1 and 2.
        const double* fm = kFormants[(seed + uint32_t(syl) * 7u) % 6];
        // The contour is the total pitch change as a fraction of f0, and f0 itself is met 30% of
        // the way through. A contour of 0.4 runs from 0.88 to 1.28 times f0, with a 3% vibrato at
        // 5 Hz on top.
        double f = f0 * (1.0 + contour * (t / total - 0.3)) * (1.0 + 0.03 * std::sin(2 * kPi * 5 * t));
        phase += f / kRate;
        // A pulse filling 8% of each period, rich in harmonics for the resonators to pick from.
        double source = (phase - std::floor(phase)) < 0.08 ? 1.0 : 0.0;
        source += 0.05 * n.Next();
        // A two-pole resonator. r must stay below 1 or the output grows without limit. The last
        // two outputs are passed by reference, so each formant needs its own pair, kept from
        // sample to sample.
        auto resonate = [](double x, double fc, double& a1, double& a2) {
            double r = 0.97, th = 2 * kPi * fc / kRate;
            double out = x + 2 * r * std::cos(th) * a1 - r * r * a2;
            a2 = a1;
            a1 = out;
            return out;
        };
        double out = 0.6 * resonate(source, fm[0], y1, y2) + 0.4 * resonate(source, fm[1], z1, z2);
        // The last 40% of each syllable fades out, which separates it from the next.
        double env = Envelope(local, syllableLength, 0.02, syllableLength * 0.4);
        b[i] = out * env * 0.08;
    }
    return b;
}

Buffer Hum(double f0, double length)
{
    Buffer b = Tone(Wave::Triangle, f0 * 1.1, f0 * 0.95, length, 0, 0.05, 0.15);
    // Glides in step with the first tone, one octave above. Both need the same length, since the
    // loop below indexes them together.
    Buffer h = Tone(Wave::Sine, f0 * 2.2, f0 * 1.9, length, 0, 0.05, 0.15);
    for (size_t i = 0; i < b.size(); ++i) b[i] = 0.6 * b[i] + 0.3 * h[i];
    return b;
}

// Scales quiet sounds up as well as loud ones down, so gains inside an effect matter only relative
// to each other. A silent buffer is left alone, avoiding a division by zero.
void Normalise(Buffer& b, double peak)
{
    double m = 0;
    for (double v : b) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (double& v : b) v *= peak / m;
}

std::string EncodeWav(Buffer b, double peak)
{
    Normalise(b, peak);
    std::string out;
    // Copies the integer as it lies in memory, while WAV wants little-endian fields, so this
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    out.append("RIFF", 4);
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    u32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second; the next two fields are bytes per sample frame and bits per sample. All
    // three follow from 16-bit mono and must change together.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    // Clamping first keeps the result within 16 bits. A peak of 0.8 is stored as 26214.
    for (double v : b) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))));
    return out;
}

// Writes the file, or with check only compares it; false on a failure or a difference.
bool Emit(const std::filesystem::path& file, const std::string& bytes, bool check)
{
    if (check) {
        std::ifstream in(file, std::ios::binary);
        // A missing file reads as an empty string, so it is reported as a difference too.
        std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || have != bytes) {
            std::fprintf(stderr, "differs from the generator: %s\n", file.string().c_str());
            return false;
        }
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "could not write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

// Note 69 is 440 Hz and 12 notes make an octave, so note 81 is 880 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Buffer Arpeggio(const std::vector<int>& notes, double step, Wave w, double decay)
{
    Buffer b;
    // Each note lasts two steps and so overlaps the next. Two notes at a step of 0.08 s take 0.24
    // s in all.
    for (size_t i = 0; i < notes.size(); ++i) Mix(b, Tone(w, Midi(notes[i]), Midi(notes[i]), step * 2.0, decay), step * i);
    return b;
}

// ---- effects ------------------------------------------------------------------

struct Effect {
    std::string name;
    // Builds the samples when called, after Effects has returned, so the lambdas must capture what
    // they use by value.
    std::function<Buffer()> make;
};

std::vector<Effect> Effects()
{
    auto coin = [](double f) { return Bell(f, 0.35, {{1, 1}, {2.76, 0.5}, {5.4, 0.25}}, 9); };
    auto voice = [](uint32_t seed, bool women, int syllables, double len, double contour) {
        return Voice(seed, women ? 215 : 112, syllables, len, contour);
    };
    std::vector<Effect> e = {
        {"click", [] { return Click(1, 1800); }},
        {"click_soft", [] { return Click(2, 1200); }},
        {"panel_whoosh", [] { return Whoosh(3, 0.35, 300, 3000, [](double u) { return std::sin(kPi * u); }); }},
        {"engine_start",
         [] {
             Buffer b = Tone(Wave::Saw, 30, 85, 1.2, 0, 0.05, 0.2);
             Mix(b, Whoosh(4, 1.2, 200, 600, [](double u) { return 0.3 + 0.3 * u; }), 0, 0.5);
             return b;
         }},
        {"engine_vroom",
         [] {
             Buffer b = Tone(Wave::Saw, 70, 190, 0.6, 0, 0.02, 0.05);
             // Starts as the first glide ends and at the same 190 Hz, so the pitch rises and falls
             // without a jump.
             Mix(b, Tone(Wave::Saw, 190, 110, 0.5, 0, 0.01, 0.2), 0.6);
             return b;
         }},
        {"bubble", [] { return Tone(Wave::Sine, 320, 950, 0.12, 10); }},
        {"unlock", [] { return Arpeggio({72, 79}, 0.08, Wave::Triangle, 8); }},
        {"fanfare",
         [] {
             Buffer b = Arpeggio({60, 64, 67}, 0.14, Wave::Square, 3);
             // 0.42 s is three steps of 0.14, so the long top note lands where a fourth arpeggio
             // note would.
             Mix(b, Tone(Wave::Square, Midi(72), Midi(72), 0.7, 2.5), 0.42);
             Mix(b, Tone(Wave::Triangle, Midi(48), Midi(48), 1.1, 2), 0.0, 0.6);
             return b;
         }},
        {"level_tick", [] { return Arpeggio({76, 81, 84}, 0.06, Wave::Triangle, 10); }},
        {"energy_zap", [] { return Tone(Wave::Square, 400, 1400, 0.25, 6); }},
        {"gems_chime", [] { return Bell(1800, 0.5, {{1, 1}, {2.0, 0.4}, {3.01, 0.3}}, 5); }},
        {"coin", [coin] { return coin(2100); }},
        {"you_level_up",
         [] {
             Buffer b = Arpeggio({67, 72, 76, 79}, 0.12, Wave::Square, 3);
             Mix(b, Bell(Midi(84), 0.8, {{1, 1}, {2.0, 0.3}}, 3), 0.48);
             return b;
         }},
        {"not_enough",
         [] {
             Buffer b = Tone(Wave::Square, 220, 220, 0.15, 2);
             Mix(b, Tone(Wave::Square, 165, 160, 0.3, 3), 0.17);
             return b;
         }},
        {"buy_powerup",
         [] {
             Buffer b = Tone(Wave::Sine, 600, 1800, 0.2, 4);
             Mix(b, Bell(2400, 0.4, {{1, 1}, {2.3, 0.4}}, 6), 0.15);
             return b;
         }},
        {"pop", [] { return Tone(Wave::Sine, 900, 250, 0.07, 20, 0.001, 0.02); }},
        {"garage_open",
         [] {
             // The rattle makes 18 swings over the whole sound. The second factor reaches zero at
             // about 1.17 s, so the noise has stopped before the thump at 1.25 s.
             Buffer b = Whoosh(5, 1.4, 900, 1500, [](double u) {
                 return (0.6 + 0.4 * std::sin(2 * kPi * 18 * u)) * std::sin(kPi * std::min(1.0, u * 1.2));
             });
             Mix(b, Thump(70, 0.3), 1.25);
             return b;
         }},
        {"value_search",
         [] {
             Buffer b;
             for (int i = 0; i < 4; ++i) Mix(b, Tone(Wave::Sine, 1200 + 200 * i, 1200 + 200 * i, 0.06, 10), 0.1 * i);
             return b;
         }},
        {"pickup", [] { return Tone(Wave::Triangle, 500, 1100, 0.1, 12); }},
        {"gavel",
         [] {
             Buffer b = Thump(180, 0.18);
             Mix(b, Thump(170, 0.3), 0.22);
             return b;
         }},
        {"auctioneer_do_i_hear", [voice] { return voice(11, false, 4, 0.14, 0.4); }},
        {"auctioneer_going_once", [voice] { return voice(12, false, 4, 0.16, -0.2); }},
        {"auctioneer_going_twice", [voice] { return voice(13, false, 4, 0.16, 0.1); }},
        {"auctioneer_sold",
         [voice] {
             Buffer b = voice(14, false, 2, 0.2, -0.3);
             // The two syllables end at 0.4 s, and the gavel falls just after them.
             Mix(b, Thump(180, 0.18), 0.45);
             Mix(b, Thump(170, 0.3), 0.65);
             return b;
         }},
        {"auctioneer_lets_start", [voice] { return voice(15, false, 6, 0.12, 0.3); }},
        {"auctioneer_starting_in_5", [voice] { return voice(16, false, 7, 0.12, -0.1); }},
        {"cash_register",
         [] {
             Buffer b = Whoosh(6, 0.25, 2000, 800, [](double u) { return 1.0 - u; });
             Mix(b, Bell(2600, 0.7, {{1, 1}, {2.4, 0.3}}, 3.5), 0.2);
             return b;
         }},
        {"coins_falling",
         [coin] {
             Buffer b;
             Noise n(7);
             for (int i = 0; i < 9; ++i) Mix(b, coin(1900 + 300 * n.Next()), 0.09 * i + 0.02 * n.Next(), 0.6 + 0.3 * n.Next());
             return b;
         }},
        {"coin_win",
         [coin] {
             Buffer b;
             for (int i = 0; i < 4; ++i) Mix(b, coin(2000 + 250 * i), 0.1 * i);
             // The last coin would ring until 0.65 s; this cuts the effect to 0.5 s.
             b.resize(Samples(0.5));
             return b;
         }},
        {"slider_filling", [] { return Tone(Wave::Triangle, 300, 900, 0.8, 0, 0.02, 0.1); }},
        {"wheel_spinning",
         [] {
             Buffer b;
             double t = 0, gap = 0.05;
             // Each gap is 6% longer than the one before, so the wheel slows from 50 ms to about
             // 160 ms between clicks. That makes 22 clicks, each with its own seed.
             for (int i = 0; t < 2.0; ++i) {
                 Mix(b, Click(20 + uint32_t(i), 2200), t, 0.7);
                 t += gap;
                 gap *= 1.06;
             }
             return b;
         }},
        {"spin_press",
         [] {
             Buffer b = Click(8, 1500);
             Mix(b, Whoosh(9, 0.3, 500, 2500, [](double u) { return std::sin(kPi * u); }), 0.02, 0.6);
             return b;
         }},
        {"kick",
         [] {
             Buffer b = Thump(90, 0.25);
             Mix(b, Whoosh(10, 0.2, 2500, 600, [](double u) { return 1.0 - u; }), 0.0, 0.5);
             return b;
         }},
        {"xray_vision",
         [] {
             Buffer b(Samples(1.0));
             double phase = 0;
             for (size_t i = 0; i < b.size(); ++i) {
                 double t = double(i) / kRate;
                 // The pitch swings between 450 and 950 Hz seven times a second. Tone only glides
                 // in a straight line, so the phase is summed here.
                 phase += (700 + 250 * std::sin(2 * kPi * 7 * t)) / kRate;
                 b[i] = std::sin(2 * kPi * phase) * Envelope(t, 1.0, 0.05, 0.3);
             }
             return b;
         }},
        {"xray_init", [] { return Tone(Wave::Saw, 150, 1600, 0.6, 0, 0.02, 0.1); }},
        {"dumpster_open",
         [] {
             Buffer b = Bell(310, 0.8, {{1, 1}, {1.47, 0.7}, {2.09, 0.5}, {2.98, 0.3}}, 4);
             Mix(b, Thump(60, 0.3), 0, 0.8);
             return b;
         }},
        {"door_bell",
         [] {
             Buffer b = Bell(Midi(76), 0.9, {{1, 1}, {2, 0.2}}, 3);
             Mix(b, Bell(Midi(72), 1.0, {{1, 1}, {2, 0.2}}, 3), 0.45);
             return b;
         }},
    };
    // The player's own lines and the opponents', each in a men's and a women's voice.
    struct Line {
        const char* name;
        int syllables;
        double length, contour;
    };
    static const Line kLines[] = {{"okfine", 2, 0.15, -0.2},       {"leaving", 3, 0.15, -0.4},
                                  {"bidding", 2, 0.12, 0.3},       {"looksgood", 3, 0.14, 0.2},
                                  {"worthless", 3, 0.15, -0.3},    {"i_will_offer_this", 5, 0.12, 0.1},
                                  {"i_dont_see_the_value", 6, 0.12, -0.2}};
    // Seeds are handed out in loop order: 40 to 49 for men, 50 to 59 for women. Inserting a line
    // shifts every later seed, so those files change and --check reports them until they are
    // rewritten.
    uint32_t seed = 40;
    for (bool women : {false, true}) {
        const std::string who = women ? "women" : "men";
        for (const Line& line : kLines) {
            const uint32_t s = seed++;
            e.push_back({"me_" + who + "_" + line.name,
                         [voice, s, women, line] { return voice(s, women, line.syllables, line.length, line.contour); }});
        }
        e.push_back({"me_" + who + "_hmm", [women] { return Hum(women ? 220 : 115, 0.6); }});
        for (const char* what : {"opponent_bidding", "opponent_kickout", "opponent_rejected"}) {
            const uint32_t s = seed++;
            // Bids rise in pitch; the other two lines fall.
            const double contour = std::string(what) == "opponent_bidding" ? 0.4 : -0.5;
            e.push_back({std::string(what) + "_" + who,
                         [voice, s, women, contour] { return voice(s, women, 2, 0.14, contour); }});
        }
    }
    return e;
}

// ---- music --------------------------------------------------------------------

struct Track {
    const char* name;
    int root;          // MIDI note of the key
    double bpm;
    std::vector<int> chords;  // scale degrees (semitones from the root), one per bar half
    Wave lead;
    bool drums;
    // Picks the notes of the lead and, with 100 added, the noise of the drums.
    uint32_t seed;
};

// Kick on even beats, snare on odd ones, and a hat halfway through each beat.
Buffer Drums(double beat, int beats, uint32_t seed)
{
    Buffer kick = Thump(55, 0.25), snare = Whoosh(seed, 0.15, 4000, 1500, [](double u) { return std::exp(-u * 4); });
    Buffer hat = Whoosh(seed + 1, 0.04, 8000, 8000, [](double u) { return 1.0 - u; });
    // Must come out as long as the loop in MakeTrack, which reads it index by index.
    Buffer b(Samples(beat * beats), 0.0);
    for (int i = 0; i < beats; ++i) {
        MixWrapped(b, i % 2 == 0 ? kick : snare, beat * i, i % 2 == 0 ? 0.9 : 0.45);
        MixWrapped(b, hat, beat * i + beat / 2, 0.2);
    }
    return b;
}

Buffer MakeTrack(const Track& t)
{
    // At 120 bpm a beat is 0.5 s and the loop 4 s, so each of four chords holds for 1 s, or two
    // beats.
    const double beat = 60.0 / t.bpm;
    const int beats = 8;  // two bars
    Buffer loop(Samples(beat * beats), 0.0);
    Noise n(t.seed);
    for (int c = 0; c < int(t.chords.size()); ++c) {
        const double start = c * beat * beats / t.chords.size();
        const double span = beat * beats / t.chords.size();
        // A root of 60 with degree 9 gives 69. The pad, bass and lead are all placed relative to
        // this note.
        const int base = t.root + t.chords[size_t(c)];
        // Pad: the triad held for the chord's span.
        for (int iv : {0, 4, 7}) MixWrapped(loop, Tone(Wave::Triangle, Midi(base + iv), Midi(base + iv), span, 0, 0.05, 0.1), start, 0.12);
        // Bass on every beat.
        for (double b = 0; b < span - 1e-9; b += beat)
            MixWrapped(loop, Tone(Wave::Square, Midi(base - 24), Midi(base - 24), beat * 0.9, 5, 0.005, 0.05), start + b, 0.18);
        // Lead: an eighth-note figure over the chord tones.
        static const int kFigure[] = {0, 7, 12, 7, 4, 7, 12, 16};
        // Counts the eighth notes in the span; 0.5 is added so that a result just under a whole
        // number is not cut down.
        for (int k = 0; k < int(span / (beat / 2) + 0.5); ++k) {
            // The random part skips 0 to 4 places ahead in the figure, and the modulo keeps the
            // index inside its eight entries.
            int step = kFigure[(k + int(n.Next() * 2 + 2)) % 8];
            MixWrapped(loop, Tone(t.lead, Midi(base + 12 + step), Midi(base + 12 + step), beat * 0.45, 7), start + k * beat / 2, 0.1);
        }
    }
    if (t.drums) {
        Buffer d = Drums(beat, beats, t.seed + 100);
        for (size_t i = 0; i < loop.size(); ++i) loop[i] += d[i] * 0.5;
    }
    return loop;
}

// Every track names its own seed, so adding or reordering tracks leaves the other files unchanged.
std::vector<Track> Tracks()
{
    return {
        {"main_menu", 60, 120, {0, 9, 5, 7}, Wave::Triangle, true, 1},
        {"city", 62, 112, {0, 5, 9, 7}, Wave::Sine, true, 2},
        {"tutorial", 65, 100, {0, 7, 9, 5}, Wave::Sine, false, 3},
        {"garage_idle", 57, 96, {0, 3, 5, 3}, Wave::Triangle, false, 4},
        {"garage_bidding", 64, 138, {0, 0, 5, 7}, Wave::Square, true, 5},
        {"dumpster", 55, 108, {0, 10, 8, 10}, Wave::Saw, true, 6},
        {"league", 67, 126, {0, 5, 7, 5}, Wave::Square, true, 7},
        {"pawnshop_sell", 63, 104, {0, 8, 5, 7}, Wave::Triangle, true, 8},
        {"pawnshop_pawn", 58, 100, {0, 5, 3, 7}, Wave::Sine, true, 9},
        {"garage_winning", 60, 132, {0, 5, 7, 12}, Wave::Square, true, 10},
    };
}

} // namespace

int main(int argc, char** argv)
{
    bool check = false;
    // The build supplies this default folder. If several folders are given, the last one wins.
    std::filesystem::path data = STORAGE_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--check")
            check = true;
        else
            data = argv[i];
    }
    // A check must leave the disk untouched, so folders are made only when writing.
    if (!check) {
        std::filesystem::create_directories(data / "sounds");
        std::filesystem::create_directories(data / "music");
    }
    // Each Emit result adds to one of these counters. A failure does not stop the loops, so one
    // run reports every bad file, and any failure makes the exit code 1.
    int failures = 0, done = 0;
    for (const Effect& e : Effects())
        (Emit(data / "sounds" / (e.name + ".wav"), EncodeWav(e.make(), 0.8), check) ? done : failures)++;
    for (const Track& t : Tracks())
        (Emit(data / "music" / (std::string(t.name) + ".wav"), EncodeWav(MakeTrack(t), 0.7), check) ? done : failures)++;
    std::printf("sfxgen: %d files %s %s\n", done, check ? "match in" : "written to", data.string().c_str());
    return failures ? 1 : 0;
}
