#pragma once

namespace engine {

// Initialises ENet once for the process, with an allocator that reports a failed allocation as
// a null result instead of ENet's default abort: a server short of memory drops a packet or a
// peer and goes on.
void EnsureEnet();

}  // namespace engine
