#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// An interface text label. Rich text tags are honoured only where supportRichText is set.
class TextLabel : public Component {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    bool supportRichText = false;

private:
    std::string _text;
};

}  // namespace engine
