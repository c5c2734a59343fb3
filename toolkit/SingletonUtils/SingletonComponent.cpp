#include "toolkit/SingletonUtils/SingletonComponent.h"

#include "engine/core/Debug.h"

namespace Quenda::Toolkit::SingletonUtils::Detail {

void LogSingletonAssertion(std::string_view condition) {
    Engine::Debug::LogAssertion(condition);
}

}  // namespace Quenda::Toolkit::SingletonUtils::Detail
