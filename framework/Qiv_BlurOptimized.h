#pragma once
// The blur behind blur-kind screens, on the main camera: its strength fades between 2 and 5 over 0.2 s when
// shown and hidden, and the effect disables itself at the end of a fade out. While enabled it hands its
// values to the drawing back end's screen blur each frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class Qiv_BlurOptimized : public qiv::Component {
    QIV_COMPONENT(Qiv_BlurOptimized)

  public:
    enum class BlurType : std::int32_t { StandardGauss = 0, SgxGauss = 1 };

    std::int32_t downsample = 1;
    float blurSize = 3;
    std::int32_t blurIterations = 2;
    BlurType blurType = BlurType::StandardGauss;

    float m_HideTime = 0.2f;
    float m_UseTime = 0;
    // 0 idle, 1 fading out, 2 fading in.
    std::int32_t m_ShowAniState = 0;

    // Fade in over 0.2 s; the first step runs at once.
    void ShowBlur();
    // Fade out over 0.2 s, then the effect disables itself.
    void HideBlur();
    // One step of the fade by the frame time (nothing while idle).
    void StepFade();
    // Whether the device can draw the effect; the back end's screen blur always can.
    bool CheckResources() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    QIV_FIELDS(Qiv_BlurOptimized, downsample, blurSize, blurIterations, blurType)

  private:
    void Publish(bool enabled) const;
};

QIV_ENUM_NAMES(Qiv_BlurOptimized::BlurType, StandardGauss, SgxGauss)
