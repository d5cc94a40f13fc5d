#pragma once
// A coin-pack card of the shop: coins and price from the shop table; bought by price, it grants the coins
// and shows the purchase result.
#include "engine/core/Component.h"
#include "engine/motion/Particles.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"

class Item_Shop_Commodity : public qiv::Component {
    QIV_COMPONENT(Item_Shop_Commodity)

  public:
    qiv::WeakRef<qiv::Image> m_UImg_ChestIcon;
    qiv::WeakRef<qiv::Text> m_UTxMP_GemCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_PriceCount;
    qiv::WeakRef<qiv::ParticleSystem> m_Particle_CoinEffect;
    SubUI_Main_Shop_GoodsInfo m_GoodsInfo;

    void Init(const SubUI_Main_Shop_GoodsInfo& info);
    void OnClick_Buy();

    QIV_FIELDS(Item_Shop_Commodity, m_UImg_ChestIcon, m_UTxMP_GemCount, m_UTxMP_PriceCount, m_Particle_CoinEffect)
    QIV_HANDLERS(Item_Shop_Commodity, OnClick_Buy)
};
