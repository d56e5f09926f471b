#pragma once
#include "engine/core/Component.h"

namespace Cloud {

// The account-name label: shows the stored account name once, when it starts.
class TextLoader : public engine::Component {
public:
    void Start() override;
};

}  // namespace Cloud
