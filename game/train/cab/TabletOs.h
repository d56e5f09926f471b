#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// The cab tablet: plays video channels or documents, its sound routed to a source of the cab.
class TabletOs : public engine::Component {
public:
    enum class Mode : int32_t { Video = 0, Documents = 1 };

    engine::Ref<engine::Button> bSwitch;
    engine::Ref<engine::Button> bMode;
    engine::Ref<engine::TextLabel> currientOptionText;
    engine::Ref<engine::VideoPlayer> display;
    // Video clip names, as the player takes them.
    std::vector<std::string> videoChannels;
    std::vector<std::string> documents;
    engine::Ref<engine::AudioSource> outAudio;

    void Start() override;

    // The next clip of the current mode.
    void SwitchContent();
    void AppendCurrientIndex();
    // Between channels and documents; each keeps its own position.
    void SwitchMode();
    void LoadContent();
    void UpdateText();

    Mode currentMode() const { return _currentMode; }

private:
    const std::vector<std::string>& CurrentList() const {
        return _currentMode == Mode::Documents ? documents : videoChannels;
    }
    int32_t CurrentIndex() const { return _currentMode == Mode::Documents ? _documentIndex : _videoIndex; }

    Mode _currentMode = Mode::Video;
    int32_t _videoIndex = 0;
    int32_t _documentIndex = 0;
};
