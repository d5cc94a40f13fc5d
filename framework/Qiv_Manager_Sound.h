#pragma once
// The sound player: looping background music, one track at a time, faded in over 2 s from volume 0 and
// resumed where each track was left; short effects on a growing set of sources, the first idle one reused.
// Both obey the music and sound switches of the save record.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/Routine.h"
#include "engine/platform/Audio.h"
#include "engine/template/Fields.h"

class Qiv_Manager_Sound : public qiv::Component {
    QIV_COMPONENT(Qiv_Manager_Sound)

  public:
    // Every clip of the packaged folder "AudioCilp", by asset name (built by Init).
    std::map<std::string, qiv::AudioClipPtr, std::less<>> _soundDictionary;
    bool m_Bool_IsInit = false;
    // Scene value: the music source.
    qiv::WeakRef<qiv::AudioSource> bgAudioSource;
    // Effect sources in creation order; the list only grows.
    std::vector<qiv::WeakRef<qiv::AudioSource>> audioSourceEffectList;
    // Last playback position of each music track, by clip name.
    std::map<std::string, float, std::less<>> m_Dict_BgTime;
    std::string m_Str_OldBgName;

    // The instance, or null until the object is created.
    static Qiv_Manager_Sound* GetInstance();

    // Builds the clip table anew from every clip of "AudioCilp".
    void Init();
    // Switches the music to the named track (see the class comment); false without a music source or when
    // that track is already on the source.
    bool PlayBGaudio(const std::string& audioName);
    void StopBGaudio();
    void ReBGaudio();
    float GetBGaudioTime() const;
    void SetMusicVolume(float volume);
    // Plays an effect; null while sound is off, before Init, or for an unknown name (logged).
    qiv::AudioSource* PlayAudioEffect(const std::string& audioEffectName, bool bool_IsLoop = false);

    void Awake() override;
    void OnDestroy() override;

    QIV_FIELDS(Qiv_Manager_Sound, bgAudioSource)
};
