#pragma once
// A class that owns stored values. Its keys are prefixed with the namespace-qualified name of
// its actual class, so each user class states that name once with QUENDA_STORAGE_USER:
//
//   class UserManager : public Quenda::Toolkit::StorageUtils::IStorageUser {
//       QUENDA_STORAGE_USER("Runtime.GameLogic.Managers", "UserManager")
//   };
//
// A subclass states its own name and so gets its own prefix. A class that already states its
// name with ENGINE_TYPE_NAME uses QUENDA_STORAGE_USER_NAME() instead. Both leave the members
// that follow them public.
#include <string_view>

#include "engine/core/TypeName.h"

#define QUENDA_STORAGE_USER_NAME()                      \
  public:                                               \
    std::string_view StorageTypeName() const override { \
        return TypeFullName;                            \
    }

#define QUENDA_STORAGE_USER(ns, name) \
  public:                             \
    ENGINE_TYPE_NAME(ns, name)        \
    QUENDA_STORAGE_USER_NAME()

namespace Quenda::Toolkit::StorageUtils {

class IStorageUser {
  public:
    virtual ~IStorageUser() = default;
    // "Runtime.GameLogic.Managers.UserManager": the key prefix of this object's class.
    virtual std::string_view StorageTypeName() const = 0;
};

}  // namespace Quenda::Toolkit::StorageUtils
