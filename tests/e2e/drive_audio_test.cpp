// The free drive's sound as the player hears it: the mixer's own output, taken frame by frame
// during a scripted drive, with the same mixer the sound device is fed from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scenario/ScenarioPlayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"

namespace {

constexpr int kRate = 44100;

// Records what the mixer makes of each frame: exactly one frame of samples from the audio clock,
// so consecutive blocks join into one continuous recording.
class Recorder {
public:
    explicit Recorder(engine::Runtime& rt, float frameDt) : _rt(rt), _frame(static_cast<int>(std::lround(frameDt * kRate))) {
        _hook = rt.AddFrameHook(engine::FramePhase::EndOfFrame, [this] {
            auto& audio = engine::AudioSystem::Current();
            const size_t at = samples.size();
            samples.resize(at + static_cast<size_t>(_frame));
            _mixer.Mix(audio, audio.dspTime(), audio.dspTime(), samples.data() + at, _frame, kRate);
        });
    }
    ~Recorder() { _rt.RemoveFrameHook(_hook); }

    std::vector<float> samples;

private:
    engine::Runtime& _rt;
    int _frame;
    int _hook;
    engine::AudioMixer _mixer;
};

double Dbfs(double rms) { return 20.0 * std::log10(std::max(rms, 1e-9)); }

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sq = 0;
    for (size_t i = from; i < to; ++i) sq += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sq / static_cast<double>(std::max<size_t>(to - from, 1)));
}

// Amplitude of one frequency over a stretch (Goertzel), as a sine of that amplitude would give.
double Band(const std::vector<float>& s, size_t from, size_t to, double hz) {
    const double w = 2 * M_PI * hz / kRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

TEST(DriveAudio, TheDriveSitsInItsLevelNeverClipsAndTheHornSoundsOnlyWhileHeld) {
    test::Harness h;
    test::FreeDriveSession session(h);
    ASSERT_TRUE(session.Load()) << h.LogText();
    Recorder rec(h.rt(), h.frameDt());
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [](const std::string&) {});
    auto play = [&](const char* script) {
        std::string error;
        EXPECT_TRUE(player.Parse(script, &error)) << error;
        return player.Run();
    };
    ASSERT_TRUE(play("press Train 0\npress Start\nhold Throttle\nwait 10s"));
    const size_t driveEnd = rec.samples.size();
    ASSERT_TRUE(play("hold Horn\nwait 3s"));
    const size_t hornEnd = rec.samples.size();
    ASSERT_TRUE(play("release Horn\nwait 3s"));
    const size_t end = rec.samples.size();

    size_t clipped = 0;
    for (float v : rec.samples) clipped += std::fabs(v) >= 1.0f;
    EXPECT_EQ(clipped, 0u);
    const double drive = Dbfs(Rms(rec.samples, kRate, driveEnd));
    const double horn = Dbfs(Rms(rec.samples, hornEnd - 2 * kRate, hornEnd));
    std::printf("drive %.1f dBFS, horn %.1f dBFS\n", drive, horn);
    EXPECT_GE(drive, -24.0);
    EXPECT_LE(drive, -12.0);
    EXPECT_GT(horn, drive) << "the horn stands above the drive";
    EXPECT_LE(horn, -6.0);

    // The first train's horn is a chord on 440 and 554 Hz: both notes sound while it is held,
    // and once its release has died away nothing is left on them.
    for (double note : {440.0, 554.0}) {
        const double held = Band(rec.samples, hornEnd - 2 * kRate, hornEnd, note);
        const double after = Band(rec.samples, end - 2 * kRate, end, note);
        EXPECT_GT(held, 0.02) << note;
        EXPECT_LT(after, held / 10) << note;
    }
}

}  // namespace
