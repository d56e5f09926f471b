#pragma once

namespace engine {

// The audio clock of the current runtime, in seconds. Sounds scheduled against it start exactly
// when it reaches their time, independent of frame callbacks.
struct AudioSettings {
    static double dspTime();
};

}  // namespace engine
