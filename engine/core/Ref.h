#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code dereferences a handle whose target was destroyed; the frame loop catches it
// at the callback boundary and logs it, like any other fault in a callback.
struct DeadReference : std::runtime_error {
    DeadReference() : std::runtime_error("reference to a destroyed object") {}
};

// Weak handle to a scene object (or to an interface a scene object implements). Tests false
// once the target has been destroyed at the end of a frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (!target) return;
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = target;
        } else {
            obj = dynamic_cast<const Object*>(target);
        }
        if (obj) _life = obj->lifeToken();
        else _unowned = true;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other._ptr), _life(other._life), _unowned(other._unowned) {}

    bool alive() const { return _ptr && (_unowned || (_life && _life->alive)); }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? _ptr : nullptr; }
    T* operator->() const {
        if (!alive()) throw DeadReference();
        return _ptr;
    }
    T& operator*() const { return *operator->(); }
    // Identity of the target, whether or not it is still alive.
    const void* address() const { return _ptr; }
    bool operator==(const Ref& o) const { return _ptr == o._ptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        _ptr = nullptr;
        _life.reset();
        _unowned = false;
    }

private:
    template <class U>
    friend class Ref;
    T* _ptr = nullptr;
    std::shared_ptr<const detail::LifeToken> _life;
    bool _unowned = false;  // a plain (non-scene) listener: its owner manages its lifetime
};

}  // namespace engine
