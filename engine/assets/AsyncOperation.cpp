/*
 * Runs the work on the first poll; Processing is set before Execute, so a poll from inside the
 * work returns false instead of starting it again.
 */
#include "engine/assets/AsyncOperation.h"

#include <exception>

namespace Engine {

bool AsyncOperation::IsDone() {
    if (status == OperationStatus::None) {
        status = OperationStatus::Processing;
        try {
            Execute();
            status = OperationStatus::Succeeded;
        } catch (const std::exception& e) {
            error = e.what();
            status = OperationStatus::Failed;
        }
    }
    return Finished();
}

}  // namespace Engine
