#pragma once

// The route chooser as the train menu sees it. The route editor's chooser implements this, so
// the menu finds whichever chooser the scene holds at the moment of the press.
class IRouteChooser {
public:
    enum class RouteRedactorMode : int { Default = 0, Redactor = 1 };
    virtual ~IRouteChooser() = default;
    virtual void OfferChooseRouteType(RouteRedactorMode mode) = 0;
};
