#pragma once
#include <utility>

// A one-shot result of a request routine that an awaiting caller reads once IsSet().
template <class T>
class ResultHolder {
public:
    bool IsSet() const { return _set; }
    const T& Result() const { return _value; }
    // Only the first value counts.
    bool TrySetResult(T value) {
        if (_set) return false;
        _value = std::move(value);
        _set = true;
        return true;
    }

private:
    T _value{};
    bool _set = false;
};
