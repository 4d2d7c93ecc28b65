#pragma once
// Stand-in for the analytics service: keeps what it was told.

#include <string>

namespace engine {

class Analytics {
public:
    void Initialise() { initialised_ = true; }
    bool IsInitialised() const { return initialised_; }
    // May be set before or after Initialise(), as the platform allows.
    void SetCustomUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& UserId() const { return userId_; }

private:
    bool initialised_ = false;
    std::string userId_;
};

}  // namespace engine
