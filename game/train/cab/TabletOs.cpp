/*
 * Plays one list of clips per mode on the tablet's screen. A button handler first changes the
 * index or the mode, and LoadContent and UpdateText then read that state through CurrentList and
 * CurrentIndex, so the change must come before them.
 */
#include "game/train/cab/TabletOs.h"

#include "game/data/Localization/Localization.h"

void TabletOs::Start() {
    if (auto* b = bSwitch.get()) b->onClick.AddListener([this] { SwitchContent(); }, this);
    if (auto* b = bMode.get()) b->onClick.AddListener([this] { SwitchMode(); }, this);
    LoadContent();
    UpdateText();
}

void TabletOs::SwitchContent() {
    AppendCurrientIndex();
    LoadContent();
    UpdateText();
}

void TabletOs::AppendCurrientIndex() {
    // A reference, so the step is written back to the index of the current mode alone.
    int32_t& index = _currentMode == Mode::Documents ? _documentIndex : _videoIndex;
    const auto count = static_cast<int32_t>(CurrentList().size());
    // At or past the end, so an empty list keeps the index at 0 instead of counting up.
    index = index + 1 >= count ? 0 : index + 1;
}

void TabletOs::SwitchMode() {
    _currentMode = _currentMode == Mode::Video ? Mode::Documents : Mode::Video;
    LoadContent();
    UpdateText();
}

// An early return leaves the player as it was, so a clip already playing is not stopped.
void TabletOs::LoadContent() {
    const auto& list = CurrentList();
    const int32_t index = CurrentIndex();
    // An empty list (or one shortened below the index) has nothing to play.
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return;
    engine::VideoPlayer* player = display.get();
    if (!player) return;
    player->SetClip(list[static_cast<size_t>(index)]);
    player->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
    player->EnableAudioTrack(0, true);
    player->SetTargetAudioSource(0, outAudio.get());
    player->Play();
}

void TabletOs::UpdateText() {
    const int32_t index = CurrentIndex();
    if (index < 0 || index >= static_cast<int32_t>(CurrentList().size())) return;
    engine::TextLabel* label = currientOptionText.get();
    if (!label) return;
    const char* prefix = _currentMode == Mode::Documents ? "Document " : "Channel ";
    // Index 0 is shown as 1, and the prefix with its trailing space is the lookup key.
    label->SetText(Localization::Localization::GetLocalizedText(prefix) + std::to_string(index + 1));
}
