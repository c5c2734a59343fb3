/*
 * Collects the content problems of a package in one list instead of stopping at the first. Run
 * looks up the named addresses, fills a single ContentRecords through LoadKind, adds the models
 * and then has ContentRules check the records together. The order of the steps matters, as the
 * first problem decides which bundle is reported.
 */
#include "Runtime/InitLogic/ContentCheck.h"

#include <memory>

#include "Runtime/Data/ContentRules.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/DataAsset.h"

namespace Runtime::InitLogic {
namespace {

// Loaded by these names outside the record kinds; without them no window opens.
constexpr const char* NamedAddresses[] = {"scene home", "scene battle", "UIHome", "UIBattle"};

template <class T>
void LoadKind(Engine::AssetPackage& package, const char* address, std::vector<Data::Sourced<T>>& records,
              ContentCheck::Result& result) {
    if (!package.Contains(address)) {
        result.Problems.push_back(std::string(address) + ": missing from the package");
        return;
    }
    // Assets of another type are skipped without a word; a problem is noted only when no record at
    // all was read.
    for (auto& asset : package.LoadAllAssetsSync(address))
        if (auto record = std::dynamic_pointer_cast<Engine::DataAsset<T>>(asset))
            records.push_back({record->Name(), record->Value});
    // A bundle whose records do not read loads nothing: the package has logged why.
    if (records.empty())
        result.Problems.push_back(std::string(address) + ": its records do not load");
}

std::string AddressOf(const std::string& problem) {
    // Relies on each problem starting with its address: "UIHome: missing from the package" gives
    // "UIHome". Without a colon the whole text is returned.
    return problem.substr(0, problem.find(':'));
}

}  // namespace

ContentCheck::Result ContentCheck::Run(Engine::AssetPackage& package) {
    Result result;
    for (const char* address : NamedAddresses)
        if (!package.Contains(address))
            result.Problems.push_back(std::string(address) + ": missing from the package");

    Data::ContentRecords records;
    using Rules = Data::ContentRules;
    LoadKind(package, Rules::LevelsAddress, records.Levels, result);
    LoadKind(package, Rules::UpgradesAddress, records.Upgrades, result);
    LoadKind(package, Rules::ProfessionsAddress, records.Professions, result);
    LoadKind(package, Rules::EnemiesAddress, records.Enemies, result);
    LoadKind(package, Rules::SkillsAddress, records.Skills, result);
    LoadKind(package, Rules::BuffsAddress, records.Buffs, result);
    LoadKind(package, Rules::EventsAddress, records.Events, result);
    LoadKind(package, Rules::TiersAddress, records.Tiers, result);
    if (package.Contains(Rules::ModelsAddress)) {
        for (auto& model : package.LoadAllAssetsSync(Rules::ModelsAddress))
            records.Models.push_back({model->Name(), model->Name()});
        // One model that does not read loads none of its bundle; named here, before the enemies
        // that would miss their models.
        if (records.Models.empty())
            result.Problems.push_back(std::string(Rules::ModelsAddress) + ": its models do not load");
    } else {
        result.Problems.push_back(std::string(Rules::ModelsAddress) + ": missing from the package");
    }
    // Runs even when a kind failed to load, and appends, so missing or unreadable bundles stay
    // ahead of the rule problems they may cause.
    Rules::Check(records, result.Problems);

    // front() on an empty vector is undefined, so Bundle stays empty when nothing was found.
    if (!result.Problems.empty())
        result.Bundle = package.BundleOf(AddressOf(result.Problems.front()));
    return result;
}

}  // namespace Runtime::InitLogic
