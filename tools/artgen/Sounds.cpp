// Synthesised sounds: a 68-second music loop (a four-chord song with pad, bass, drums and a
// lead in its second half, its note tails wrapped round so it loops without a click) and the
// eleven effects. Everything is deterministic: noise comes from a fixed-seed generator.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artgen {

namespace {

constexpr double kTau = 2 * M_PI;

// A xorshift generator: the same seed repeats the same sequence. The seed must not be zero,
// because zero maps to itself and the noise would be constant.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Scales the low 24 bits to the range from -1 up to just below 1.
        return static_cast<float>((s & 0xffffff) / double(0x800000) - 1.0);
    }
};

// Note 69 is 440 Hz and every 12 notes double the frequency, so 60 gives about 261.6 Hz.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A mono buffer with helpers that add into it; looped buffers wrap what runs past the end.
struct Track {
    std::vector<float> s;
    bool loop = false;
    explicit Track(double seconds, bool looped = false)
        : s(static_cast<size_t>(seconds * kSampleRate)), loop(looped) {}
    // In a looped track of 1000 samples, index 1003 adds to sample 3; without looping it is
    // dropped. Instruments can therefore write their whole tail without checking the track's
    // length.
    void add(long i, double v) {
        if (i < 0) {
            return;
        }
        size_t n = s.size();
        if (static_cast<size_t>(i) >= n) {
            if (!loop) {
                return;
            }
            i %= static_cast<long>(n);
        }
        s[static_cast<size_t>(i)] += static_cast<float>(v);
    }
};

// Rises to 1 over attack, falls to sustain over decay, then holds. Past length the value is scaled
// down to zero over release, even if the attack or decay is still running. With the pad's
// settings, t = 0.55 gives 1 - 0.2 * 0.2 / 0.4 = 0.9.
double env(double t, double attack, double decay, double sustain, double release, double length) {
    if (t < 0) {
        return 0;
    }
    double e;
    if (t < attack) {
        e = t / attack;
    } else if (t < attack + decay) {
        e = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        e = sustain;
    }
    if (t > length) {
        e *= std::max(0.0, 1 - (t - length) / release);
    }
    return e;
}

// Instruments add one note each.
void pluck(Track& tr, double start, double len, double hz, double gain) {
    // The note fades by its own exponential, so len only sets how long it is rendered, not how it
    // decays. The 4 ms ramp removes the click at the start, and the octave overtone dies faster,
    // which dulls the tone as it rings.
    long i0 = static_cast<long>(start * kSampleRate);
    long n = static_cast<long>((len + 0.4) * kSampleRate);
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double e = std::exp(-t * 5.5) * std::min(1.0, t / 0.004);
        double v = std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * 2 * hz * t) * std::exp(-t * 9);
        tr.add(i0 + i, v * e * gain);
    }
}

void pad(Track& tr, double start, double len, double hz, double gain) {
    long i0 = static_cast<long>(start * kSampleRate);
    // The extra 0.8 seconds equals the release below, so the envelope has reached zero when the
    // loop ends. Change the two together.
    long n = static_cast<long>((len + 0.8) * kSampleRate);
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double e = env(t, 0.35, 0.4, 0.8, 0.8, len);
        double v = 0;
        // Three copies a fraction of a hertz apart drift in and out of phase, which gives the held
        // chord a slow movement.
        for (double d : {-0.12, 0.0, 0.13}) {
            double ph = std::fmod((hz + d) * t, 1.0);
            v += (ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph); // triangle
        }
        tr.add(i0 + i, v / 3 * e * gain);
    }
}

void bass(Track& tr, double start, double len, double hz, double gain) {
    long i0 = static_cast<long>(start * kSampleRate);
    long n = static_cast<long>((len + 0.1) * kSampleRate);
    double lp = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double e = env(t, 0.005, 0.15, 0.6, 0.08, len);
        double sq = std::fmod(hz * t, 1.0) < 0.5 ? 1.0 : -1.0;
        // A one-pole low-pass rounds the square wave's edges. Its state carries from sample to
        // sample, so it must stay outside the loop.
        lp += (sq - lp) * 0.08;
        tr.add(i0 + i, (lp * 0.7 + 0.5 * std::sin(kTau * hz * t)) * e * gain);
    }
}

// The pitch drops from 155 Hz towards 45 Hz. Phase is summed step by step because multiplying a
// changing frequency by time would give the wrong pitch.
void kick(Track& tr, double start, double gain) {
    long i0 = static_cast<long>(start * kSampleRate);
    double ph = 0;
    for (long i = 0; i < kSampleRate / 3; ++i) {
        double t = double(i) / kSampleRate;
        double hz = 45 + 110 * std::exp(-t * 30);
        ph += hz / kSampleRate;
        tr.add(i0 + i, std::sin(kTau * ph) * std::exp(-t * 9) * gain);
    }
}

// High-passed noise makes the rattle and a faster-fading 190 Hz tone the body. The generator is
// shared by reference, so each hit differs, and adding or removing a hit changes the noise of all
// later ones.
void snare(Track& tr, double start, double gain, Noise& nz) {
    long i0 = static_cast<long>(start * kSampleRate);
    double hp = 0, last = 0;
    for (long i = 0; i < kSampleRate / 4; ++i) {
        double t = double(i) / kSampleRate;
        double x = nz.next();
        hp = 0.7 * (hp + x - last);
        last = x;
        double v =
            hp * std::exp(-t * 18) * 0.8 + std::sin(kTau * 190 * t) * std::exp(-t * 30) * 0.5;
        tr.add(i0 + i, v * gain);
    }
}

void hat(Track& tr, double start, double gain, Noise& nz) {
    long i0 = static_cast<long>(start * kSampleRate);
    double hp = 0, last = 0;
    for (long i = 0; i < kSampleRate / 20; ++i) {
        double t = double(i) / kSampleRate;
        double x = nz.next();
        // The smaller factor than the snare's 0.7 leaves mostly the highest frequencies.
        hp = 0.4 * (hp + x - last);
        last = x;
        tr.add(i0 + i, hp * std::exp(-t * 70) * gain);
    }
}

// Scales both channels by one factor so that the loudest sample of either becomes 0.89 * gain; the
// left and right balance is kept. Gains inside a track therefore set only the mix, not the final
// loudness. The tiny starting peak avoids dividing by zero on silence. Both tracks must have the
// same length, as the loops follow the left one.
Audio stereo(const Track& left, const Track& right, double gain = 1.0) {
    Audio a;
    a.channels = 2;
    a.samples.resize(left.s.size() * 2);
    float peak = 1e-6f;
    for (size_t i = 0; i < left.s.size(); ++i) {
        peak = std::max({peak, std::fabs(left.s[i]), std::fabs(right.s[i])});
    }
    float k = static_cast<float>(gain * 0.89 / peak);
    for (size_t i = 0; i < left.s.size(); ++i) {
        a.samples[2 * i] = left.s[i] * k;
        a.samples[2 * i + 1] = right.s[i] * k;
    }
    return a;
}

Audio monoAudio(const Track& t, double gain = 1.0) {
    return stereo(t, t, gain);
}

// Short fades at both ends so an effect never starts or stops with a click.
void fadeEdges(Track& t, double in, double out) {
    size_t ni = static_cast<size_t>(in * kSampleRate), no = static_cast<size_t>(out * kSampleRate);
    // The ramps reach exactly zero on the first and last sample. The music does not use them,
    // since its end has to run straight on into its start.
    for (size_t i = 0; i < ni && i < t.s.size(); ++i) {
        t.s[i] *= static_cast<float>(double(i) / ni);
    }
    for (size_t i = 0; i < no && i < t.s.size(); ++i) {
        t.s[t.s.size() - 1 - i] *= static_cast<float>(double(i) / no);
    }
}

// --- the music ---------------------------------------------------------------------------

Audio music() {
    const double bpm = 112, beat = 60.0 / bpm, bar = 4 * beat;
    const int bars = 32; // 68.6 seconds
    const double length = bars * bar;
    // All three tracks share one length, so a note tail wraps at the same point in each and the
    // drums can be added index by index.
    Track left(length, true), right(length, true), drums(length, true);
    Noise nz(90);
    // C - G - Am - F, each chord a bar; roots and triads as MIDI notes.
    const int roots[4] = {48, 43, 45, 41};
    const int triads[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    // One note per beat over four bars; -1 is a rest.
    const int melody[16] = {76, 74, 72, 74, 76, 76, 76, -1, 74, 74, 74, -1, 76, 79, 79, -1};
    for (int b = 0; b < bars; ++b) {
        int c = b % 4;
        double t0 = b * bar;
        for (int k = 0; k < 3; ++k) {
            // The chord's middle note goes left and its outer two go right.
            pad(k % 2 ? left : right, t0, bar * 0.95, midiHz(triads[c][k]), 0.09);
        }
        for (int q = 0; q < 8; ++q) {
            double t = t0 + q * beat / 2;
            // The fourth and eighth notes of the bar play a fifth, 7 semitones, above the root.
            // Each note lasts less than the half-beat spacing, which keeps them apart.
            bass(left, t, beat * 0.42, midiHz(roots[c] + (q % 4 == 3 ? 7 : 0)), 0.14);
            bass(right, t, beat * 0.42, midiHz(roots[c] + (q % 4 == 3 ? 7 : 0)), 0.14);
            // The drums build up: the first bar has none, the kick joins in the second, and hats
            // and snare in the third.
            if (b >= 2) {
                hat(drums, t, q % 2 ? 0.09 : 0.05, nz);
            }
        }
        for (int q = 0; q < 4; ++q) {
            double t = t0 + q * beat;
            if (b >= 1) {
                kick(drums, t, q % 2 == 0 ? 0.55 : 0.3);
            }
            if (b >= 2 && q % 2 == 1) {
                snare(drums, t, 0.3, nz);
            }
        }
        // Arpeggio all through, melody in the second half.
        for (int q = 0; q < 8; ++q) {
            // Steps through the triad, with the second half an octave up: the C chord plays 60,
            // 64, 67, 60, 76, 79, 72, 76.
            int note = triads[c][q % 3] + (q >= 4 ? 12 : 0);
            pluck(q % 2 ? left : right, t0 + q * beat / 2, beat / 2, midiHz(note), 0.06);
        }
        if (b >= 16) {
            for (int q = 0; q < 4; ++q) {
                int m = melody[((b - 16) % 4) * 4 + q];
                if (m > 0) {
                    // The melody first plays an octave down for eight bars, then as written for
                    // the last eight.
                    double hz = midiHz(m + (b >= 24 ? 0 : -12));
                    pluck(left, t0 + q * beat, beat * 0.9, hz, 0.1);
                    // The right copy comes 12 ms later and a little softer, which widens the lead.
                    pluck(right, t0 + q * beat + 0.012, beat * 0.9, hz, 0.08);
                }
            }
        }
    }
    // The drums are added before stereo() so that its peak covers the complete mix.
    for (size_t i = 0; i < left.s.size(); ++i) {
        left.s[i] += drums.s[i];
        right.s[i] += drums.s[i];
    }
    return stereo(left, right, 0.8);
}

// --- effects -----------------------------------------------------------------------------

Audio arpeggio(const std::vector<int>& notes, double step, double tail, double gain) {
    // A pluck rings for tail + 0.4 seconds, longer than what remains after the last note starts,
    // so the buffer cuts it and the closing fade hides the cut. Seven notes at 0.09 with a tail of
    // 1.1 make 1.73 seconds.
    Track t(step * notes.size() + tail);
    for (size_t i = 0; i < notes.size(); ++i) {
        pluck(t, i * step, tail, midiHz(notes[i]), gain);
        pluck(t, i * step, tail, midiHz(notes[i] + 12), gain * 0.3);
    }
    fadeEdges(t, 0.002, 0.05);
    return monoAudio(t);
}

Audio levelUp() {
    return arpeggio({72, 76, 79, 84, 88, 91, 96}, 0.09, 1.1, 0.5);
}

Audio missionComplete() {
    // A brass fanfare: short pick-up notes and a held chord.
    Track t(2.4);
    auto brass = [&](double start, double len, double hz, double g) {
        long i0 = static_cast<long>(start * kSampleRate);
        long n = static_cast<long>((len + 0.3) * kSampleRate);
        double lp = 0;
        for (long i = 0; i < n; ++i) {
            double tt = double(i) / kSampleRate;
            double e = env(tt, 0.03, 0.1, 0.75, 0.3, len);
            double vib = 1 + 0.004 * std::sin(kTau * 5.5 * tt) * std::min(1.0, tt * 2);
            double saw = 2 * std::fmod(hz * vib * tt, 1.0) - 1;
            // The filter opens with the envelope, from 0.12 to 0.32, so the tone is brightest when
            // it is loudest.
            lp += (saw - lp) * (0.12 + 0.2 * e);
            t.add(i0 + i, lp * e * g);
        }
    };
    brass(0.0, 0.12, midiHz(67), 0.5);
    brass(0.15, 0.12, midiHz(67), 0.5);
    brass(0.3, 0.12, midiHz(67), 0.5);
    // The chord ends at 0.45 + 1.4 + 0.3 = 2.15 seconds, inside the 2.4-second track.
    for (int n : {60, 64, 67, 72}) {
        brass(0.45, 1.4, midiHz(n), 0.35);
    }
    fadeEdges(t, 0.002, 0.2);
    return monoAudio(t);
}

Audio pop() {
    Track t(0.3);
    double ph = 0;
    for (size_t i = 0; i < t.s.size(); ++i) {
        double tt = double(i) / kSampleRate;
        // The pitch climbs from 380 Hz towards 1280 Hz while the sound dies away.
        double hz = 380 + 900 * (1 - std::exp(-tt * 25));
        ph += hz / kSampleRate;
        t.s[i] = static_cast<float>(std::sin(kTau * ph) * std::exp(-tt * 14) *
                                    std::min(1.0, tt / 0.003));
    }
    fadeEdges(t, 0.001, 0.02);
    return monoAudio(t, 0.8);
}

void bell(Track& t, double start, double hz, double gain, double decay) {
    long i0 = static_cast<long>(start * kSampleRate);
    long n = static_cast<long>(5.0 / decay * kSampleRate);
    // Pairs of frequency ratio and strength. The ratios 2.76 and 5.4 are not whole numbers, which
    // gives the metallic ring, and the ratio also multiplies the decay, so higher partials fade
    // sooner.
    const double partials[][2] = {{1, 1}, {2.76, 0.4}, {5.4, 0.2}, {0.5, 0.3}};
    for (long i = 0; i < n; ++i) {
        double tt = double(i) / kSampleRate;
        double v = 0;
        for (auto& p : partials) {
            v += p[1] * std::sin(kTau * hz * p[0] * tt) * std::exp(-tt * decay * p[0] * 0.7);
        }
        t.add(i0 + i, v * gain * std::min(1.0, tt / 0.002));
    }
}

Audio chime() {
    // The airport announcement chime: two bell tones, high then low.
    Track t(2.2);
    bell(t, 0.0, midiHz(76), 0.5, 2.2);
    bell(t, 0.45, midiHz(72), 0.5, 2.0);
    // Both tones would ring past the end of the track, so the fade is what closes the sound
    // smoothly.
    fadeEdges(t, 0.001, 0.3);
    return monoAudio(t, 0.8);
}

Audio taskComplete() {
    Track t(0.9);
    bell(t, 0.0, midiHz(79), 0.5, 5);
    bell(t, 0.12, midiHz(84), 0.5, 4);
    fadeEdges(t, 0.001, 0.15);
    return monoAudio(t, 0.8);
}

Audio coin() {
    Track t(0.4);
    for (size_t i = 0; i < t.s.size(); ++i) {
        double tt = double(i) / kSampleRate;
        // Jumps up five semitones after 70 ms; the first note holds its level and the second
        // decays.
        double hz = tt < 0.07 ? midiHz(83) : midiHz(88);
        double sq = std::fmod(hz * tt, 1.0) < 0.5 ? 1.0 : -1.0;
        double e = tt < 0.07 ? 1.0 : std::exp(-(tt - 0.07) * 9);
        t.s[i] = static_cast<float>(sq * e * 0.35);
    }
    fadeEdges(t, 0.001, 0.03);
    return monoAudio(t, 0.7);
}

// Engines: filtered noise (roar) plus a tone (turbine whine or propeller buzz) whose pitch and
// loudness follow the manoeuvre: rising for take-off, falling for landing.
Audio engine(bool jet, bool takeoff, double seconds, uint32_t seed) {
    Track l(seconds), r(seconds);
    Noise nz(seed);
    double lpL = 0, lpR = 0, lp2L = 0, lp2R = 0, ph = 0, ph2 = 0;
    size_t n = l.s.size();
    for (size_t i = 0; i < n; ++i) {
        double tt = double(i) / kSampleRate, u = tt / seconds;
        // For take-off, power climbs from 0.25 to 1 at u = 0.625 and eases to 0.4 over the last 15
        // percent. For landing it falls from 1 to a floor of 0.15.
        double power =
            takeoff ? std::min(1.0, 0.25 + 1.2 * u) * (u > 0.85 ? (1 - u) / 0.15 * 0.6 + 0.4 : 1)
                    : std::max(0.15, 1.0 - 0.9 * u);
        // Loudness is separate from power: a take-off is at full level after a third of its time
        // and fades to 0.1 from u = 0.8, while a landing fades to 0.05 from u = 0.6.
        double loud = takeoff ? std::min(1.0, u * 3) * (1 - std::max(0.0, (u - 0.8) / 0.2) * 0.9)
                              : std::min(1.0, u * 6) * (1 - std::max(0.0, (u - 0.6) / 0.4) * 0.95);
        // Power also opens the filter, so the roar brightens as the pitch rises.
        double cut = 0.02 + 0.08 * power;
        // Each channel draws its own noise, which makes the roar wide, while the tone is shared
        // and stays in the centre. The order of the draws is part of the repeatable result.
        lpL += (nz.next() - lpL) * cut;
        lpR += (nz.next() - lpR) * cut;
        lp2L += (lpL - lp2L) * cut;
        lp2R += (lpR - lp2R) * cut;
        double tone;
        if (jet) {
            // A jet taking off sweeps from 1450 Hz up to 3100 Hz, with a second tone a fifth
            // above.
            double hz = 900 + 2200 * power;
            ph += hz / kSampleRate;
            ph2 += hz * 1.5 / kSampleRate;
            tone = 0.05 * std::sin(kTau * ph) + 0.025 * std::sin(kTau * ph2);
        } else {
            double hz = 55 + 75 * power; // blade-pass buzz
            ph += hz / kSampleRate;
            double saw = 2 * std::fmod(ph, 1.0) - 1;
            // The buzz swells and dips seven times a second between 0.4 and 1 of its strength.
            tone = 0.22 * saw * (0.7 + 0.3 * std::sin(kTau * 7 * tt));
        }
        double roar = (jet ? 3.2 : 1.6) * (lp2L * 0.6 + lpL * 0.4);
        double roarR = (jet ? 3.2 : 1.6) * (lp2R * 0.6 + lpR * 0.4);
        l.s[i] = static_cast<float>((roar + tone) * loud);
        r.s[i] = static_cast<float>((roarR + tone) * loud);
    }
    if (!takeoff) {
        // The tyres touching down.
        long t0 = static_cast<long>(seconds * 0.3 * kSampleRate);
        // A half-second chirp with a wobbling pitch, starting 30 percent into the landing: at 2.7
        // seconds for the 9-second jet.
        for (long i = 0; i < kSampleRate / 2; ++i) {
            double tt = double(i) / kSampleRate;
            double v = std::sin(kTau * (1400 + 200 * std::sin(kTau * 30 * tt)) * tt) *
                       std::exp(-tt * 6) * 0.12;
            l.add(t0 + i, v);
            r.add(t0 + i, v);
        }
    }
    fadeEdges(l, 0.05, 0.3);
    fadeEdges(r, 0.05, 0.3);
    return stereo(l, r, 0.85);
}

Audio crash() {
    Track l(3.0), r(3.0);
    Noise nz(31);
    double lpL = 0, lpR = 0, ph = 0;
    for (size_t i = 0; i < l.s.size(); ++i) {
        double tt = double(i) / kSampleRate;
        // The filter starts wide open and closes quickly, turning a bright burst into a low
        // rumble.
        double cut = 0.02 + 0.3 * std::exp(-tt * 4);
        lpL += (nz.next() - lpL) * cut;
        lpR += (nz.next() - lpR) * cut;
        double hz = 30 + 60 * std::exp(-tt * 6);
        ph += hz / kSampleRate;
        double boom = std::sin(kTau * ph) * std::exp(-tt * 2.2) * 0.9;
        double e = std::exp(-tt * 1.6) * std::min(1.0, tt / 0.004);
        // About one sample in 400 passes the threshold, and a second draw then sets the strength
        // and sign of that spike. The right channel gets 0.6 of it, so the crackle sits left of
        // centre.
        double crackle = (nz.next() > 0.995f ? nz.next() * std::exp(-tt * 1.2) : 0.0);
        l.s[i] = static_cast<float>(boom + lpL * 2.4 * e + crackle);
        r.s[i] = static_cast<float>(boom + lpR * 2.4 * e + crackle * 0.6);
    }
    fadeEdges(l, 0.001, 0.4);
    fadeEdges(r, 0.001, 0.4);
    return stereo(l, r, 0.95);
}

} // namespace

std::vector<SoundJob> soundJobs() {
    // The files hold RIFF WAVE data under the names the game plays, ".mp3" ones included.
    const std::string d = "res_core/sounds/";
    // Each entry pairs a path with a function, so making the list synthesises nothing. The
    // functions share no state and each noisy one seeds its own generator, so the order in which
    // they run does not change the sounds.
    return {
        {d + "music.mp3", music},
        {d + "level_up.mp3", levelUp},
        {d + "mission_complete.mp3", missionComplete},
        {d + "appear2.wav", pop},
        {d + "appear.mp3", chime},
        {d + "land_jet.mp3", [] { return engine(true, false, 9.0, 11); }},
        {d + "land_propeller.mp3", [] { return engine(false, false, 8.0, 12); }},
        {d + "takeoff_jet.mp3", [] { return engine(true, true, 9.0, 13); }},
        {d + "takeoff_propeller.mp3", [] { return engine(false, true, 8.0, 14); }},
        {d + "crash.mp3", crash},
        {d + "task_complete.mp3", taskComplete},
        {d + "pickup3.wav", coin},
    };
}

} // namespace artgen
