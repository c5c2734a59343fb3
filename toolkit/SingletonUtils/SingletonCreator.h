#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "toolkit/SingletonUtils/ISingleton.h"

namespace Quenda::Toolkit::SingletonUtils {

// Builds the instances of plain singletons. A singleton class keeps its parameterless constructor
// private or protected and declares `friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;`
// so that only the creator can make one.
//
// A public parameterless constructor is rejected at compile time: it would let any code make a
// second instance. A missing or unreachable one (no such constructor, or no friend declaration)
// fails at run time with the creator's error, so that the failing access records nothing and a
// later access tries again.
class SingletonCreator {
  public:
    template <class T>
    static std::unique_ptr<T> CreateSingleton() {
        static_assert(std::is_base_of_v<ISingleton, T>, "a singleton implements ISingleton");
        std::unique_ptr<T> object = CreateNonPublicConstructorObject<T>();
        object->OnSingletonInit();
        return object;
    }

  private:
    template <class T>
    static std::unique_ptr<T> CreateNonPublicConstructorObject() {
        static_assert(!std::is_default_constructible_v<T>,
                      "a singleton's parameterless constructor must be private or protected");
        if constexpr (requires { T(); }) {
            // make_unique cannot reach a private constructor; the object is owned at once.
            return std::unique_ptr<T>(new T());
        } else {
            throw Engine::InvalidOperationError("Non-Public Constructor() not found! in " +
                                                std::string(Engine::FullTypeName<T>()));
        }
    }
};

}  // namespace Quenda::Toolkit::SingletonUtils
