/*
 * Shows one bundle and sells it. Init copies the table row into m_BundleInfo and fills the labels
 * from it; OnClick_Buy charges that row's price and, once paid, adds the goods to the local record
 * and opens the result. The lucky-letter icon is not part of the row: it follows the record's
 * current letter, on enable and on each Game_LuckyLetter event.
 */
#include "meta/Item_Shop_Bundle.h"

#include "engine/template/Registry.h"
#include "engine/ui/Material.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool_Load.h"
#include "meta/ShopCards.h"
#include "sdk/QivCResGetFrom.h"

QIV_REGISTER_COMPONENT(Item_Shop_Bundle)

using namespace ShopCards;
using E_EventId = Qiv_EventHelper::E_EventId;

namespace {

// The price by which a purchase is recognised as the starter bundle.
constexpr float kStarterPrice = 0.99f;

}  // namespace

void Item_Shop_Bundle::Awake() {
    Qiv_Manager_Event::GetInstance().Register(E_EventId::Game_LuckyLetter, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateLuckyLetterIcon(); });
}

void Item_Shop_Bundle::OnEnable() { UpdateLuckyLetterIcon(); }

void Item_Shop_Bundle::UpdateLuckyLetterIcon() {
    SetPicture(m_UImg_LuckyLetterIcon,
               Tool_Load::LoadLuckyLetterPropIcon(Qiv_LocalData::GetInstance().m_Char_LuckyLetter), true);
}

void Item_Shop_Bundle::Init(const SubUI_Main_Shop_BundleInfo& info) {
    m_BundleInfo = info;
    SetPicture(m_UImg_Background, info.m_Sprite_Background, false);
    SetPicture(m_UImg_TitleBackground, info.m_Sprite_TitleBackground, false);
    SetText(m_UTxMP_Title, info.m_Str_Title);
    // An empty material name keeps the title's present material.
    if (qiv::Text* title = m_UTxMP_Title.get())
        if (!info.m_Material_Title.empty()) title->SetMaterial(qiv::Material::Create(info.m_Material_Title));
    SetPicture(m_UImg_BoundleIcon, info.m_Sprite_BundleIcon, true);
    SetText(m_UTxMP_HintPropCount, "x" + std::to_string(info.m_Int_HintPropCount));
    SetText(m_UTxMP_LuckyCardCount, "x" + std::to_string(info.m_Int_LuckyCardCount));
    SetText(m_UTxMP_GemCount, std::to_string(info.m_Int_GemCount));
    SetText(m_UTxMP_PriceCount, PriceText(info.m_Float_Price));
    SetText(m_UTxMP_Discount, std::to_string(info.m_Int_Discount) + "%");
}

void Item_Shop_Bundle::OnClick_Buy() {
    // The callback gets its own copy of the row and no pointer to the card, so it grants what was
    // paid for even if Init has since changed the card.
    const SubUI_Main_Shop_BundleInfo info = m_BundleInfo;
    Dot::Pay(info.m_Float_Price, [info](bool ok) {
        if (!ok) return;
        PlayBuySuccess();
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        data.AddResCount(E_ResType::Gem, info.m_Int_GemCount, QivCResGetFrom::iap);
        data.AddResCount(E_ResType::Hint, info.m_Int_HintPropCount, QivCResGetFrom::iap);
        data.AddResCount(E_ResType::LuckyCard, info.m_Int_LuckyCardCount, QivCResGetFrom::iap);
        // The match is exact, so the table's starter price must be the same float as 0.99f.
        const bool starter = info.m_Float_Price == kStarterPrice;
        if (starter) {
            data.m_Bool_IsBuyStarterPack = true;
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
        }
        // SaleUpdate has gone out by now, while BuyStarterPackSuccess waits in the callback handed
        // to the result screen.
        OpenBuySuccess({{E_ResType::Gem, info.m_Int_GemCount},
                        {E_ResType::Hint, info.m_Int_HintPropCount},
                        {E_ResType::LuckyCard, info.m_Int_LuckyCardCount}},
                       [starter] {
                           if (starter) Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyStarterPackSuccess);
                       });
    });
}
