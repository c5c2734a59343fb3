#pragma once
// A storage user that goes to PrefsStorage directly, for the object forms with JSON converters
// (PrefsExtension). Its keys are composed as for any storage user.
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Quenda::Toolkit::StorageUtils {

class IPrefsUser : public IStorageUser {};

}  // namespace Quenda::Toolkit::StorageUtils
