/*
 * Narrows the current storage backend to PrefsStorage with a run-time cast, so a caller gets a
 * usable reference or an exception and has no null to test.
 */
#include "toolkit/StorageUtils/PrefsExtension.h"

#include "engine/core/Errors.h"

namespace Quenda::Toolkit::StorageUtils {

PrefsStorage& PrefsExtension::TryGetPrefsStorage() {
    IStorage* storage = IStorage::Current();
    if (!storage)
        throw Engine::NullReferenceError("IStorage.Current is null");
    auto* prefs = dynamic_cast<PrefsStorage*>(storage);
    if (!prefs)
        throw Engine::NullReferenceError("IStorage.Current is not PrefsStorage");
    return *prefs;
}

}  // namespace Quenda::Toolkit::StorageUtils
