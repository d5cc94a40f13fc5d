#pragma once
// The sounds of the letter board's spinning entry. The entry clips call these handlers from their events:
// the loop when the spin starts, one stop per roll strip, the loop's end when the spin ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"
#include "engine/template/Fields.h"

class Component_Game_KeyboardSpin : public qiv::Component {
    QIV_COMPONENT(Component_Game_KeyboardSpin)

  public:
    static constexpr const char* kLoopSound = "KeyboardSpin_Loop";
    static constexpr const char* kStopSound = "KeyboardSpin_1";

    std::vector<bool> m_List_TurntableRollState = std::vector<bool>(5, false);
    qiv::WeakRef<qiv::AudioSource> m_AudioSource_KeyboardSpin;

    void Init(const std::vector<bool>& rollState);
    void PlayAudioEffect_Loop();
    void PlayAudioEffect_Stop1() { PlayAudioEffect_Stop(0); }
    void PlayAudioEffect_Stop2() { PlayAudioEffect_Stop(1); }
    void PlayAudioEffect_Stop3() { PlayAudioEffect_Stop(2); }
    void PlayAudioEffect_Stop4() { PlayAudioEffect_Stop(3); }
    void PlayAudioEffect_Stop5() { PlayAudioEffect_Stop(4); }
    void PlayAudioEffect_Stop(int index);
    void PlayAudioEffect_LoopEnd();

    QIV_HANDLERS(Component_Game_KeyboardSpin, PlayAudioEffect_Loop, PlayAudioEffect_Stop1,
                 PlayAudioEffect_Stop2, PlayAudioEffect_Stop3, PlayAudioEffect_Stop4, PlayAudioEffect_Stop5,
                 PlayAudioEffect_LoopEnd)
};
