/*
 * Building Services loads saved notifications and puts a failed load's message into the log.
 */
#include "engine/services/Services.h"

namespace engine {

Services::Services(std::string dataDir) : dataDir_(std::move(dataDir)), notifications_(dataDir_) {
    if (auto problem = notifications_.LoadProblem()) log_.Log(*problem);
}

}  // namespace engine
