/*
 * Shows one coin pack and sells it: Init keeps the row, and a successful payment adds its coins to
 * the record before the result opens.
 */
#include "meta/Item_Shop_Commodity.h"

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "meta/ShopCards.h"
#include "sdk/QivCResGetFrom.h"

QIV_REGISTER_COMPONENT(Item_Shop_Commodity)

using namespace ShopCards;

void Item_Shop_Commodity::Init(const SubUI_Main_Shop_GoodsInfo& info) {
    m_GoodsInfo = info;
    SetText(m_UTxMP_GemCount, std::to_string(info.m_Int_GemCount));
    SetText(m_UTxMP_PriceCount, PriceText(info.m_Float_Price));
    SetPicture(m_UImg_ChestIcon, info.m_Sprite_ChestIcon, true);
}

void Item_Shop_Commodity::OnClick_Buy() {
    // Copied for the callback, which then depends on neither the card nor a later Init.
    const SubUI_Main_Shop_GoodsInfo info = m_GoodsInfo;
    Dot::Pay(info.m_Float_Price, [info](bool ok) {
        if (!ok) return;
        PlayBuySuccess();
        Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, info.m_Int_GemCount, QivCResGetFrom::iap);
        OpenBuySuccess({{E_ResType::Gem, info.m_Int_GemCount}}, {});
    });
}
