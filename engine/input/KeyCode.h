#pragma once

namespace engine {

// The keys the game reads. The desktop feed maps its scan codes onto these.
enum class KeyCode {
    None,
    LeftControl,
    LeftShift,
    RightControl,
    RightShift,
    Escape,
    Return,
    Backspace,
    Space,
    W,
    A,
    S,
    D,
};

}  // namespace engine
