#pragma once
// A pending Invoke/InvokeRepeating of a reflected method. Shared by the owner's RoutineSet and
// the scheduler's queue; a cancelled call stays in the queue until it comes up and is dropped.

#include <string>

namespace engine {

class Component;
class RoutineSet;

namespace detail {

struct DelayedCall {
    std::string method;
    Component* owner = nullptr;
    RoutineSet* set = nullptr;  // null once it has left its owner's set
    float repeatSeconds = 0;
    bool repeating = false;
    bool cancelled = false;  // also set once a one-shot call has run
};

}  // namespace detail
}  // namespace engine
