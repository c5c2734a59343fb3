/*
 * Plays a timed clip above the game and reports through a callback how it ended. Play instantiates
 * the layer and hands it to Begin; each update then advances the clock, which moves the hero,
 * fires strikes, drops coins and fills the progress bar. The stored callback doubles as the
 * running flag. Finish and OnDestroy both empty it before calling it, so the close button, the
 * clock and a scene change cannot report the same clip twice.
 */
#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::GameLogic::ThirdInterface::RewardVideoOverlay)

namespace Runtime::GameLogic::ThirdInterface {
namespace {
// Set by Begin and not cleared at the end, which is why Showing() also tests the overlay's
// callback.
Engine::Ref<RewardVideoOverlay> showing;

using BattleLogic::Roles::AnimationObject;
using BattleLogic::Roles::AnimationState;
using Engine::AdLibrary;

// The clip's script, in shares of its length: the hero runs in, strikes while coins pour,
// then stands while the reward is announced.
constexpr float RunShare = 0.3f;
// In a 20 second clip the run ends at 6 s and the striking at 17 s.
constexpr float StrikeEndShare = 0.85f;
constexpr float StrikeEvery = 0.6f;
constexpr float RunFromX = -330, StrikeX = -80;
constexpr float CoinDrop = 140, CoinFallSeconds = 0.35f;

void PlayHero(Engine::SceneObject* hero, AnimationState state) {
    if (auto* animation = hero ? hero->GetComponent<AnimationObject>() : nullptr)
        animation->PlayAnimation(state);
}

void PlaySound(const Managers::SoundManager::Clip& (Managers::SoundManager::*clip)() const) {
    // The clip is passed as a getter, so it is looked up only when there is a sound manager to
    // ask.
    if (auto* sound = Managers::SoundManager::Current())
        sound->PlaySound((sound->*clip)(), 1);
}

}  // namespace

void RewardVideoOverlay::Configure(const Engine::TemplateFields& fields) {
    close = Engine::Ref<Engine::Button>(fields.GetComponent<Engine::Button>("close"));
    countdown = Engine::Ref<Engine::Text>(fields.GetComponent<Engine::Text>("countdown"));
    hint = Engine::Ref<Engine::Text>(fields.GetComponent<Engine::Text>("hint"));
    progress = Engine::Ref<Engine::Image>(fields.GetComponent<Engine::Image>("progress"));
    stage = Engine::Ref<Engine::SceneObject>(fields.GetObject("stage"));
    heroModel = fields.GetString("heroModel");
    for (Engine::SceneObject* coin : fields.GetObjects("coins")) {
        // Hidden until a strike releases it; the height it has in the template is kept as the
        // place where it lands.
        coin->SetActive(false);
        coins.push_back(
            {Engine::Ref<Engine::SceneObject>(coin), coin->GetTransform().AnchoredPosition().y, 0});
    }
    // The template's width counts as the full bar, so it is read before ShowCountdown first
    // changes it.
    if (progress)
        progressWidth = progress->GetTransform().SizeDelta().x;
}

void RewardVideoOverlay::Play(const AdLibrary::Video& video, std::function<void(AdLibrary::VideoEnd)> ended) {
    auto layer = Engine::Resources::Load(TemplateName);
    auto* overlay = layer ? layer->Instantiate(nullptr).GetComponent<RewardVideoOverlay>() : nullptr;
    // The caller still gets its answer when the template is missing or carries no overlay
    // component.
    if (!overlay) {
        ended(AdLibrary::VideoEnd::Failed);
        return;
    }
    overlay->Begin(video.Seconds, std::move(ended));
}

RewardVideoOverlay* RewardVideoOverlay::Showing() {
    return showing && showing->ended ? showing.Get() : nullptr;
}

void RewardVideoOverlay::Begin(float length, std::function<void(AdLibrary::VideoEnd)> onEnded) {
    showing = Engine::Ref<RewardVideoOverlay>(this);
    seconds = length;
    ended = std::move(onEnded);
    if (close) {
        // The handler holds a Ref instead of this, so a click that arrives after the overlay is
        // gone does nothing.
        Engine::Ref<RewardVideoOverlay> self(this);
        close->OnClick().Add([self] {
            if (self)
                self->Finish(AdLibrary::VideoEnd::Skipped);
        });
    }
    if (stage && !heroModel.empty())
        hero = Utils::AssetsLoadUtil::LoadSceneObject(heroModel, "Hero", stage.Get());
    if (hero)
        hero->GetTransform().SetAnchoredPosition({RunFromX, 0});
    PlayHero(hero.Get(), AnimationState::Run);
    ShowCountdown();
}

float RewardVideoOverlay::Remaining() const {
    return std::max(0.0f, seconds - elapsed);
}

void RewardVideoOverlay::OnUpdate() {
    // Covers updates before Begin and any that still come after Finish has emptied the callback.
    if (!ended)
        return;
    // Animate needs both ends of the frame to tell which moments of the script were crossed in it.
    const float previous = elapsed;
    // Real time: the clip plays on while a paused battle stands still.
    elapsed += Engine::Time::UnscaledDeltaTime();
    Animate(previous);
    ShowCountdown();
    if (elapsed >= seconds)
        Finish(AdLibrary::VideoEnd::Completed);
}

void RewardVideoOverlay::Animate(float previous) {
    const float runEnd = seconds * RunShare, strikeEnd = seconds * StrikeEndShare;
    if (hero && elapsed <= runEnd)
        hero->GetTransform().SetAnchoredPosition({RunFromX + (StrikeX - RunFromX) * elapsed / runEnd, 0});
    // One strike at each beat crossed this frame.
    auto beats = [&](float t) {
        // Counts the beats due by time t; the +1 puts the first at the end of the run. In a 10 s
        // clip the run ends at 3 s, so t = 3.7 gives 2, and from 8.5 s on the count stays at 10.
        return t < runEnd ? 0 : static_cast<int>((std::min(t, strikeEnd) - runEnd) / StrikeEvery) + 1;
    };
    // A long frame can cross several beats and then strikes several times, so the number of
    // strikes does not depend on the frame rate.
    for (int beat = beats(previous); beat < beats(elapsed); ++beat) Strike();
    // The strike ends on the clip's clock: the animator's own runs on game time, which stands
    // still in a paused battle.
    const float strikeEnds = lastStrikeAt + AnimationObject::GetAnimationTime(AnimationState::Attack);
    // lastStrikeAt starts at 0, so without the strikes test the hero could fall idle in the middle
    // of his run.
    if (strikes > 0 && previous < strikeEnds && elapsed >= strikeEnds)
        PlayHero(hero.Get(), AnimationState::Idle);
    if (previous < strikeEnd && elapsed >= strikeEnd) {
        PlayHero(hero.Get(), AnimationState::Idle);
        PlaySound(&Managers::SoundManager::WinClip);
        if (hint)
            hint->SetText("奖励即将到账");
    }
    for (auto& coin : coins) {
        if (!coin.object || !coin.object->ActiveSelf())
            continue;
        const float fall = std::clamp((elapsed - coin.bornAt) / CoinFallSeconds, 0.0f, 1.0f);
        auto position = coin.object->GetTransform().AnchoredPosition();
        // The fall slows towards its end: a coin starts 140 above its base, is 35 above it at half
        // time, and rests on it after 0.35 s.
        coin.object->GetTransform().SetAnchoredPosition(
            {position.x, coin.baseY + CoinDrop * (1 - fall) * (1 - fall)});
    }
}

void RewardVideoOverlay::Strike() {
    lastStrikeAt = elapsed;
    PlayHero(hero.Get(), AnimationState::Attack);
    PlaySound(&Managers::SoundManager::AtkClip);
    // There may be more beats than coins; the later strikes then keep their motion and sound but
    // release nothing.
    if (strikes < static_cast<int>(coins.size())) {
        Coin& coin = coins[static_cast<std::size_t>(strikes)];
        coin.bornAt = elapsed;
        if (coin.object)
            coin.object->SetActive(true);
    }
    ++strikes;
}

void RewardVideoOverlay::ShowCountdown() {
    const float left = Remaining();
    // Rounded up, so 4.2 s left reads 5 and 0 appears only when the time is over.
    if (countdown)
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (progress && seconds > 0) {
        auto size = progress->GetTransform().SizeDelta();
        progress->GetTransform().SetSizeDelta({progressWidth * (1 - left / seconds), size.y});
    }
}

void RewardVideoOverlay::Finish(AdLibrary::VideoEnd end) {
    // Taken out first because destroying the object leads to OnDestroy, which would report Skipped
    // if the callback were still stored.
    auto report = std::exchange(ended, nullptr);
    if (!report)
        return;
    Engine::World::Current().Destroy(GetSceneObject());
    report(end);
}

// Gone before the end (the scene was replaced under it): the video was not watched.
void RewardVideoOverlay::OnDestroy() {
    if (auto report = std::exchange(ended, nullptr))
        report(AdLibrary::VideoEnd::Skipped);
}

}  // namespace Runtime::GameLogic::ThirdInterface
