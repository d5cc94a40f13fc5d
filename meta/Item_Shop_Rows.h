#pragma once
// The rows of the shop: a bundle card, a coin-pack card, the remove-ads row, the rewarded-video coins row
// (also the free-coins video of the hint pop-up) and the restore row, with the restore rule the settings
// pop-up applies too.
#include <memory>

#include "engine/core/Component.h"
#include "engine/motion/Particles.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"

class QivOPSItem;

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

class Item_Shop_RemoveAds : public qiv::Component {
    QIV_COMPONENT(Item_Shop_RemoveAds)

  public:
    void OnClick_RemoveAds();
    QIV_HANDLERS(Item_Shop_RemoveAds, OnClick_RemoveAds)
};

class Item_Shop_WatchVideo : public qiv::Component {
    QIV_COMPONENT(Item_Shop_WatchVideo)

  public:
    std::shared_ptr<QivOPSItem> qivOPSItem;

    void InitOPSGetItem(std::shared_ptr<QivOPSItem> item) { qivOPSItem = std::move(item); }
    void OnClick_WatchVideo();
    QIV_HANDLERS(Item_Shop_WatchVideo, OnClick_WatchVideo)

  private:
    static void Grant();
};

class Item_Shop_Restore : public qiv::Component {
    QIV_COMPONENT(Item_Shop_Restore)

  public:
    // The restore rule: succeeds only while the SDK profile holds the remove-ads status and the record does
    // not; then sets the record's flag and fires BuyRemoveAdsSuccess. Nothing is asked of the host.
    static bool Restore();

    void OnClickRestore();
    QIV_HANDLERS(Item_Shop_Restore, OnClickRestore)
};
