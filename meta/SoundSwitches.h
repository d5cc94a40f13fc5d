#pragma once
// The music, sound and vibration switches the settings and pause pop-ups share.
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"

namespace SoundSwitches {

// Flips the music switch; the background music stops or comes back with it.
inline void ToggleMusic() {
    bool& on = Qiv_LocalData::GetInstance().m_Bool_IsPlayMusic;
    on = !on;
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) {
        if (on)
            sound->ReBGaudio();
        else
            sound->StopBGaudio();
    }
}

inline void ToggleSound() {
    bool& on = Qiv_LocalData::GetInstance().m_Bool_IsPlaySound;
    on = !on;
}

inline void ToggleVibration() {
    bool& on = Qiv_LocalData::GetInstance().m_Bool_IsPlayVibration;
    on = !on;
}

}  // namespace SoundSwitches
