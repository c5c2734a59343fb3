#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

// Inside a component's class body: states its qualified name once and reports it as the
// component's type name.
#define ENGINE_COMPONENT(ns, name)                        \
    ENGINE_TYPE_NAME(ns, name)                            \
    std::string_view ComponentTypeName() const override { \
        return TypeShortName;                             \
    }

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// In the component's .cpp, at namespace scope: lets templates name the component.
#define ENGINE_REGISTER_COMPONENT(Type)                                                 \
    namespace {                                                                         \
    [[maybe_unused]] const bool ENGINE_CONCAT(registeredComponent, __COUNTER__) =       \
        ::Engine::ComponentRegistry::Register(std::string(Type::TypeShortName),         \
                                              [] { return std::make_unique<Type>(); }); \
    }

namespace Engine {

// Creates components by class name for templates. The engine never lists game classes: game
// components register themselves.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& name, Factory factory);
    static bool IsRegistered(std::string_view name);
    // nullptr for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    // Every registered name, sorted: lets a test hold a rule over all components of a kind.
    static std::vector<std::string> Names();
};

}  // namespace Engine
