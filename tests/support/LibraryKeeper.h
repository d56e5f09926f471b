#pragma once

namespace test {

// Keeps every shared library a drawing test loads (SDL's display and input back ends, the OpenGL
// driver) loaded until the process exits. Unloaded, what they still hold is reported by the leak
// checker against an unknown module that no suppression can name; kept, it is named, and
// tests/window/lsan.supp speaks of those system libraries. Call at namespace scope in a drawing
// test file; it links the replacement of dlclose into that test program only.
bool KeepSharedLibrariesLoaded();

}  // namespace test
