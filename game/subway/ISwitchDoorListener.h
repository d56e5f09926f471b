#pragma once

namespace SubwayMode {

// A carriage's doors, told the train-wide wanted state of both sides.
class ISwitchDoorListener {
public:
    virtual ~ISwitchDoorListener() = default;
    virtual void OnUpdateDoorsStatus(bool isLeftOpen, bool isRightOpen) = 0;
};

}  // namespace SubwayMode
