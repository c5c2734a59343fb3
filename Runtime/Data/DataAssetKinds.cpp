/*
 * Turns the raw bytes of a game record into a typed asset. During static initialization each
 * record type gets a factory in the engine's registry, keyed by its type name. When run, a factory
 * views the bytes as text, has Parse read them as JSON and wraps the record in a DataAsset. Parse
 * can also be called directly, and both routes report a failure in the same form.
 */
#include "Runtime/Data/DataAssetKinds.h"

#include <memory>
#include <span>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/EnemyConfig.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/Profession/ProfessionConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/TierData.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

template <class T>
T DataAssetKinds::Parse(std::string_view address, std::string_view text) {
    try {
        return Quenda::Toolkit::StorageUtils::FromJsonText<T>(text);
    } catch (const std::exception& error) {
        // FromJsonText sees only the text, so the address and type are added here: a bad record at
        // Enemy1 reports "Enemy1: cannot read EnemyConfig: " and then the cause.
        throw Engine::FormatError(std::string(address) + ": cannot read " +
                                  std::string(Engine::TypeName<T>()) + ": " + error.what());
    }
}

namespace {

template <class T>
void registerKind() {
    const std::string kind(Engine::TypeName<T>());
    // The factory outlives this call, so it captures its own copy of the kind name.
    Engine::AssetKindRegistry::Register(kind, [kind](const std::string& address,
                                                     std::span<const std::byte> bytes) {
        // The view takes its length from the span, so the bytes need no terminating zero.
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return std::make_shared<Engine::DataAsset<T>>(address, kind, DataAssetKinds::Parse<T>(address, text));
    });
}

// The runtime library is linked whole into its executables, so this object file is kept.
const bool registered = (DataAssetKinds::RegisterAll(), true);

}  // namespace

// A new record type needs a line here to be loadable by kind, and an instantiation below.
void DataAssetKinds::RegisterAll() {
    registerKind<LevelData>();
    registerKind<Profession::ProfessionUpgradeConfig>();
    registerKind<Profession::ProfessionConfig>();
    registerKind<EnemyConfig>();
    registerKind<Skills::SkillData>();
    registerKind<Buffs::BuffConfig>();
    registerKind<RandomEvent::RandomEventData>();
    registerKind<TierData>();
}

// Parse's body is visible only in this file, so other files link against these instantiations; a
// call for a type not listed may fail to link.
template LevelData DataAssetKinds::Parse<LevelData>(std::string_view, std::string_view);
template Profession::ProfessionUpgradeConfig DataAssetKinds::Parse<Profession::ProfessionUpgradeConfig>(
    std::string_view, std::string_view);
template Profession::ProfessionConfig DataAssetKinds::Parse<Profession::ProfessionConfig>(std::string_view,
                                                                                          std::string_view);
template EnemyConfig DataAssetKinds::Parse<EnemyConfig>(std::string_view, std::string_view);
template Skills::SkillData DataAssetKinds::Parse<Skills::SkillData>(std::string_view, std::string_view);
template Buffs::BuffConfig DataAssetKinds::Parse<Buffs::BuffConfig>(std::string_view, std::string_view);
template RandomEvent::RandomEventData DataAssetKinds::Parse<RandomEvent::RandomEventData>(std::string_view,
                                                                                          std::string_view);
template TierData DataAssetKinds::Parse<TierData>(std::string_view, std::string_view);

}  // namespace Runtime::Data
