/*
 * Keeps one process-wide table from component class name to factory, filled by registrations and
 * read when templates are checked and built.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {
namespace {
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on the first call, so a registration made during another file's static initialisation
    // finds the table ready.
    static std::unordered_map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
    // A name registered twice keeps the later factory.
    Factories()[name] = std::move(factory);
    return true;
}

bool ComponentRegistry::IsRegistered(std::string_view name) {
    return Factories().contains(std::string(name));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(std::string(name));
    return it == Factories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    names.reserve(Factories().size());
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    std::ranges::sort(names);
    return names;
}

}  // namespace Engine
