/*
 * Applies an active buff to its holder, with a strength of Layer times effectValue. TryWork deals
 * or heals that amount at the buff's own step and then lowers the layers through TryClear.
 * TryReplace instead takes the strength off incoming damage and works out the layers again from
 * what is left. Both report the real amount to the skill manager through the BuffWork trigger.
 */
#include "Runtime/Data/Buffs/BuffLoader.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/Data/ShowValueTypeEnum.h"
#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "engine/core/IntMath.h"
#include "engine/scene/SceneObject.h"

namespace Runtime::Data::Buffs {

using Skills::ESkillTrigger;
namespace IntMath = Engine::IntMath;

BuffLoader::BuffLoader(BuffConfig buff, int layer)
    : Buff(std::move(buff)), Layer(layer), skillManager(&BattleLogic::Managers::SkillManager::Instance()) {}

void BuffLoader::TryWork(BuffStep step, BattleLogic::Roles::Role& role, bool& hasBuff) {
    if (step != Buff.reduceStep || Layer < 1)
        return;
    // Three layers with an effectValue of 4 give 12.
    const int amount = IntMath::Mul(Layer, Buff.effectValue);
    switch (Buff.buffEffect) {
        case BuffEffect::Damage: {
            hasBuff = true;
            int reallyHurt = 0;
            // The damage takes the normal path, where shields and remaining Hp can lower it, so
            // the trigger below gets reallyHurt and not amount.
            role.Injured(amount, reallyHurt, Buff.buffName, ShowValueTypeEnum::Damage);
            if (skillManager)
                skillManager->TryUseSkill(role, ESkillTrigger::BuffWork, reallyHurt, Buff.id);
            break;
        }
        case BuffEffect::Cure: {
            hasBuff = true;
            int reallyCure = 0;
            role.Cure(amount, reallyCure, Buff.buffName);
            if (skillManager)
                skillManager->TryUseSkill(role, ESkillTrigger::BuffWork, reallyCure, Buff.id);
            break;
        }
        // A shield has no effect at its step and leaves hasBuff alone, yet it still loses layers
        // in TryClear below.
        case BuffEffect::Replace:
            break;
    }
    // Decay comes last, so this step's amount is based on the layers held before it.
    TryClear(role);
}

void BuffLoader::TryReplace(BattleLogic::Roles::Role& role, int& remain) {
    if (Buff.buffEffect != BuffEffect::Replace)
        return;
    const int capacity = IntMath::Mul(Layer, Buff.effectValue);
    const int absorbed = std::min(capacity, remain);
    remain = IntMath::Sub(remain, absorbed);
    // Only whole layers survive: 3 layers of 5 hit by 7 have 8 left, which makes 1 layer. The test
    // for 0 avoids a division by zero.
    Layer = Buff.effectValue == 0 ? 0 : IntMath::Div(IntMath::Sub(capacity, absorbed), Buff.effectValue);
    if (absorbed <= 0)
        return;
    if (auto* effects = BattleLogic::Managers::EffectManager::Current())
        if (Engine::SceneObject* model = role.GetSceneObject())
            effects->ShowNumber(ShowValueTypeEnum::Shield, absorbed, model->GetTransform());
    if (skillManager)
        skillManager->TryUseSkill(role, ESkillTrigger::BuffWork, absorbed, Buff.id);
}

void BuffLoader::TryClear(BattleLogic::Roles::Role&) {
    switch (Buff.reduceStyle) {
        case BuffReduceStyle::Clear:
            Layer = 0;
            break;
        case BuffReduceStyle::MinusOne:
            Layer = IntMath::Sub(Layer, 1);
            break;
        case BuffReduceStyle::Halve:
            // Integer division rounds down, so 5 layers go to 2, then 1, then 0.
            Layer = Layer / 2;
            break;
    }
}

// A buff that does not stack ignores the new layers and keeps its present count.
void BuffLoader::Add(int layer) {
    if (Buff.stackableEffect)
        Layer = IntMath::Add(Layer, layer);
}

}  // namespace Runtime::Data::Buffs
