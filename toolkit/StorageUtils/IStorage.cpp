/*
 * Holds the process-wide storage backend in one replaceable slot.
 */
#include "toolkit/StorageUtils/IStorage.h"

#include "toolkit/StorageUtils/PrefsStorage.h"

namespace Quenda::Toolkit::StorageUtils {
namespace {

std::unique_ptr<IStorage>& CurrentSlot() {
    // Built on first access, even when that access is a SetCurrent that replaces it.
    static std::unique_ptr<IStorage> current = std::make_unique<PrefsStorage>();
    return current;
}

}  // namespace

IStorage* IStorage::Current() {
    return CurrentSlot().get();
}
void IStorage::SetCurrent(std::unique_ptr<IStorage> storage) {
    // Destroys the previous backend, so pointers from an earlier Current() end here.
    CurrentSlot() = std::move(storage);
}
void IStorage::ResetCurrent() {
    CurrentSlot() = std::make_unique<PrefsStorage>();
}

}  // namespace Quenda::Toolkit::StorageUtils
