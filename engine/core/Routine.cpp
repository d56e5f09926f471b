/*
 * Connects coroutine frames to the runtime's scheduler. Starting a nested routine or finishing one
 * moves root->leaf, so the scheduler can resume the whole chain through one handle. Each wait kind
 * records in the root state what to wait for and when it was set; Runtime::ResumeRoutines reads
 * this to decide when to resume.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}
}  // namespace detail

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = Handle::from_promise(*this);
    state->leaf = state->handle;
    // A raw pointer, because the state owns this frame; a shared one would keep both alive
    // forever.
    self = state.get();
    return Routine(std::move(state));
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    p.self->done = true;
    // A finished child hands control straight to its parent. After a fault the parent is not
    // resumed, and the whole routine ends as done.
    if (p.continuation && p.root && !p.root->faulted) {
        p.root->leaf = p.continuation;
        return p.continuation;
    }
    if (p.root) p.root->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = root && root->owner ? root->owner->name() : std::string("?");
    Log::Error("Exception in routine of " + owner + ": " + what);
    // Set before the final suspend, where FinalAwaiter reads it.
    if (root) root->faulted = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& parentPromise = parent.promise();
    auto child = Handle::from_address(_state->handle.address());
    child.promise().continuation = parent;
    child.promise().root = parentPromise.root;
    if (parentPromise.root) parentPromise.root->leaf = child;
    // Returning the child's handle starts it at once, without going back to the scheduler.
    return child;
}

namespace {
detail::RoutineState* RootOf(Routine::Handle h) {
    detail::RoutineState* root = h.promise().root;
    // Null means the frame runs under no started routine, and then the wait records nothing.
    if (root) root->leaf = h;
    return root;
}
Runtime& RuntimeOf(detail::RoutineState* root) { return root->runtime ? *root->runtime : Runtime::Current(); }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    if (auto* r = RootOf(h)) {
        r->wait = RoutineWait::Frame;
        // The routine becomes due only when frameCount exceeds this stamp, so it cannot resume
        // twice in one frame.
        r->stamp = static_cast<uint64_t>(RuntimeOf(r).time().frameCount);
    }
}

void NextFixedStep::await_suspend(Routine::Handle h) const {
    if (auto* r = RootOf(h)) {
        r->wait = RoutineWait::FixedStep;
        r->stamp = RuntimeOf(r).time().fixedStepCount;
    }
}

void Seconds::await_suspend(Routine::Handle h) const {
    if (auto* r = RootOf(h)) {
        TimeState& t = RuntimeOf(r).time();
        r->wait = RoutineWait::Seconds;
        // Seconds(0.5) awaited at time 2.0 is due from 2.5. Even a zero wait lasts until a later
        // frame because of the stamp.
        r->until = t.time + seconds;
        r->stamp = static_cast<uint64_t>(t.frameCount);
    }
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    if (auto* r = RootOf(h)) {
        TimeState& t = RuntimeOf(r).time();
        r->wait = RoutineWait::RealSeconds;
        r->until = t.realtimeSinceStartup + seconds;
        r->stamp = static_cast<uint64_t>(t.frameCount);
    }
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    if (auto* r = RootOf(h)) {
        r->wait = RoutineWait::Until;
        r->condition = condition;
        r->stamp = static_cast<uint64_t>(RuntimeOf(r).time().frameCount);
    }
}

}  // namespace engine
