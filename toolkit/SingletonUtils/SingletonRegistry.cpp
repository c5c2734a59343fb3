/*
 * Keeps one dispose function per singleton type and runs them in reverse order.
 */
#include "toolkit/SingletonUtils/SingletonRegistry.h"

#include <algorithm>

namespace Quenda::Toolkit::SingletonUtils {

std::vector<void (*)()>& SingletonRegistry::Disposers() {
    static std::vector<void (*)()> disposers;
    return disposers;
}

void SingletonRegistry::Track(void (*dispose)()) {
    auto& list = Disposers();
    // A singleton created again after its disposal keeps its earlier place.
    if (std::find(list.begin(), list.end(), dispose) == list.end())
        list.push_back(dispose);
}

void SingletonRegistry::DisposeAll() {
    // Taking the list out first lets a disposer call Track without disturbing this loop.
    auto list = std::move(Disposers());
    Disposers().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

}  // namespace Quenda::Toolkit::SingletonUtils
