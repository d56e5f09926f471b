#pragma once
#include <cstdint>

// The door vocabulary, declared apart so the door state and the carriage manager can each
// include it; code names them through CentralCarriageManager.
namespace CarriageDoors {
// Stored and sent as 32-bit integers; a value from outside may lie beyond the three.
enum class DoorMode : int32_t { Closed = 0, OpenWithoutStairs = 1, OpenWithStairs = 2 };
enum class DoorType : int32_t { BackLeft = 0, BackRight = 1, FrontLeft = 2, FrontRight = 3 };
}  // namespace CarriageDoors
