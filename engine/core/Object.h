#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Component;
class Transform;
class Runtime;
struct Template;
struct Vector3;
struct Quaternion;

namespace detail {
// Shared between an object and every Ref to it; outlives the object so a Ref can tell it is gone.
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

// Base of everything that lives in a scene. Objects are owned by their runtime and freed only
// at the end of a frame, after their OnDisable and OnDestroy have run.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return _id; }
    virtual const std::string& name() const = 0;
    // True from Destroy() until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return _life; }

private:
    friend class Runtime;
    uint64_t _id;
    bool _destroyPending = false;
    std::shared_ptr<detail::LifeToken> _life;
};

// Deferred destroy: the object stays usable until the end of the current frame.
void Destroy(Object* object);
void Destroy(GameObject* object);

// The engine's Instantiate forms. All return the new root.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Transform* parent, bool instantiateInWorldSpace);
GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
