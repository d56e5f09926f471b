#pragma once
#include <string>

namespace engine {

// A shared material asset, referenced by name from data.
class Material {
public:
    explicit Material(std::string name) : _name(std::move(name)) {}
    virtual ~Material() = default;
    const std::string& name() const { return _name; }

private:
    std::string _name;
};

}  // namespace engine
