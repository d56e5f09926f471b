#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/train/doors/GlobalDoorController.h"

// Slides every door leaf below a train model with the train-wide door flag. Leaves tagged
// "lf_door" slide toward their local +z, "lb_door" toward their local -z, both out along +x,
// all together in small steps.
class ComplexSlideDoorReceiver : public engine::Component {
public:
    float doorOpenSpeed = 0;
    float sideMoveSpeed = 0;
    float dist = 0;

    bool openedLeft() const { return _openedLeft; }
    bool paxMove() const { return _paxMove; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Collect(engine::Transform* parent);
    void BeginRun();
    // One step of the run under way; false once the run has nothing left to do.
    bool StepRun();
    void EndRun();
    void MoveLeaves(float side, float slide);
    engine::Routine Run(float stepDelay);

    std::vector<engine::Ref<engine::GameObject>> _lbDoors;
    std::vector<engine::Ref<engine::GameObject>> _lfDoors;
    engine::Ref<GlobalDoorController> _controller;
    bool _openedLeft = false;
    bool _paxMove = false;

    float _gone = 0;
    float _goal = 0;
    bool _backward = false;
    // Net steps out of the opening run; the closing run takes exactly as many back.
    int _stepsOut = 0;
    int _stepsBack = 0;
};
