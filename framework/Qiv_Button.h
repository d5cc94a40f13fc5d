#pragma once
// A press-scaling button: pressed, its background images take the brightness material and it shrinks to
// m_Float_PressScale; a click (a release over it that was not dragged off) runs the action, then the click
// effect. SetGray puts the grey material on the images and stops taps.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/motion/Tween.h"
#include "engine/template/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

class Qiv_Button : public qiv::Component,
                   public qiv::PointerEnterHandler,
                   public qiv::PointerExitHandler,
                   public qiv::PointerDownHandler,
                   public qiv::PointerUpHandler,
                   public qiv::PointerClickHandler,
                   public qiv::SubmitHandler {
    QIV_COMPONENT(Qiv_Button)

  public:
    // Template values.
    std::vector<qiv::WeakRef<qiv::Image>> m_Array_Background;
    std::shared_ptr<const qiv::Material> m_Material_Brigtness;
    float m_Float_PressScale = 0.95f;
    std::string m_Str_AudioName;
    bool m_Bool_IsPlaySound = true;
    qiv::Event<> m_ClickedEvent_OnClick;

    std::shared_ptr<const qiv::Material> m_Material_Gray;
    std::vector<std::shared_ptr<qiv::Material>> m_Array_OldMaterial;
    qiv::Transform* m_Trans_My = nullptr;
    bool m_Bool_IsClick = false;
    float m_Float_DefauleScale = 1;

    void SetGray(bool gray);
    void SetDefaultScale(float scale) { m_Float_DefauleScale = scale; }

    void Awake() override;
    void OnCloned(const qiv::CloneMap& map) override;
    void OnPointerEnter(qiv::PointerEventData& e) override;
    void OnPointerExit(qiv::PointerEventData& e) override;
    void OnPointerDown(qiv::PointerEventData& e) override;
    void OnPointerUp(qiv::PointerEventData& e) override;
    void OnPointerClick(qiv::PointerEventData& e) override;
    void OnSubmit() override;

    QIV_FIELDS(Qiv_Button, m_Array_Background, m_Material_Brigtness, m_Float_PressScale, m_Str_AudioName,
               m_Bool_IsPlaySound, m_ClickedEvent_OnClick)
    QIV_HANDLERS(Qiv_Button, SetGray)

  private:
    void RestoreMaterials();
    void ScaleTo(float scale);
    qiv::Tween scaleTween_;
};
