/*
 * Builds a cab with a radio and a tablet and works them through taps on their buttons, then reads
 * labels, clips and playback. Build takes the number of radio clips and the tablet's two lists,
 * loads a scene from them and steps once, so a test starts with both devices running. Empty lists
 * are passed to show that a device without clips leaves its label alone. The language test makes
 * its own smaller scene, because the language has to be stored before the tablet starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/train/cab/RadioBehaviour.h"
#include "game/train/cab/TabletOs.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;

namespace {

// The text given here stands for what the scene was saved with, so a test can tell whether a
// device has rewritten its label.
TextLabel* MakeLabel(const char* name, Transform* parent, Vector2 at, const char* sceneText) {
    TextLabel* l = UiDriver::MakeRect(name, parent, at, {200, 40})->gameObject()->AddComponent<TextLabel>();
    l->SetText(sceneText);
    return l;
}

// The cab's radio and tablet on one cab canvas, pressed as a player presses them.
struct CabEquipmentTest : ::testing::Test {
    test::Harness h;
    UiDriver ui{h};
    // Owns the radio's clips; the radio itself is handed plain pointers to them.
    std::vector<std::unique_ptr<AudioClip>> clips;
    RadioBehaviour* radio = nullptr;
    Button* radioButton = nullptr;
    AudioSource* radioSource = nullptr;
    TextLabel* radioText = nullptr;
    TabletOs* tablet = nullptr;
    TextLabel* tabletText = nullptr;
    VideoPlayer* screen = nullptr;
    AudioSource* speaker = nullptr;

    // The clips are created before the scene loads, because the scene function reads them to fill
    // the radio's list.
    void Build(int radioClips, std::vector<std::string> channels, std::vector<std::string> documents) {
        for (int i = 0; i < radioClips; ++i)
            clips.push_back(std::make_unique<AudioClip>("wave" + std::to_string(i), 30.0f));
        // The two lists are captured by value, so the function does not depend on Build's
        // parameters after Build returns.
        h.LoadScene("drive", [&, channels, documents] {
            Canvas* canvas = UiDriver::MakeCanvas("Cab");
            GameObject* cab = GameObject::Create("cab");

            radioSource = GameObject::Create("radioSpeaker", cab->transform())->AddComponent<AudioSource>();
            radioText = MakeLabel("radioText", canvas->transform(), {-300, 200}, "1");
            radioButton = UiDriver::MakeButton("radioButton", canvas->transform(), {-300, 100});
            radio = cab->AddComponent<RadioBehaviour>();
            radio->audioSource = radioSource;
            radio->text = radioText;
            for (auto& c : clips) radio->waves.push_back(c.get());
            // The radio's button is wired here by hand, whereas the tablet is given its two
            // buttons as fields and has to listen to them itself.
            radioButton->onClick.AddListener([this] { radio->ChangeWave(); }, radio);

            GameObject* tabletObject = GameObject::Create("tablet", cab->transform());
            screen = tabletObject->AddComponent<VideoPlayer>();
            speaker = tabletObject->AddComponent<AudioSource>();
            tabletText = MakeLabel("tabletText", canvas->transform(), {200, 200}, "tablet");
            tablet = tabletObject->AddComponent<TabletOs>();
            tablet->bSwitch = UiDriver::MakeButton("next", canvas->transform(), {100, 100});
            tablet->bMode = UiDriver::MakeButton("mode", canvas->transform(), {300, 100});
            tablet->currientOptionText = tabletText;
            tablet->display = screen;
            tablet->videoChannels = channels;
            tablet->documents = documents;
            tablet->outAudio = speaker;
        });
        // Lets the tablet start: tests expect its first channel right after Build, without a tap.
        h.Step();
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on after it.
    void Next() { ASSERT_TRUE(ui.Tap(tablet->bSwitch->gameObject())); }
    void Mode() { ASSERT_TRUE(ui.Tap(tablet->bMode->gameObject())); }
};

TEST_F(CabEquipmentTest, RadioStepsThroughItsChannelsAndWraps) {
    Build(3, {}, {});
    // The radio starts no channel of its own.
    EXPECT_FALSE(radioSource->isPlaying());
    EXPECT_EQ(radioText->text(), "1");

    // The label counts from 1 and the clips from 0, so a shown 3 means clips[2]. The first press
    // goes to channel 2, since the label already stands at 1, and the press after 3 wraps round to
    // 1.
    for (int shown : {2, 3, 1, 2}) {
        ASSERT_TRUE(ui.Tap(radioButton->gameObject()));
        EXPECT_EQ(radioText->text(), std::to_string(shown));
        EXPECT_EQ(radioSource->clip(), clips[static_cast<size_t>(shown - 1)].get());
        EXPECT_TRUE(radioSource->isPlaying());
    }
}

TEST_F(CabEquipmentTest, RadioWithoutChannelsIgnoresItsButton) {
    // With no clips there is nothing to step to, so the press must leave both the label and the
    // source as they were.
    Build(0, {}, {});
    ASSERT_TRUE(ui.Tap(radioButton->gameObject()));
    EXPECT_EQ(radioText->text(), "1");
    EXPECT_EQ(radioSource->clip(), nullptr);
    EXPECT_EQ(h.ErrorCount(), 0u);
}

TEST_F(CabEquipmentTest, TabletKeepsOnePositionPerModeAndRoutesItsSound) {
    Build(0, {"news", "music"}, {"rules", "map", "timetable"});

    struct Shown {
        const char* label;
        const char* clip;
    };
    // Run after each change of clip, so that the sound is shown to stay routed to the speaker
    // through track 0 and not just at the start.
    auto expect = [&](Shown s) {
        EXPECT_EQ(tabletText->text(), s.label);
        EXPECT_EQ(screen->clip(), s.clip);
        EXPECT_TRUE(screen->isPlaying());
        EXPECT_EQ(screen->audioOutputMode, VideoAudioOutputMode::AudioSource);
        EXPECT_TRUE(screen->IsAudioTrackEnabled(0));
        EXPECT_EQ(screen->GetTargetAudioSource(0), speaker);
    };
    expect({"Channel 1", "news"});
    Next();
    expect({"Channel 2", "music"});
    Mode();
    // The documents begin at their own first entry, although the channels were left at the second.
    expect({"Document 1", "rules"});
    Next();
    Next();
    expect({"Document 3", "timetable"});
    // Third of three documents, so this press wraps to the first.
    Next();
    expect({"Document 1", "rules"});
    Mode();
    // The channels resume at 2, where they were left, however far the documents have moved since.
    // With two channels the next press wraps to 1.
    expect({"Channel 2", "music"});
    Next();
    expect({"Channel 1", "news"});
}

TEST_F(CabEquipmentTest, TabletModeWithoutClipsPlaysNothingAndKeepsItsLabel) {
    Build(0, {}, {"rules", "map"});
    EXPECT_EQ(tabletText->text(), "tablet");
    EXPECT_FALSE(screen->isPlaying());
    // Stepping through an empty list changes nothing, so the scene's text stays.
    Next();
    EXPECT_EQ(tabletText->text(), "tablet");

    Mode();
    EXPECT_EQ(tabletText->text(), "Document 1");
    Next();
    Mode();
    // Back on the empty channel list: the document keeps playing and showing.
    EXPECT_EQ(tabletText->text(), "Document 2");
    EXPECT_EQ(screen->clip(), "map");
    // Returning to the documents finds the second one again: the detour through the empty list has
    // not reset their position.
    Mode();
    EXPECT_EQ(tabletText->text(), "Document 2");
    EXPECT_EQ(h.ErrorCount(), 0u);
}

TEST(TabletLanguage, OnlyThePrefixIsTranslated) {
    struct Case {
        int lang;
        const char* channel;
        const char* document;
    };
    // Languages 1 and 2 expect the same words; the number after the prefix is the same in all
    // three.
    for (Case c : {Case{0, "Channel 1", "Document 1"}, Case{1, "Канал 1", "Документ 1"},
                   Case{2, "Канал 1", "Документ 1"}}) {
        // A new harness for each language keeps the stored setting and the scene of one case out
        // of the next.
        test::Harness h;
        // Stored before the scene loads, so that the tablet finds it when it starts.
        h.store().SetInt("lang", c.lang);
        TabletOs* tablet = nullptr;
        TextLabel* label = nullptr;
        h.LoadScene("drive", [&] {
            GameObject* go = GameObject::Create("tablet");
            go->AddComponent<VideoPlayer>();
            tablet = go->AddComponent<TabletOs>();
            tablet->display = go->GetComponent<VideoPlayer>();
            label = GameObject::Create("label")->AddComponent<TextLabel>();
            tablet->currientOptionText = label;
            tablet->videoChannels = {"news"};
            tablet->documents = {"rules"};
        });
        h.Step();
        EXPECT_EQ(label->text(), c.channel) << "language " << c.lang;
        // This scene has no buttons, so the mode is switched by a direct call. The label must
        // change within that call, as no step follows.
        tablet->SwitchMode();
        EXPECT_EQ(label->text(), c.document) << "language " << c.lang;
    }
}

}  // namespace
