/*
 * Plays looping background music and short effects through audio sources added to the manager's
 * own scene object. Creation reads both stored volumes, starts the music, builds the effect
 * players and then launches a routine that fills the clip fields one after another. PlaySound
 * takes a free player and combines the caller's volume with the stored setting, while the setters
 * store a new volume at once.
 */
#include "Runtime/GameLogic/Managers/SoundManager.h"

#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::GameLogic::Managers::SoundManager)

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Utils::AssetsLoadUtil;

void SoundManager::OnCreated() {
    if (SoundManager::Current() != this)
        return;  // a duplicate about to go
    bgmVolume = StorageExtensions::GetInt(this, "BGMVolume", 10);
    soundVolume = StorageExtensions::GetInt(this, "SoundVolume", 10);
    auto& object = GetSceneObject();
    if (!object.GetComponent<Engine::AudioListener>())
        object.AddComponent<Engine::AudioListener>();
    auto& music = object.AddComponent<Engine::AudioSource>();
    music.SetClip(AssetsLoadUtil::LoadAsset<Engine::SoundAsset>("BGM_01"));
    music.SetLoop(true);
    // BgmRate is a float, so nothing is truncated: the default 10 gives 10 / 30, about 0.33.
    music.SetVolume(bgmVolume / BgmRate);
    music.Play();
    bgm = Engine::Ref<Engine::AudioSource>(&music);
    for (int i = 0; i < EffectPlayers; ++i) {
        auto& player = object.AddComponent<Engine::AudioSource>();
        player.SetLoop(false);
        sounds.emplace_back(&player);
    }
    GameManager::Instance().StartRoutine(LoadSoundAssets());
}

Engine::Routine SoundManager::LoadSoundAssets() {
    // The load callbacks run later, when this manager may be gone, so they test this Ref before
    // writing a field.
    Engine::Ref<SoundManager> self(this);
    struct Slot {
        const char* address;
        Clip SoundManager::*field;
    };
    static const Slot slots[] = {
        {"ClickSound", &SoundManager::clickClip},   {"DebuffSound", &SoundManager::deBuffClip},
        {"BuffSound", &SoundManager::buffClip},     {"WinSound", &SoundManager::winClip},
        {"DefeatSound", &SoundManager::defeatClip}, {"AtkSound", &SoundManager::atkClip}};
    for (const Slot& slot : slots) {
        // The routine is built before the co_await: g++ 12 mishandles temporaries inside one.
        auto load = AssetsLoadUtil::LoadAssetSync<Engine::SoundAsset>(slot.address, [self, slot](auto clip) {
            if (self)
                (*self).*slot.field = std::move(clip);
        });
        co_await std::move(load);
    }
}

void SoundManager::PlaySound(const Clip& clip, float volume) {
    // A clip stays null until its load has finished, so an early call plays nothing.
    if (!clip)
        return;
    for (auto& player : sounds) {
        if (!player || player->IsPlaying())
            continue;
        // Set on every play, because a pooled player may still have the volume of its last effect.
        // Setting 5 with volume 1 gives 5 * 1 / 10 = 0.5.
        player->SetVolume(soundVolume * volume / SoundRate);
        player->SetClip(clip);
        player->Play();
        return;
    }
}

void SoundManager::SetBgmVolume(int volume) {
    bgmVolume = volume;
    StorageExtensions::SaveInt(this, "BGMVolume", volume, true);
    if (bgm)
        bgm->SetVolume(bgmVolume / BgmRate);
}

void SoundManager::SetEffectVolume(int volume) {
    // Effects already playing keep their volume; the new setting counts from the next PlaySound.
    soundVolume = volume;
    StorageExtensions::SaveInt(this, "SoundVolume", volume, true);
}

}  // namespace Runtime::GameLogic::Managers
