/*
 * Forwards a listener's exception to the debug log under the owner's name.
 */
#include "engine/ui/ListenerList.h"

#include "engine/core/Debug.h"

namespace Engine::Detail {

void LogListenerException(const std::string& owner, const std::exception& error) {
    Debug::LogException(owner, error);
}

}  // namespace Engine::Detail
