/*
 * Runs the blur fade as a small state machine. ShowBlur and HideBlur restart the timer and set the
 * direction, Update advances it through StepFade, and Publish copies the fields to the shared
 * screen blur. LateUpdate publishes too, so the fields still reach it while no fade runs.
 */
#include "framework/Qiv_BlurOptimized.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/template/Registry.h"
#include "engine/ui/ScreenBlur.h"

QIV_REGISTER_COMPONENT(Qiv_BlurOptimized)

namespace {
constexpr float kFadeTime = 0.2f;
}  // namespace

void Qiv_BlurOptimized::ShowBlur() {
    m_HideTime = kFadeTime;
    m_UseTime = 0;
    m_ShowAniState = 2;
    // While the component is disabled this step updates the fields but publishes nothing.
    StepFade();
}

void Qiv_BlurOptimized::HideBlur() {
    m_HideTime = kFadeTime;
    m_UseTime = 0;
    m_ShowAniState = 1;
}

void Qiv_BlurOptimized::StepFade() {
    if (m_ShowAniState == 0) return;
    m_UseTime += qiv::Time::deltaTime();
    float a = m_UseTime / m_HideTime;
    // Fading out runs the ramp backwards: 0.05 s in, a is 0.25, turned to 0.75, and the size is
    // 4.25.
    if (m_ShowAniState == 1) a = 1 - a;
    downsample = 1;
    blurSize = qiv::Lerp(2.0f, 5.0f, std::clamp(a, 0.0f, 1.0f));
    blurIterations = 2;
    // Frame times summed in float fall a hair short of the duration they add up to.
    if (m_UseTime >= m_HideTime - 1e-6f) {
        const bool fadedOut = m_ShowAniState == 1;
        downsample = 1;
        blurSize = 5;
        blurIterations = 2;
        m_ShowAniState = 0;
        if (fadedOut) SetEnabled(false);
    }
    // Skipped after a finished fade out, where publishing on would bring the blur back.
    if (enabled()) Publish(true);
}

void Qiv_BlurOptimized::Update() {
    StepFade();
}

void Qiv_BlurOptimized::LateUpdate() {
    Publish(CheckResources());
}

void Qiv_BlurOptimized::OnEnable() {
    Publish(CheckResources());
}

void Qiv_BlurOptimized::OnDisable() {
    Publish(false);
}

void Qiv_BlurOptimized::Publish(bool on) const {
    qiv::ScreenBlur& blur = qiv::ScreenBlur::Get();
    blur.enabled = on;
    blur.downsample = downsample;
    blur.blurSize = blurSize;
    blur.blurIterations = blurIterations;
    blur.blurType = static_cast<int>(blurType);
}
