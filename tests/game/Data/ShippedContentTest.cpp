// Every data address of the game loads from the packed bundles of the normal build and from the
// content folder alike, with the same records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/EnemyConfig.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/Profession/ProfessionConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BundleCipher.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/SoundAsset.h"
#include "engine/scene/Behaviour.h"
#include "support/ContentPackage.h"
#include "support/TestWorld.h"

namespace {

using namespace Runtime::Data;
using Runtime::Utils::AssetsLoadUtil;

// Each address's whole group, as JSON text per record, in load order.
template <class T>
std::vector<std::string> LoadGroup(TestWorld& test, RoutineHost& host, const std::string& address) {
    std::vector<std::string> out;
    bool done = false;
    // Both callbacks write to locals of this function, so it has to stay here stepping the world
    // while the routine runs. Using ordered_json keeps the members in the order they were written,
    // which makes the dumped texts comparable as plain strings.
    host.StartRoutine(AssetsLoadUtil::LoadAllAssetSync<T>(
        address, [&](auto asset) { out.push_back(nlohmann::ordered_json(asset->Value).dump()); },
        [&] { done = true; }));
    test.StepUntil([&] { return done; }, 10);
    return out;
}

std::map<std::string, std::vector<std::string>> LoadEverything(Engine::PlayMode mode) {
    // Each call builds its own world, so the second play mode starts with a new package set-up and
    // not with the first one's.
    TestWorld test;
    auto& host = InitContentPackage(test, mode);
    std::map<std::string, std::vector<std::string>> all;
    all["Level0"] = LoadGroup<LevelData>(test, host, "Level0");
    all["ProfessionUpgradeConfig1"] =
        LoadGroup<Profession::ProfessionUpgradeConfig>(test, host, "ProfessionUpgradeConfig1");
    all["Profession1"] = LoadGroup<Profession::ProfessionConfig>(test, host, "Profession1");
    all["Enemy1"] = LoadGroup<EnemyConfig>(test, host, "Enemy1");
    all["Skill1"] = LoadGroup<Skills::SkillData>(test, host, "Skill1");
    all["Buff1"] = LoadGroup<Buffs::BuffConfig>(test, host, "Buff1");
    all["Event1"] = LoadGroup<RandomEvent::RandomEventData>(test, host, "Event1");
    // A problem that is only logged would otherwise pass unseen, so one error in the log fails the
    // test.
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u);
    return all;
}

TEST(ShippedContentTest, EveryDataAddressLoadsTheSameRecordsInBothPlayModes) {
    auto packed = LoadEverything(Engine::PlayMode::Offline);
    auto source = LoadEverything(Engine::PlayMode::EditorSimulate);
    // The counts keep the final comparison from passing on two empty results. They are checked on
    // the packed side only, since the equality carries them over to the source side. Groups with a
    // lower bound can grow without a change here.
    EXPECT_EQ(packed["Level0"].size(), 4u);
    EXPECT_EQ(packed["Profession1"].size(), 3u);
    EXPECT_EQ(packed["ProfessionUpgradeConfig1"].size(), 3u);
    EXPECT_GE(packed["Enemy1"].size(), 12u);
    EXPECT_GE(packed["Skill1"].size(), 24u);
    EXPECT_GE(packed["Buff1"].size(), 8u);
    EXPECT_GE(packed["Event1"].size(), 8u);
    EXPECT_EQ(packed, source);
}

// The packer renders the sound recipes, so the bundles hold samples; they must be the very bytes
// the content folder's recipes give when rendered at load time.
std::map<std::string, std::vector<std::byte>> LoadSounds(Engine::PlayMode mode) {
    TestWorld test;
    auto& host = InitContentPackage(test, mode);
    // Keyed by asset name, so unlike the record groups the load order plays no part in the
    // comparison.
    std::map<std::string, std::vector<std::byte>> sounds;
    bool done = false;
    // One address brings in its whole group, as the test below expects at least six sounds from
    // it. The bytes are copied out because the map outlives this function's world.
    host.StartRoutine(AssetsLoadUtil::LoadAllAssetSync<Engine::SoundAsset>(
        "AtkSound", [&](auto sound) { sounds[sound->Name()].assign(sound->Bytes.begin(), sound->Bytes.end()); }, [&] { done = true; }));
    test.StepUntil([&] { return done; }, 10);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u);
    return sounds;
}

TEST(ShippedContentTest, SoundsArePackedAsTheSamplesTheirRecipesGive) {
    // Reads the bundle files directly, past the asset system, because a loaded sound no longer
    // shows whether it was stored as samples or as a recipe.
    const std::filesystem::path bundles = std::string(TEST_BINARY_DIR) + "/bundles";
    auto manifest = Engine::BundleManifest::Load(bundles / "manifest.json");
    int soundBundles = 0;
    for (auto& info : manifest.Bundles) {
        if (!info.Name.starts_with("sounds_"))
            continue;
        ++soundBundles;
        std::ifstream in(bundles / info.FileName, std::ios::binary);
        // Stream-buffer iterators take every byte as it is, whereas formatted reading would skip
        // whitespace bytes.
        std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        // Apply changes the bytes in place and has to come before Decode, which reads the result.
        Engine::BundleCipher::Apply(bytes, BUNDLE_KEY);
        for (auto& entry : Engine::BundleFormat::Decode(info.Name, bytes).Entries)
            EXPECT_EQ(entry.Kind, "Sound") << entry.Address << " is rendered when the game starts";
    }
    // Without this count the loop would pass if no bundle name matched the prefix.
    EXPECT_EQ(soundBundles, 2);

    auto packed = LoadSounds(Engine::PlayMode::Offline);
    EXPECT_GE(packed.size(), 6u);
    for (auto& [name, bytes] : packed) {
        SCOPED_TRACE(name);
        // The check below reads four bytes from offset 8, so 8 + 4 = 12 bytes must be there. In a
        // RIFF file that is where the form type stands.
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 8, 4), "WAVE");
    }
    // Map equality covers the set of names as well as each sound's bytes.
    EXPECT_EQ(packed, LoadSounds(Engine::PlayMode::EditorSimulate));
}

}  // namespace
