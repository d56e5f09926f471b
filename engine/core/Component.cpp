/*
 * Gives a component its object's identity and passes routines, timed calls and enable changes to
 * the runtime that owns that object. Little is kept here beyond the enabled flag; the runtime does
 * the scheduling, with this component as the owner. Calls that go through _gameObject expect it to
 * be set already.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(const std::string& t) const { return _gameObject->CompareTag(t); }

// Repeating the current value notifies nobody, and a component that is not a behaviour ignores the
// call. The flag changes first, so the runtime sees the new state when told.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || !_behaviour) return;
    _enabled = enabled;
    _gameObject->runtime().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

Routine Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return routine;
    if (!_gameObject->activeInHierarchy()) {
        // The routine is handed back unstarted, so the caller still holds a valid handle.
        Log::Error("Routine couldn't be started because the game object '" + name() + "' is inactive!");
        return routine;
    }
    _gameObject->runtime().StartRoutineFor(this, routine);
    return routine;
}

void Component::StopRoutine(const Routine& routine) {
    if (!routine.valid()) return;
    auto& s = *routine.state();
    // Only the owner can stop a routine; it is just marked as not running here, not removed.
    if (s.owner == this) s.running = false;
}

void Component::StopAllRoutines() { _gameObject->runtime().StopRoutinesOf(this); }

void Component::Invoke(const std::string& methodName, std::function<void()> method, float delaySeconds) {
    // The negative repeat interval marks a call that is not repeated.
    _gameObject->runtime().AddInvoke(this, methodName, std::move(method), delaySeconds, -1.0f);
}

void Component::InvokeRepeating(const std::string& methodName, std::function<void()> method, float delaySeconds,
                                float repeatSeconds) {
    _gameObject->runtime().AddInvoke(this, methodName, std::move(method), delaySeconds, repeatSeconds);
}

// A null name cancels every pending call of this component, whatever its name.
void Component::CancelInvoke() { _gameObject->runtime().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& methodName) { _gameObject->runtime().CancelInvokes(this, &methodName); }
bool Component::IsInvoking(const std::string& methodName) const {
    return _gameObject->runtime().IsInvoking(this, methodName);
}

}  // namespace engine
