/*
 * Drives the sweep by writing shader values into this component's material each frame. OnEnable
 * restarts the timing and puts the material on the image, Update advances it through Step, and
 * OnDisable takes the material off again.
 */
#include "framework/Qiv_WipesLight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(Qiv_WipesLight)

void Qiv_WipesLight::Awake() {
    // The loaded asset is cloned because Step writes into the material, which would otherwise
    // change it for every other user of the asset.
    auto base = std::static_pointer_cast<const qiv::Material>(
        qiv::detail::LoadAsset(typeid(qiv::Material), "Shader/Materials/WipesLight"));
    m_Material_WipesLight = base ? base->Clone() : qiv::Material::Create("Shader/Materials/WipesLight");
}

void Qiv_WipesLight::OnCloned(const qiv::CloneMap&) {
    // A copy sweeps with a material of its own.
    if (m_Material_WipesLight) m_Material_WipesLight = m_Material_WipesLight->Clone();
}

void Qiv_WipesLight::UpdateVector() {
    // Sprites are whole pictures: the texture rectangle is the unit square.
    if (m_Material_WipesLight) m_Material_WipesLight->SetVector("_UvRect", {0, 0, 1, 1});
}

void Qiv_WipesLight::OnEnable() {
    m_Bool_IsFirst = false;
    m_Float_AniUseTime = 0;
    UpdateVector();
    if (auto* image = gameObject()->GetComponent<qiv::Image>()) image->SetMaterial(m_Material_WipesLight);
    // Sets the shader values at once, so the image isn't drawn with those of an earlier run.
    Step(0);
}

void Qiv_WipesLight::Update() {
    Step(qiv::Time::deltaTime());
}

void Qiv_WipesLight::OnDisable() {
    if (auto* image = gameObject()->GetComponent<qiv::Image>()) image->SetMaterial(nullptr);
}

void Qiv_WipesLight::Step(float deltaTime) {
    if (!m_Material_WipesLight) return;
    m_Float_AniUseTime += deltaTime;
    // The flag is still false during the first cycle, which therefore uses the first delay.
    const float delay = m_Bool_IsFirst ? m_Float_DelayTime : m_Float_FirstDelayTime;
    if (m_Float_AniUseTime > m_Float_Speed + delay) {
        m_Float_AniUseTime = 0;
        m_Bool_IsFirst = true;
    }
    // With speed 1 and delay 2, t is negative until 2 s and clamps to 0 (offset 3.14); at 2.5 s it
    // is 0.5 (offset 0). A speed of 0 would divide by zero, so t is then 1.
    const float t = m_Float_Speed > 0 ? (m_Float_AniUseTime - delay) / m_Float_Speed : 1.0f;
    m_Material_WipesLight->SetFloat("_OffsetX", qiv::Lerp(3.14f, -3.14f, std::clamp(t, 0.0f, 1.0f)));
    m_Material_WipesLight->SetInt("_Width", static_cast<int>(10 * m_Float_Width));
    m_Material_WipesLight->SetFloat("_Brightness", m_Float_Brightness);
    m_Material_WipesLight->SetFloat("_Angle", std::clamp(static_cast<float>(m_Int_Angle) / 90.0f, 0.0f, 1.0f));
    m_Material_WipesLight->SetColor("_ChangeColor", m_ChangeColor);
}
