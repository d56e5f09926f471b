#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ContentBoot.h"
#include "engine/audio/AudioClip.h"
#include "game/data/Catalogue.h"
#include "support/Harness.h"

namespace {

// Every sound the train sets of the catalogue name is registered with samples, and every loop
// joins its end to its start, and every attack runs into its loop, no more steeply than the loop
// moves anywhere else (else it clicks each time round, or where the held sound settles).
TEST(Sounds, CatalogueClipsHaveSamplesAndLoopsAreSeamless) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    auto& clips = h.rt().assets().clips;
    for (const std::string set : {"engine_electric", "engine_diesel", "engine_steam", "whistle", "horn_high", "horn_low"})
        for (const std::string part : {"_start", "_loop", "_end"}) {
            const std::string name = set + part;
            engine::AudioClip* c = clips.Find(name);
            ASSERT_TRUE(c && c->sampleData()) << name;
            ASSERT_GT(c->samples(), 1000) << name;
            if (part == "_loop") {
                const float* s = c->sampleData();
                float steepest = 0;
                for (int i = 1; i < c->samples(); ++i) steepest = std::fmax(steepest, std::fabs(s[i] - s[i - 1]));
                EXPECT_LE(std::fabs(s[c->samples() - 1] - s[0]), steepest * 1.5f) << name;
                const engine::AudioClip* attack = clips.Find(set + "_start");
                EXPECT_LE(std::fabs(attack->sampleData()[attack->samples() - 1] - s[0]), steepest * 1.5f) << set;
            }
        }
    for (const char* name : {"brake_loop", "clicking_loop", "wheels_inside_loop", "coupler_hitch", "coupler_crash",
                             "wheels_band1", "radio_wave3", "platform_speech4", "wheel_knock", "car_crash",
                             "red_signal_warning"})
        EXPECT_TRUE(clips.Find(name) && clips.Find(name)->sampleData()) << name;
}

}  // namespace
