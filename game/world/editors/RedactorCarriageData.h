#pragma once
#include <cstdint>

// One vehicle of an editor-built train, in the order the train editor placed it.
class RedactorCarriageData {
public:
    RedactorCarriageData(bool isLoc, int32_t vagID, float zPos);

    bool CheckIsLoc() const { return _isLoc; }
    int32_t GetID() const { return _vagID; }
    float GetZPos() const { return _zPos; }
    void ChangeZPos(float newZPos);

    bool operator==(const RedactorCarriageData&) const = default;

private:
    bool _isLoc;
    int32_t _vagID;
    float _zPos;
};
