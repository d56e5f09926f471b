#pragma once

// The train editor as the route chooser sees it: once a route has been chosen for an
// editor-built train, the editor hands over to the drive. The train editor implements this, so
// the chooser finds whichever editor the scene holds at the moment of the choice.
class ITrainRedactorLink {
public:
    virtual ~ITrainRedactorLink() = default;
    virtual void FinishUsingRedactorAndGoNext() = 0;
};
