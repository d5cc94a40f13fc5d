/*
 * Plays looping music on one source and short effects on a set of reusable sources, with clips
 * taken from a table that Init fills. PlayBGaudio stores the position of the track it replaces,
 * starts the new one where it was last left and hands the volume to a fade routine. Awake puts the
 * component into an engine slot, where GetInstance finds it until OnDestroy empties the slot.
 */
#include "framework/Qiv_Manager_Sound.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"

QIV_REGISTER_COMPONENT(Qiv_Manager_Sound)

namespace {

// Engine systems are told apart by their type name: the name is unique in the program.
struct SoundPlayerSlot : qiv::EngineSystem {
    qiv::WeakRef<Qiv_Manager_Sound> instance;
};

constexpr float kFadeSeconds = 2.0f;

// The music fade: every frame the volume at elapsed / 2 s, then the elapsed time grows by the frame time;
// exactly 1 once 2 s have passed.
qiv::Routine FadeIn(qiv::WeakRef<qiv::AudioSource> source) {
    const float from = source ? source->volume() : 0.0f;
    float elapsed = 0;
    while (elapsed < kFadeSeconds) {
        // The source may be destroyed between frames, so the reference is resolved anew after
        // every wait.
        qiv::AudioSource* s = source.get();
        if (!s) co_return;
        // Starting from volume 0, 0.5 s into the fade gives 0.5 / 2 = 0.25.
        s->SetVolume(qiv::Lerp(from, 1.0f, elapsed / kFadeSeconds));
        elapsed += qiv::Time::deltaTime();
        co_await qiv::EndOfFrame();
    }
    if (qiv::AudioSource* s = source.get()) s->SetVolume(1);
}

}  // namespace

Qiv_Manager_Sound* Qiv_Manager_Sound::GetInstance() {
    // Null is a normal answer here, with no live engine or no slot yet, so callers must test for
    // it.
    qiv::Engine* engine = qiv::Engine::Live();
    auto* slot = engine ? engine->FindSystem<SoundPlayerSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void Qiv_Manager_Sound::Awake() {
    qiv::Engine::Instance().System<SoundPlayerSlot>().instance = this;
}

void Qiv_Manager_Sound::OnDestroy() {
    qiv::Engine* engine = qiv::Engine::Live();
    auto* slot = engine ? engine->FindSystem<SoundPlayerSlot>() : nullptr;
    // Only the registered instance empties the slot; another player being destroyed must not
    // remove the current one.
    if (slot && slot->instance.get() == this) slot->instance.reset();
}

void Qiv_Manager_Sound::Init() {
    _soundDictionary.clear();
    for (auto& clip : qiv::Mixer::Instance().LoadFolder("AudioCilp")) _soundDictionary[clip->name] = clip;
    m_Bool_IsInit = true;
}

bool Qiv_Manager_Sound::PlayBGaudio(const std::string& audioName) {
    qiv::AudioSource* source = bgAudioSource.get();
    if (!source) return false;
    auto it = _soundDictionary.find(audioName);
    if (it != _soundDictionary.end()) {
        // Returns before the volume is touched, so asking for the running track does not restart
        // its fade.
        if (source->clip() == it->second) return false;
        if (source->clip()) m_Dict_BgTime[m_Str_OldBgName] = source->time();
        source->SetClip(it->second);
        source->loop = true;
        auto pos = m_Dict_BgTime.find(audioName);
        source->SetTime(pos == m_Dict_BgTime.end() ? 0.0f : pos->second);
        source->Play();
    }
    // The fade takes the source's volume as its starting point, so this 0 must be set before the
    // routine starts.
    source->SetVolume(0);
    if (Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance())
        qiv::StartRoutine(fm->gameObject(), FadeIn(qiv::WeakRef<qiv::AudioSource>(source)));
    // With music off the new track is still put on the source and then paused, so a later
    // ReBGaudio continues with it.
    if (!Qiv_LocalData::GetInstance().m_Bool_IsPlayMusic) source->Pause();
    m_Str_OldBgName = audioName;
    return true;
}

void Qiv_Manager_Sound::StopBGaudio() {
    if (qiv::AudioSource* source = bgAudioSource.get()) source->Pause();
}

void Qiv_Manager_Sound::ReBGaudio() {
    if (qiv::AudioSource* source = bgAudioSource.get()) source->UnPause();
}

float Qiv_Manager_Sound::GetBGaudioTime() const {
    const qiv::AudioSource* source = bgAudioSource.get();
    return source ? source->time() : 0.0f;
}

void Qiv_Manager_Sound::SetMusicVolume(float volume) {
    if (qiv::AudioSource* source = bgAudioSource.get()) source->SetVolume(volume);
}

qiv::AudioSource* Qiv_Manager_Sound::PlayAudioEffect(const std::string& audioEffectName, bool bool_IsLoop) {
    if (!Qiv_LocalData::GetInstance().m_Bool_IsPlaySound) return nullptr;
    if (!m_Bool_IsInit) return nullptr;
    auto it = _soundDictionary.find(audioEffectName);
    if (it == _soundDictionary.end()) {
        qiv::LogInfo("音效播放错误" + audioEffectName);
        return nullptr;
    }
    qiv::AudioSource* source = nullptr;
    for (auto& ref : audioSourceEffectList) {
        qiv::AudioSource* s = ref.get();
        if (s && !s->isPlaying()) {
            source = s;
            break;
        }
    }
    if (!source) {
        // Reached only when no existing source is idle, so a new effect does not cut off one that
        // is playing.
        source = gameObject()->AddComponent<qiv::AudioSource>();
        audioSourceEffectList.emplace_back(source);
    }
    source->SetClip(it->second);
    // Set for every effect, because a reused source still carries the flag of the effect before
    // it.
    source->loop = bool_IsLoop;
    source->Play();
    return source;
}
