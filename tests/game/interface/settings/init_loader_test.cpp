/*
 * Runs the settings loader on simulated devices and looks at what it leaves in the store, the
 * audio listener and the application. A first launch picks a quality preset from memory and
 * processor count and marks itself done; later launches leave those quality keys alone. Volume and
 * frame cap are applied from the store on both kinds of launch. Each scenario prepares store and
 * device first, then starts the loader for one frame.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "game/interface/settings/SettingsInitLoader.h"
#include "support/Harness.h"

using namespace engine;

namespace {

void StartLoader(test::Harness& h, int memoryMb, int processors) {
    // The device figures have to be in place before the frame in which the loader runs, since it
    // chooses the preset from them.
    engine::Device::Overrides() = engine::DeviceOverrides{memoryMb, processors};
    GameObject::Create("Init")->AddComponent<UISettingsWindow::SettingsInitLoader>();
    h.Step();
}

TEST(SettingsInitLoader, FirstLaunchPresetFollowsMemoryAndProcessors) {
    // The rows sit on both sides of each threshold: 3799 to 3800 MB goes from low to medium, 5799
    // to 5800 MB from medium to high. With 7 processors even 8192 MB gets the low preset.
    const struct {
        int memoryMb, processors;
        int shadows, msaa, clipping;
    } cases[] = {
        {4096, 8, 1, 0, 1}, {4096, 6, 0, 0, 0}, {8192, 8, 2, 1, 2}, {8192, 7, 0, 0, 0}, {3800, 8, 1, 0, 1},
        {3799, 8, 0, 0, 0}, {5799, 8, 1, 0, 1}, {5800, 8, 2, 1, 2}, {5800, 16, 2, 1, 2},
    };
    for (const auto& c : cases) {
        // A new harness per row gives an empty store; a leftover "FirstLaunchDone" would suppress
        // the preset.
        test::Harness h;
        StartLoader(h, c.memoryMb, c.processors);
        auto& s = h.store();
        EXPECT_EQ(s.GetInt("shadowsMode", -1), c.shadows) << c.memoryMb << " MB, " << c.processors;
        EXPECT_EQ(s.GetInt("msaaMode", -1), c.msaa) << c.memoryMb << " MB, " << c.processors;
        EXPECT_EQ(s.GetInt("clipping", -1), c.clipping) << c.memoryMb << " MB, " << c.processors;
        EXPECT_EQ(s.GetInt("FirstLaunchDone", -1), 1);
        EXPECT_FALSE(s.HasKey("fpsLimit"));  // the preset leaves the frame cap at its absent 45
        EXPECT_EQ(Application::targetFrameRate(), 45);
    }
}

TEST(SettingsInitLoader, PresetIsWrittenOutAtOnceAndASecondStartChangesNothing) {
    test::Harness h;
    StartLoader(h, 8192, 8);
    h.Restart();  // no orderly quit: only what the loader saved survives
    EXPECT_EQ(h.store().GetInt("FirstLaunchDone"), 1);
    EXPECT_EQ(h.store().GetInt("shadowsMode"), 2);

    // No preset in the table above writes 3 for shadows, and a deleted key would reappear if the
    // preset were written again.
    h.store().SetInt("shadowsMode", 3);
    h.store().SetInt("clipping", 0);
    h.store().DeleteKey("msaaMode");
    StartLoader(h, 2048, 2);  // even a device that would get the low preset
    EXPECT_EQ(h.store().GetInt("shadowsMode"), 3);
    EXPECT_EQ(h.store().GetInt("clipping"), 0);
    EXPECT_FALSE(h.store().HasKey("msaaMode"));
}

TEST(SettingsInitLoader, SoundAndFrameCapAreSetAtEveryStart) {
    // "audioEnabled" works against its name: 0 or absent gives full volume, and 1, 2 and -4 give
    // silence. A "fpsLimit" of 4 is off the list, so the cap of 77 set beforehand remains.
    const struct {
        std::optional<int> audioEnabled, fpsLimit;
        float volume;
        int frameRate;
    } cases[] = {
        {std::nullopt, std::nullopt, 1, 45}, {0, 0, 1, 30}, {1, 2, 0, 60}, {-4, 3, 0, 90}, {2, 4, 0, 77},
    };
    for (const auto& c : cases) {
        test::Harness h;
        h.store().SetInt("FirstLaunchDone", 1);
        if (c.audioEnabled) h.store().SetInt("audioEnabled", *c.audioEnabled);
        if (c.fpsLimit) h.store().SetInt("fpsLimit", *c.fpsLimit);
        // Neither 77 nor 0.5 is a value the loader would set, so an untouched setting can be told
        // from an applied one.
        Application::SetTargetFrameRate(77);
        AudioListener::SetVolume(0.5f);
        StartLoader(h, 8192, 8);
        EXPECT_EQ(AudioListener::volume(), c.volume) << c.audioEnabled.value_or(-99);
        EXPECT_EQ(Application::targetFrameRate(), c.frameRate) << c.fpsLimit.value_or(-99);
        EXPECT_FALSE(h.store().HasKey("shadowsMode"));  // not a first launch
    }
}

}  // namespace
