#include "Runtime/GameLogic/Managers/BattleSaveManager.h"

#include <algorithm>
#include <cctype>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "engine/core/Errors.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;

namespace {
// Boolean text as the stored flag writes it; letter case and surrounding spaces are accepted.
bool ParseBool(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw Engine::FormatError("String '" + text + "' was not recognized as a valid Boolean.");
}
}  // namespace

void BattleSaveManager::OnSingletonInit() {
    hasSaved = ParseBool(StorageExtensions::GetString(this, "hasSaved", "False"));
}

void BattleSaveManager::DeleteSave() {
    StorageExtensions::SaveString(this, "hasSaved", "False", true);
    hasSaved = false;
}

void BattleSaveManager::TryReadSave() {
    using namespace BattleLogic::Managers;
    battleBeans.clear();
    auto add = [this](auto& manager) {
        battleBeans.push_back({Engine::Ref<Engine::Component>(&manager), &manager});
    };
    add(BattleManager::Instance());
    add(RoleManager::Instance());
    add(SkillManager::Instance());
    add(BattlePlayerManager::Instance());
    if (!hasSaved)
        return;
    for (auto& bean : battleBeans) bean.save->Reload();
}

void BattleSaveManager::Save() {
    for (auto& bean : battleBeans) {
        if (!bean.alive)
            throw Engine::InvalidOperationError("Save of a battle scene that is gone");
        bean.save->Save();
    }
    hasSaved = true;
    StorageExtensions::SaveString(this, "hasSaved", "True", true);
}

}  // namespace Runtime::GameLogic::Managers
