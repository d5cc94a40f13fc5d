#pragma once
// A band of light that sweeps over an image: the first sweep after m_Float_FirstDelayTime, then one every
// m_Float_DelayTime + m_Float_Speed seconds, each taking m_Float_Speed seconds; drawn by an own copy of the
// material "Shader/Materials/WipesLight".
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

class Qiv_WipesLight : public qiv::Component {
    QIV_COMPONENT(Qiv_WipesLight)

  public:
    // Template values.
    float m_Float_Speed = 1;
    float m_Float_FirstDelayTime = 0;
    float m_Float_DelayTime = 2;
    float m_Float_Width = 0.5f;
    float m_Float_Brightness = 0.5f;
    std::int32_t m_Int_Angle = 0;
    qiv::Color m_ChangeColor = qiv::Color::White();

    std::shared_ptr<qiv::Material> m_Material_WipesLight;
    float m_Float_AniUseTime = 0;
    bool m_Bool_IsFirst = false;  // set once the first cycle has passed

    // Hands the shown picture's texture rectangle to the material (after the sprite changed).
    void UpdateVector();
    const std::shared_ptr<qiv::Material>& GetWipesLightMaterial() const { return m_Material_WipesLight; }

    void Awake() override;
    void OnCloned(const qiv::CloneMap& map) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    QIV_FIELDS(Qiv_WipesLight, m_Float_Speed, m_Float_FirstDelayTime, m_Float_DelayTime, m_Float_Width,
               m_Float_Brightness, m_Int_Angle, m_ChangeColor)
    QIV_HANDLERS(Qiv_WipesLight, UpdateVector)

  private:
    void Step(float deltaTime);
};
