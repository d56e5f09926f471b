#pragma once
#include <optional>
#include <string>

namespace GlobalMonetization {

// Receives every advert result; the id is the requester's advert number (or none, when the
// advert it belonged to was already given up), so each handler acts on its own number only.
class IAdEventHandler {
public:
    virtual ~IAdEventHandler() = default;
    virtual void OnSuccess(std::optional<int> id) = 0;
    virtual void OnFailure(std::optional<int> id, const std::string& message) = 0;
};

}  // namespace GlobalMonetization
