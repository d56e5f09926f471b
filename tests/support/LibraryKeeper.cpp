#include "support/LibraryKeeper.h"

// Replaces the C library's for the whole process: a library asked to close stays mapped.
extern "C" int dlclose(void*) { return 0; }

namespace test {

bool KeepSharedLibrariesLoaded() { return true; }

}  // namespace test
