/*
 * Declares the one sound manager, which asks to be kept across scene loads. A caller hands the
 * result of a clip getter to PlaySound, and the volume setters change the whole numbers that the
 * two rates turn into audio source volumes.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/SoundAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::Managers {

// Background music and sound effects with the player's two persisted volume settings. Effects
// play on a fixed pool of five players; when all are busy a new effect is dropped.
class SoundManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<SoundManager>,
                     public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic.Managers", "SoundManager")
    QUENDA_STORAGE_USER_NAME()

    using Clip = std::shared_ptr<const Engine::SoundAsset>;
    // Divisor for the stored music volume: 30 would play at 1.0, the default 10 plays at a third.
    static constexpr float BgmRate = 30;
    // Divisor for the effect setting, so the default 10 leaves the caller's volume as it is.
    static constexpr float SoundRate = 10;
    static constexpr int EffectPlayers = 5;

    bool IsDestroyOnLoad() const override { return false; }

    Engine::Routine LoadSoundAssets();
    void PlaySound(const Clip& clip, float volume);
    void SetBgmVolume(int volume);
    void SetEffectVolume(int volume);
    int BGMVolume() const { return bgmVolume; }
    int SoundVolume() const { return soundVolume; }

    // Null until LoadSoundAssets has delivered the clip, so fetch it when it is needed rather than
    // copying it early.
    const Clip& ClickClip() const { return clickClip; }
    const Clip& DeBuffClip() const { return deBuffClip; }
    const Clip& BuffClip() const { return buffClip; }
    const Clip& WinClip() const { return winClip; }
    const Clip& DefeatClip() const { return defeatClip; }
    const Clip& AtkClip() const { return atkClip; }
    Engine::AudioSource* Bgm() const { return bgm.Get(); }
    const std::vector<Engine::Ref<Engine::AudioSource>>& Sounds() const { return sounds; }

  protected:
    void OnCreated() override;

  private:
    // The players belong to the scene object; these Refs are tested before use because a player
    // can be gone.
    Engine::Ref<Engine::AudioSource> bgm;
    std::vector<Engine::Ref<Engine::AudioSource>> sounds;
    int bgmVolume = 10;
    int soundVolume = 10;
    Clip clickClip, deBuffClip, buffClip, winClip, defeatClip, atkClip;
};

}  // namespace Runtime::GameLogic::Managers
