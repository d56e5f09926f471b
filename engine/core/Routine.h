#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
class Runtime;

enum class RoutineWait { None, Frame, FixedStep, Seconds, RealSeconds, Until };

namespace detail {
struct RoutineState {
    std::coroutine_handle<> handle;  // this coroutine's own frame, owned here
    std::coroutine_handle<> leaf;    // innermost suspended frame; resuming continues the routine
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    uint64_t stamp = 0;
    std::function<bool()> condition;
    Runtime* runtime = nullptr;
    Component* owner = nullptr;
    bool running = false;
    bool done = false;
    bool faulted = false;
    ~RoutineState();
};
}  // namespace detail

// A cooperative routine: a component method returning Routine that co_awaits NextFrame(),
// NextFixedStep(), Seconds(t), RealSeconds(t), WaitUntil(pred) or another Routine.
// StartRoutine runs it synchronously to its first wait. A Routine is a shared handle: a
// stopped routine started again continues where it stopped.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;   // the routine that awaits this one
        detail::RoutineState* self = nullptr;   // this frame's state
        detail::RoutineState* root = nullptr;   // the started routine this frame runs in

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    bool valid() const { return static_cast<bool>(_state); }
    bool IsRunning() const { return _state && _state->running && !_state->done; }
    bool IsDone() const { return _state && _state->done; }
    bool operator==(const Routine& o) const { return _state == o._state; }

    // Awaiting a nested routine runs it at once and continues when it has finished.
    bool await_ready() const noexcept { return !_state || _state->done; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

    const std::shared_ptr<detail::RoutineState>& state() const { return _state; }

private:
    explicit Routine(std::shared_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> _state;
};

// Wait kinds. Each is used as `co_await NextFrame();`.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Game time, scaled by timeScale.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Real time, ignoring timeScale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Checked once per frame after Update.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
