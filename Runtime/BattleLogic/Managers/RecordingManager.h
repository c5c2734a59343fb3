#pragma once
#include <string>

#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Runtime::BattleLogic::Managers {

// Turns every change of hit points into one line of the battle log, and keeps per record name
// the damage enemies took since the run last moved on (the hero's damage statistics).
class RecordingManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<RecordingManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "RecordingManager")
    using Records = Quenda::Toolkit::OrderedMap<std::string, int>;
    using RecordEvent = EventDefine::BattleEvent::BattleInEvent::RecordEvent;

    bool IsDestroyOnLoad() const override { return true; }

    void OnRecord(const RecordEvent& e);
    void OnRecordBuff(const EventDefine::BattleEvent::BattleInEvent::RecordBuffEvent& e);
    void SendInfo(const RecordEvent& e);
    void SendDamageInfo(const RecordEvent& e);
    void SendCureInfo(const RecordEvent& e);
    void SendTrimInfo(const RecordEvent& e);
    void SendBuffInfo(const RecordEvent& e);
    void RecordPlayer(const RecordEvent& e);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);
    void ClearCurrent() { playerCurrentRecording.Clear(); }
    const Records& PlayerCurrentRecording() const { return playerCurrentRecording; }

  protected:
    void OnCreated() override;

  private:
    void PublishRecords();
    Records playerCurrentRecording;
};

}  // namespace Runtime::BattleLogic::Managers
