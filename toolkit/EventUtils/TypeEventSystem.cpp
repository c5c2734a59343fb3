/*
 * Hands out the slot numbers that index the bus's lists and frees subscriptions retired during a
 * dispatch.
 */
#include "toolkit/EventUtils/TypeEventSystem.h"

#include <atomic>

namespace Quenda::Toolkit::EventUtils {

std::size_t TypeEventSystem::NextSlot() {
    static std::atomic<std::size_t> next{0};
    // Slots only need to be distinct, so relaxed ordering is enough.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void TypeEventSystem::FreeRetired() {
    hasRetired = false;
    for (auto& list : lists)
        if (list)
            list->FreeRetired();
}

}  // namespace Quenda::Toolkit::EventUtils
