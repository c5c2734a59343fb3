#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Data/Profession/ProfessionConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::Managers {

// What the player keeps between runs: coins, the professions with their upgrade tables, the
// bought upgrade levels and the selected profession.
class UserManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<UserManager>,
                    public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic.Managers", "UserManager")
    QUENDA_STORAGE_USER_NAME()

    using ProfessionConfig = Data::Profession::ProfessionConfig;
    using ProfessionUpgradeConfig = Data::Profession::ProfessionUpgradeConfig;
    using ProfessionUpgradeData = Data::Profession::ProfessionUpgradeData;

    bool IsDestroyOnLoad() const override { return false; }

    // Start-up: loads the upgrade tables, then the professions, then the stored user data.
    Engine::Routine Init(std::function<void()> finishAction);
    // Reads the stored values; one that cannot be used is reported and replaced by its default
    // (a profession id that names no loaded profession by the first profession).
    void InitUserData();
    // Both send UIEventDefine::CoinChanged with the new balance. isSave false leaves the flush
    // to a later write, so a purchase or the end of a run becomes durable in one step. The
    // balance saturates instead of wrapping.
    bool TryCost(int cost, bool isSave = true);
    void AddCoin(int add, bool isSave = true);
    void SaveUserRoleData();

    int Coin() const { return coin; }
    int CurrentRoleId() const { return currentRoleId; }
    void SetCurrentRoleId(int id);
    const std::vector<ProfessionConfig>& ProfessionConfigs() const { return professionConfigs; }
    const std::vector<ProfessionUpgradeConfig>& ProfessionUpgradeConfigs() const {
        return professionUpgradeConfigs;
    }
    const std::vector<ProfessionUpgradeData>& UserRoleDataList() const { return userRoleDataList; }
    int ProfessionCount() const { return static_cast<int>(professionUpgradeConfigs.size()); }
    static constexpr int FirstProfessionId = 1;
    int CurrentModelId() const;
    std::string UserName() const;

    const ProfessionConfig* CurrentProfessionConfig() const { return GetProfessionConfigOfId(currentRoleId); }
    const ProfessionUpgradeConfig* CurrentProfessionUpgradeConfig() const {
        return GetProfessionUpgradeConfigOfId(currentRoleId);
    }
    ProfessionUpgradeData& CurrentProfessionUpgradeData() {
        return GetProfessionUpgradeDataOfId(currentRoleId);
    }
    const ProfessionConfig* GetProfessionConfigOfId(int id) const;
    const ProfessionUpgradeConfig* GetProfessionUpgradeConfigOfId(int id) const;
    // The record of bought levels; created (and kept for the next save) when there is none.
    ProfessionUpgradeData& GetProfessionUpgradeDataOfId(int id);
    ProfessionUpgradeData CreateProfessionUpgradeData(int id) const;
    ProfessionConfig CreateCurrentProfessionDataCalculate();
    // The profession's starting values with the bought upgrades added; the loaded record is untouched.
    ProfessionConfig CreateProfessionDataCalculateOfId(int id);

  protected:
    void OnCreated() override;

  private:
    // Returns whether anything had to be repaired.
    bool RepairUserRoleData();

    int coin = 0;
    int currentRoleId = 1;
    std::vector<ProfessionUpgradeConfig> professionUpgradeConfigs;
    std::vector<ProfessionConfig> professionConfigs;
    std::vector<ProfessionUpgradeData> userRoleDataList;
};

}  // namespace Runtime::GameLogic::Managers
