#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named builder of an object tree with configured components. The builder creates its root
// with no parent, at its own local pose; Instantiate places it.
struct Template {
    std::string name;
    std::function<GameObject*()> build;
};

}  // namespace engine
