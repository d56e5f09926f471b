#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

// A station's name board: shows the city being reached.
class StationNameTable : public engine::Component {
public:
    engine::Ref<engine::TextMesh> targetText;
    void Start() override;
};
