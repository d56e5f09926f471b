/*
 * Stores a vehicle's values exactly as given; the id and position are not checked here.
 */
#include "game/world/editors/RedactorCarriageData.h"

RedactorCarriageData::RedactorCarriageData(bool isLoc, int32_t vagID, float zPos)
    : _isLoc(isLoc), _vagID(vagID), _zPos(zPos) {}

void RedactorCarriageData::ChangeZPos(float newZPos) { _zPos = newZPos; }
