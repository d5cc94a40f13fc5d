/*
 * Turns pointer events into press feedback and a click. Down saves the background materials and
 * swaps in the brightness one; up or a drag off puts them back. m_Bool_IsClick, set by down and
 * cleared by exit or click, decides whether a click counts.
 */
#include "framework/Qiv_Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_Sound.h"

QIV_REGISTER_COMPONENT(Qiv_Button)

namespace {
constexpr float kPressSeconds = 0.1f;
}  // namespace

void Qiv_Button::Awake() {
    m_Array_OldMaterial.assign(m_Array_Background.size(), nullptr);
    m_Material_Gray = std::static_pointer_cast<const qiv::Material>(
        qiv::detail::LoadAsset(typeid(qiv::Material), "Shader/Materials/Gray"));
    m_Trans_My = &transform();
    m_Float_DefauleScale = transform().localScale().x;
    m_Bool_IsClick = false;
}

void Qiv_Button::OnCloned(const qiv::CloneMap&) {
    // The clone must not hold the source's tween or transform, so both are cleared.
    scaleTween_ = {};
    m_Trans_My = nullptr;
}

void Qiv_Button::OnPointerEnter(qiv::PointerEventData&) {}

void Qiv_Button::OnPointerDown(qiv::PointerEventData&) {
    m_Bool_IsClick = true;
    // The list may have changed size since Awake; this keeps the index below in range.
    m_Array_OldMaterial.resize(m_Array_Background.size());
    for (std::size_t i = 0; i < m_Array_Background.size(); ++i) {
        qiv::Image* image = m_Array_Background[i].get();
        if (!image) continue;
        m_Array_OldMaterial[i] = image->material();
        image->SetMaterial(std::const_pointer_cast<qiv::Material>(m_Material_Brigtness));
    }
    // The target is relative to the rest scale: 0.95 of 1.2 gives 1.14.
    if (m_Float_PressScale != 1) ScaleTo(m_Float_PressScale * m_Float_DefauleScale);
}

void Qiv_Button::OnPointerUp(qiv::PointerEventData&) {
    // m_Bool_IsClick stays set here, or the click that follows the release would be dropped.
    RestoreMaterials();
    ScaleTo(m_Float_DefauleScale);
}

void Qiv_Button::OnPointerExit(qiv::PointerEventData&) {
    // With no press pending, going on would put back materials saved by an earlier press, undoing
    // a later SetGray.
    if (!m_Bool_IsClick) return;
    m_Bool_IsClick = false;
    RestoreMaterials();
    ScaleTo(m_Float_DefauleScale);
}

void Qiv_Button::OnPointerClick(qiv::PointerEventData&) {
    if (!m_Bool_IsClick) return;
    m_Bool_IsClick = false;
    m_ClickedEvent_OnClick.Invoke();
    if (m_Bool_IsPlaySound)
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance())
            sound->PlayAudioEffect(m_Str_AudioName.empty() ? "Btn" : m_Str_AudioName);
}

void Qiv_Button::OnSubmit() {
    qiv::LogInfo("提交");
}

void Qiv_Button::SetGray(bool gray) {
    for (auto& ref : m_Array_Background)
        if (qiv::Image* image = ref.get())
            image->SetMaterial(gray ? std::const_pointer_cast<qiv::Material>(m_Material_Gray) : nullptr);
    // Only the image on this same object changes its raycast flag; the backgrounds are just
    // recoloured.
    if (auto* own = gameObject()->GetComponent<qiv::Image>()) own->SetRaycastTarget(!gray);
}

void Qiv_Button::RestoreMaterials() {
    for (std::size_t i = 0; i < m_Array_Background.size(); ++i)
        if (qiv::Image* image = m_Array_Background[i].get())
            image->SetMaterial(i < m_Array_OldMaterial.size() ? m_Array_OldMaterial[i] : nullptr);
}

void Qiv_Button::ScaleTo(float scale) {
    // Killed first, so a quick release does not leave two tweens driving the same scale.
    scaleTween_.Kill();
    scaleTween_ = qiv::DoScale(&transform(), scale, kPressSeconds);
}
