#include "game/train/doors/animators/ComplexSlideDoorReceiver.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using engine::Vector3;

namespace {
constexpr float kStepDelay = 0.01f;
}

void ComplexSlideDoorReceiver::Start() {
    Collect(transform());
    _controller = engine::Ref<GlobalDoorController>(engine::FindObjectOfType<GlobalDoorController>());
    if (!_controller)
        engine::Log::Error("ComplexSlideDoorReceiver on '" + gameObject()->name() +
                           "' found no GlobalDoorController; its leaves will not move");
    if (!(doorOpenSpeed > 0))
        engine::Log::Warning("ComplexSlideDoorReceiver on '" + gameObject()->name() +
                             "' has no positive step; its leaves will not move");
    if (_lfDoors.empty())
        engine::Log::Warning("ComplexSlideDoorReceiver on '" + gameObject()->name() +
                             "' has no front leaf; its leaves will not move");
}

void ComplexSlideDoorReceiver::Collect(engine::Transform* parent) {
    for (engine::Transform* child : parent->children()) {
        engine::GameObject* go = child->gameObject();
        if (go->CompareTag("lb_door"))
            _lbDoors.emplace_back(go);
        else if (go->CompareTag("lf_door"))
            _lfDoors.emplace_back(go);
        Collect(child);
    }
}

void ComplexSlideDoorReceiver::Update() {
    GlobalDoorController* flag = _controller.get();
    if (!flag || _paxMove || _openedLeft == flag->isOpen) return;
    StartRoutine(Run(kStepDelay));
}

void ComplexSlideDoorReceiver::OnDisable() {
    // Deactivation stops the run for good; finish its steps at once so the leaves end where the
    // run was taking them and the receiver does not stay busy forever.
    if (!_paxMove || gameObject()->activeInHierarchy()) return;
    while (StepRun()) {
    }
    EndRun();
}

void ComplexSlideDoorReceiver::MoveLeaves(float side, float slide) {
    for (auto& leaf : _lfDoors)
        if (auto* go = leaf.get()) go->transform()->Translate(Vector3(side, 0, slide), engine::Space::Self);
    for (auto& leaf : _lbDoors)
        if (auto* go = leaf.get()) go->transform()->Translate(Vector3(side, 0, -slide), engine::Space::Self);
}

void ComplexSlideDoorReceiver::BeginRun() {
    _paxMove = true;
    _gone = 0;
    _goal = dist;  // the closing run counts steps instead
    _backward = false;
    _stepsBack = _stepsOut;
    if (!_openedLeft) _stepsOut = 0;
}

bool ComplexSlideDoorReceiver::StepRun() {
    // A step that is not positive would never reach its goal. Back leaves alone are a model
    // fault: moving half a door pair would open a gap the other side never closes.
    if (!(doorOpenSpeed > 0) || _lfDoors.empty()) return false;
    if (_openedLeft) {
        // Closing mirrors the opening run step for step. Counting toward the goal instead would
        // leave the leaves one step out whenever dist is a whole number of steps.
        if (_stepsBack == 0) return false;
        const float sign = _stepsBack > 0 ? 1.0f : -1.0f;
        MoveLeaves(-sign * sideMoveSpeed, -sign * doorOpenSpeed);
        _stepsBack -= _stepsBack > 0 ? 1 : -1;
        return true;
    }
    // Opening: out until the goal is reached or passed, then back while past it.
    if (!_backward) {
        if (_gone < _goal) {
            MoveLeaves(sideMoveSpeed, doorOpenSpeed);
            _gone += doorOpenSpeed;
            ++_stepsOut;
            return true;
        }
        _backward = true;
    }
    if (_gone > _goal) {
        MoveLeaves(-sideMoveSpeed, -doorOpenSpeed);
        _gone -= doorOpenSpeed;
        --_stepsOut;
        return true;
    }
    return false;
}

void ComplexSlideDoorReceiver::EndRun() {
    _openedLeft = !_openedLeft;
    _paxMove = false;
}

engine::Routine ComplexSlideDoorReceiver::Run(float stepDelay) {
    BeginRun();
    while (StepRun()) co_await engine::Seconds(stepDelay);
    EndRun();
}
