/*
 * Holds the player's lasting data and combines it with the loaded profession tables. Init loads
 * the upgrade tables and professions, then InitUserData reads coins, bought levels and the
 * selected profession, replacing values that cannot be used. Coin changes update the field, notify
 * the UI and write to the store. Lookups by id go through SingleOfId, and bought levels are added
 * to a copy of the profession when a run needs its starting values.
 */
#include "Runtime/GameLogic/Managers/UserManager.h"

#include <algorithm>

#include "Runtime/Data/ModelKey.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/GameLogic/ThirdInterface/IUserInterface.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/PendingNotice.h"
#include "Runtime/Utils/TipUtil.h"
#include "engine/core/Errors.h"
#include "engine/core/IntMath.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

ENGINE_REGISTER_COMPONENT(Runtime::GameLogic::Managers::UserManager)

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Utils::AssetsLoadUtil;

namespace {
// The single entry with the id, or none; two are a data error.
template <class T>
T* SingleOfId(std::vector<T>& list, int id, const char* what) {
    // The scan goes on after a match so that a duplicate is noticed. The result points into the
    // vector and is valid only until the vector grows or is replaced.
    T* found = nullptr;
    for (auto& entry : list) {
        if (entry.id != id)
            continue;
        if (found)
            throw Engine::InvalidOperationError(
                std::string("Sequence contains more than one matching element: ") + what + " id " +
                std::to_string(id));
        found = &entry;
    }
    return found;
}
}  // namespace

void UserManager::OnCreated() {
    // Only the instance registered as current sets its state; another one leaves its fields at
    // their defaults.
    if (Current() != this)
        return;
    currentRoleId = 1;
}

Engine::Routine UserManager::Init(std::function<void()> finishAction) {
    // The component may be gone by the time a load finishes, so the callbacks and the code after
    // each wait test this reference before touching members.
    Engine::Ref<UserManager> self(this);
    // Emptied first because the loads append: a second Init would otherwise list each id twice,
    // and SingleOfId would throw.
    professionUpgradeConfigs.clear();
    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto upgrades = AssetsLoadUtil::LoadAllAssetSync<ProfessionUpgradeConfig>(
        "ProfessionUpgradeConfig1", [self](auto asset) {
            if (self && asset)
                self->professionUpgradeConfigs.push_back(asset->Value);
        });
    co_await std::move(upgrades);
    if (!self)
        co_return;
    professionConfigs.clear();
    auto professions = AssetsLoadUtil::LoadAllAssetSync<ProfessionConfig>("Profession1", [self](auto asset) {
        if (self && asset)
            self->professionConfigs.push_back(asset->Value);
    });
    co_await std::move(professions);
    if (!self)
        co_return;
    // Must follow the profession load, as the stored profession id is checked against that list.
    InitUserData();
    if (finishAction)
        finishAction();
}

void UserManager::InitUserData() {
    using Utils::PendingNotice;
    coin = StorageExtensions::GetInt(this, "Coin", 0);
    // A replaced value is written back without a flush, so that the next launch does not tell
    // the player again once anything is saved.
    if (coin < 0) {
        PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "Coin"),
                                    "a negative balance " + std::to_string(coin));
        coin = 0;
        StorageExtensions::SaveInt(this, "Coin", coin, false);
    }
    // Two degrees of damage are handled: a list that cannot be parsed is dropped whole and its key
    // deleted, while a readable list with bad entries is repaired and keeps the rest.
    try {
        userRoleDataList =
            StorageExtensions::GetObject<std::vector<ProfessionUpgradeData>>(this, "UserRoleDataList", {});
        if (RepairUserRoleData())
            StorageExtensions::SaveObject(this, "UserRoleDataList", userRoleDataList, false);
    } catch (const Engine::FormatError& error) {
        PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "UserRoleDataList"), error.what());
        userRoleDataList.clear();
        StorageExtensions::Delete(this, "UserRoleDataList");
    }
    // The field's present value, 1 after creation, serves as the default when nothing is stored.
    currentRoleId = StorageExtensions::GetInt(this, "CurrentRoleId", currentRoleId);
    // With no professions loaded there is nothing to fall back to, so the id is kept as it is.
    // This lookup also throws if two loaded professions share the id.
    if (!GetProfessionConfigOfId(currentRoleId) && !professionConfigs.empty()) {
        PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "CurrentRoleId"),
                                    "no profession has the id " + std::to_string(currentRoleId));
        currentRoleId = professionConfigs.front().id;
        StorageExtensions::SaveInt(this, "CurrentRoleId", currentRoleId, false);
    }
}

// Bought levels are counts and each profession has one record: a negative level or a second
// record is damage, not progress. The rest of the list is the player's and is kept.
bool UserManager::RepairUserRoleData() {
    bool repaired = false;
    const std::string key = StorageExtensions::GetKey(this, "UserRoleDataList");
    std::vector<ProfessionUpgradeData> kept;
    for (auto& data : userRoleDataList) {
        // The first record of a profession wins: for ids 1, 2, 1 the third is dropped. The
        // duplicate test must precede the repair and the move, so that a dropped record is not
        // also reported for its levels.
        if (std::any_of(kept.begin(), kept.end(), [&](auto& k) { return k.id == data.id; })) {
            Utils::PendingNotice::ValueDropped(key,
                                               "a second record for profession " + std::to_string(data.id));
            repaired = true;
            continue;
        }
        // Generic because the two maps have different key types. It changes levels in place and
        // leaves the other entries alone.
        auto repair = [&](auto& levels) {
            for (auto& [property, level] : levels)
                if (level < 0) {
                    Utils::PendingNotice::ValueDropped(key, "a negative level " + std::to_string(level) +
                                                                " of profession " + std::to_string(data.id));
                    level = 0;
                    repaired = true;
                }
        };
        repair(data.RoleAdditionalDic);
        repair(data.PlayerAdditionalDic);
        // The record is moved out here, so nothing may read data after this line.
        kept.push_back(std::move(data));
    }
    userRoleDataList = std::move(kept);
    return repaired;
}

bool UserManager::TryCost(int cost, bool isSave) {
    // A balance equal to the cost is enough: 100 coins pay a price of 100 and leave 0. On refusal
    // the player sees a tip, and neither the balance nor the store changes.
    if (coin < cost) {
        Utils::TipProperty tip;
        tip.Info = "金币不足";
        Utils::TipUtil::Tip(tip);
        return false;
    }
    coin = Engine::IntMath::Sub(coin, cost);
    // Listeners are told before the store is written, so they should take the balance from the
    // event or from Coin.
    EventDefine::UIEventDefine::CoinChanged::SendEventMessage(coin);
    StorageExtensions::SaveInt(this, "Coin", coin, isSave);
    return true;
}

void UserManager::AddCoin(int add, bool isSave) {
    // Saturation matters near the top of the int range, where a large reward stops at the limit
    // instead of turning the balance negative, which the next start would reset to 0.
    coin = Engine::IntMath::AddSaturated(coin, add);
    EventDefine::UIEventDefine::CoinChanged::SendEventMessage(coin);
    StorageExtensions::SaveInt(this, "Coin", coin, isSave);
}

void UserManager::SaveUserRoleData() {
    // Writes with a flush, so a cost taken earlier with isSave false can become durable together
    // with the bought level.
    StorageExtensions::SaveObject(this, "UserRoleDataList", userRoleDataList, true);
}

// The id should name a loaded profession. It is stored as given, and CurrentModelId throws when no
// profession has it.
void UserManager::SetCurrentRoleId(int id) {
    currentRoleId = id;
    StorageExtensions::SaveInt(this, "CurrentRoleId", id, true);
}

int UserManager::CurrentModelId() const {
    const ProfessionConfig* config = CurrentProfessionConfig();
    if (!config)
        throw Engine::KeyNotFoundError("No profession with id " + std::to_string(currentRoleId));
    // Strictly digits: "Unit12x" is not model 12.
    const std::optional<int> id = Data::ModelKey::Number(config->modelKey);
    if (!id)
        throw Engine::FormatError("Model key '" + config->modelKey + "' is not \"Unit\" followed by digits");
    return *id;
}

std::string UserManager::UserName() const {
    auto* user = ThirdInterface::IUserInterface::Current();
    // A fixed placeholder stands in for the name while no user interface object is current.
    return user ? user->Name() : std::string("内测版本无名字");
}

const UserManager::ProfessionConfig* UserManager::GetProfessionConfigOfId(int id) const {
    // The cast only lets the shared template take a const list; nothing is modified and the result
    // is const again.
    return SingleOfId(const_cast<std::vector<ProfessionConfig>&>(professionConfigs), id, "profession");
}

const UserManager::ProfessionUpgradeConfig* UserManager::GetProfessionUpgradeConfigOfId(int id) const {
    return SingleOfId(const_cast<std::vector<ProfessionUpgradeConfig>&>(professionUpgradeConfigs), id,
                      "upgrade table");
}

// The reference lasts until the list grows. Asking for a second profession that has no record
// appends one and can move the first, so do not hold two across such calls. Creating a record does
// not write to the store.
UserManager::ProfessionUpgradeData& UserManager::GetProfessionUpgradeDataOfId(int id) {
    if (ProfessionUpgradeData* found = SingleOfId(userRoleDataList, id, "upgrade data"))
        return *found;
    userRoleDataList.push_back(CreateProfessionUpgradeData(id));
    return userRoleDataList.back();
}

UserManager::ProfessionUpgradeData UserManager::CreateProfessionUpgradeData(int id) const {
    ProfessionUpgradeData data;
    data.id = id;
    // Every property the profession lists gets an explicit 0, which the price lookup in PayManager
    // needs. An id without a profession yields a record with empty maps.
    if (const ProfessionConfig* config = GetProfessionConfigOfId(id)) {
        for (auto& p : config->propertyConfigs) data.RoleAdditionalDic[p.propertyEnum] = 0;
        for (auto& b : config->beans) data.PlayerAdditionalDic[b.playerProperty] = 0;
    }
    return data;
}

UserManager::ProfessionConfig UserManager::CreateCurrentProfessionDataCalculate() {
    return CreateProfessionDataCalculateOfId(currentRoleId);
}

// Adds level times step to each starting value. A property of 100 with 3 bought levels and a step
// of 20 becomes 160. Missing or ambiguous data throws rather than giving a partly upgraded result.
UserManager::ProfessionConfig UserManager::CreateProfessionDataCalculateOfId(int id) {
    const ProfessionConfig* loaded = GetProfessionConfigOfId(id);
    if (!loaded)
        throw Engine::KeyNotFoundError("No profession with id " + std::to_string(id));
    ProfessionConfig copy = *loaded;  // value records: a deep copy
    // This may append to the user's records, but not to the profession list, so the pointer taken
    // above stays valid.
    const ProfessionUpgradeData& data = GetProfessionUpgradeDataOfId(id);
    const ProfessionUpgradeConfig* upgrade = GetProfessionUpgradeConfigOfId(id);
    // Finds the one entry that matches in either list of the copy and returns it by reference, so
    // the caller changes the copy itself. None or two throw, because the bonus would otherwise be
    // lost or land on an arbitrary entry.
    auto single = [id](auto& list, auto matches, const char* what) -> auto& {
        // A typed null pointer, with the element type taken from whichever list is passed.
        auto* found = static_cast<std::remove_reference_t<decltype(list[0])>*>(nullptr);
        for (auto& e : list)
            if (matches(e)) {
                if (found)
                    throw Engine::InvalidOperationError(std::string("Profession ") + std::to_string(id) +
                                                        " lists " + what + " twice");
                found = &e;
            }
        if (!found)
            throw Engine::KeyNotFoundError(std::string("Profession ") + std::to_string(id) +
                                           " has a bought level for " + what + " that it does not list");
        return *found;
    };
    for (auto& [p, level] : data.PlayerAdditionalDic) {
        // Skipped before any lookup, so a property without an upgrade step is accepted as long as
        // no level of it was bought.
        if (level < 1)
            continue;
        // A profession may lack an upgrade table altogether; that becomes an error only once a
        // bought level needs it.
        auto* step = upgrade ? upgrade->GetPlayerProperty(p) : nullptr;
        if (!step)
            throw Engine::KeyNotFoundError("Profession " + std::to_string(id) + " has no upgrade step for " +
                                           Engine::EnumToString(p));
        auto& bean = single(
            copy.beans, [p = p](auto& b) { return b.playerProperty == p; }, "a player property");
        bean.value = Engine::IntMath::Add(bean.value, Engine::IntMath::Mul(level, step->value));
    }
    // The same rules for role properties, which have their own step lookup and their own list in
    // the copy.
    for (auto& [p, level] : data.RoleAdditionalDic) {
        if (level < 1)
            continue;
        auto* step = upgrade ? upgrade->GetProperty(p) : nullptr;
        if (!step)
            throw Engine::KeyNotFoundError("Profession " + std::to_string(id) + " has no upgrade step for " +
                                           Engine::EnumToString(p));
        auto& prop = single(
            copy.propertyConfigs, [p = p](auto& d) { return d.propertyEnum == p; }, "a role property");
        prop.value = Engine::IntMath::Add(prop.value, Engine::IntMath::Mul(level, step->value));
    }
    return copy;
}

}  // namespace Runtime::GameLogic::Managers
