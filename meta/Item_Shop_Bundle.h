#pragma once
// A bundle card of the shop: its look, goods and price from the shop table; bought by price, it grants
// coins, hints and lucky cards, shows the purchase result and, for the starter bundle, sets its flag.
#include "engine/core/Component.h"
#include "engine/motion/Particles.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"

class Item_Shop_Bundle : public qiv::Component {
    QIV_COMPONENT(Item_Shop_Bundle)

  public:
    qiv::WeakRef<qiv::Image> m_UImg_Background;
    qiv::WeakRef<qiv::Image> m_UImg_TitleBackground;
    qiv::WeakRef<qiv::Text> m_UTxMP_Title;
    qiv::WeakRef<qiv::Image> m_UImg_BoundleIcon;
    qiv::WeakRef<qiv::Text> m_UTxMP_HintPropCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_LuckyCardCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_GemCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_PriceCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_Discount;
    qiv::WeakRef<qiv::ParticleSystem> m_Particle_CoinEffect;
    qiv::WeakRef<qiv::Image> m_UImg_LuckyLetterIcon;
    SubUI_Main_Shop_BundleInfo m_BundleInfo;

    void Awake() override;
    void OnEnable() override;
    void Init(const SubUI_Main_Shop_BundleInfo& info);
    void OnClick_Buy();

    QIV_FIELDS(Item_Shop_Bundle, m_UImg_Background, m_UImg_TitleBackground, m_UTxMP_Title, m_UImg_BoundleIcon,
               m_UTxMP_HintPropCount, m_UTxMP_LuckyCardCount, m_UTxMP_GemCount, m_UTxMP_PriceCount,
               m_UTxMP_Discount, m_Particle_CoinEffect, m_UImg_LuckyLetterIcon)
    QIV_HANDLERS(Item_Shop_Bundle, OnClick_Buy)

  private:
    void UpdateLuckyLetterIcon();
};
