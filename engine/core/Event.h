#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A list of listener interfaces. Listeners that are scene objects are held weakly and skipped
// once destroyed; iteration runs over a snapshot, so a listener may add or remove listeners
// (itself included) from inside a call.
template <class I>
class ListenerList {
public:
    void Add(I* listener) {
        if (listener) _items.push_back(Ref<I>(listener));
    }
    // Adds unless already present; returns whether it was added.
    bool AddUnique(I* listener) {
        if (!listener || Contains(listener)) return false;
        _items.push_back(Ref<I>(listener));
        return true;
    }
    void Remove(I* listener) {
        _items.erase(std::remove_if(_items.begin(), _items.end(),
                                    [&](const Ref<I>& r) { return r.address() == listener; }),
                     _items.end());
    }
    bool Contains(I* listener) const {
        return std::any_of(_items.begin(), _items.end(), [&](const Ref<I>& r) { return r.address() == listener; });
    }
    void Clear() { _items.clear(); }
    // Drops listeners whose objects are gone.
    void Prune() {
        _items.erase(std::remove_if(_items.begin(), _items.end(), [](const Ref<I>& r) { return !r; }), _items.end());
    }
    size_t size() const { return _items.size(); }

    template <class F> void ForEach(F&& f) const {
        auto snapshot = _items;
        for (auto& r : snapshot)
            if (I* l = r.get()) f(*l);
    }
    template <class F> void ForEachReversed(F&& f) const {
        auto snapshot = _items;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (I* l = it->get()) f(*l);
    }

private:
    std::vector<Ref<I>> _items;
};

// A scene-bound event (the engine's event fields): receivers are functions, optionally owned by
// a scene object whose destruction silences them.
template <class... Args>
class Event {
public:
    using Id = int;
    Id AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        Entry e{++_next, std::move(fn), {}, owner != nullptr};
        if (owner) e.life = owner->lifeToken();
        _entries.push_back(std::move(e));
        return _next;
    }
    void RemoveListener(Id id) {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; }),
                       _entries.end());
    }
    void RemoveAllListeners() { _entries.clear(); }
    size_t listenerCount() const { return _entries.size(); }
    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (auto& e : snapshot) {
            if (e.owned && (!e.life || !e.life->alive)) continue;
            if (e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
        std::shared_ptr<const detail::LifeToken> life;
        bool owned;
    };
    std::vector<Entry> _entries;
    Id _next = 0;
};

}  // namespace engine
