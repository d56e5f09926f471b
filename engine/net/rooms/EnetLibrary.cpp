/*
 * Initialises ENet on the first EnsureEnet call, giving it malloc and free as its allocator; later
 * calls do nothing.
 */
#include "engine/net/rooms/EnetLibrary.h"

#include <cstdlib>

#include <enet/enet.h>

namespace engine {

namespace {
void* Allocate(size_t size) { return std::malloc(size); }
void Release(void* p) { std::free(p); }
// Replaces ENet's default handler, which aborts the process when an allocation fails.
void NoMemory() {}

struct EnetLibrary {
    EnetLibrary() {
        ENetCallbacks callbacks{};
        callbacks.malloc = Allocate;
        callbacks.free = Release;
        callbacks.no_memory = NoMemory;
        enet_initialize_with_callbacks(ENET_VERSION, &callbacks);
    }
};
}  // namespace

void EnsureEnet() { static EnetLibrary library; }

}  // namespace engine
