#pragma once
// What a component owns of the scheduler's work: its running routines and its pending delayed
// calls. Destroying the set ends both; entries the scheduler still holds for them are skipped.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/routine/DelayedCall.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet();

    void Add(std::shared_ptr<detail::RoutineState> routine);
    void Remove(detail::RoutineState& routine);
    void StopAll();
    int RunningCount() const { return static_cast<int>(routines_.size()); }

    void Add(std::shared_ptr<detail::DelayedCall> call);
    void Remove(detail::DelayedCall& call);
    void CancelCalls();
    void CancelCalls(std::string_view method);
    bool HasCall(std::string_view method) const;

private:
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<std::shared_ptr<detail::DelayedCall>> calls_;
};

}  // namespace engine
