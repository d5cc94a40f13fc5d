/*
 * Plays a looping sound for the spin, keeps its source so that the end handler can stop it, and
 * adds a vibration and a stop sound for each strip flagged through Init; until Init supplies
 * flags, the default list keeps the stops silent.
 */
#include "game/Component_Game_KeyboardSpin.h"

#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Component_Game_KeyboardSpin)

void Component_Game_KeyboardSpin::Init(const std::vector<bool>& rollState) {
    m_List_TurntableRollState = rollState;
}

void Component_Game_KeyboardSpin::PlayAudioEffect_Loop() {
    auto* sound = Qiv_Manager_Sound::GetInstance();
    m_AudioSource_KeyboardSpin =
        qiv::WeakRef<qiv::AudioSource>(sound ? sound->PlayAudioEffect(kLoopSound, true) : nullptr);
}

void Component_Game_KeyboardSpin::PlayAudioEffect_Stop(int index) {
    // With five flags, indices 0 to 4 pass; others are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= m_List_TurntableRollState.size()) return;
    if (!m_List_TurntableRollState[static_cast<std::size_t>(index)]) return;
    Tool::Vibrate(1);
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(kStopSound);
}

void Component_Game_KeyboardSpin::PlayAudioEffect_LoopEnd() {
    if (qiv::AudioSource* source = m_AudioSource_KeyboardSpin.get()) source->Stop();
    m_AudioSource_KeyboardSpin = qiv::WeakRef<qiv::AudioSource>();
}
