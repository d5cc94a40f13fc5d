/*
 * Holds the behaviour of the shop's rows and the small helpers they share. Cards are filled by
 * Init from a table row that they keep; a buy tap charges that row's price through Dot::Pay, and
 * the callback writes to Qiv_LocalData only when told of success. Remove-ads and restore set the
 * same flag, one after payment, the other from the SDK's status. The video row pays random coins
 * after an offer action or a rewarded video. Events go out after the record is changed, so
 * listeners can read the new values.
 */
#include "meta/Item_Shop_Rows.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/template/Registry.h"
#include "engine/template/Value.h"
#include "engine/ui/Material.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivUtil.h"

QIV_REGISTER_COMPONENT(Item_Shop_Bundle)
QIV_REGISTER_COMPONENT(Item_Shop_Commodity)
QIV_REGISTER_COMPONENT(Item_Shop_RemoveAds)
QIV_REGISTER_COMPONENT(Item_Shop_WatchVideo)
QIV_REGISTER_COMPONENT(Item_Shop_Restore)

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

// Identifies the starter bundle among the bundle rows; there is no separate id for it in the
// purchase code.
constexpr float kStarterPrice = 0.99f;
// The remove-ads row has no table entry here, so its price is fixed in code.
constexpr float kRemoveAdsPrice = 2.99f;

// An unset or expired label is skipped, so a template may leave one out.
void SetText(const qiv::WeakRef<qiv::Text>& label, std::string text) {
    if (qiv::Text* t = label.get()) t->SetText(std::move(text));
}

void SetPicture(const qiv::WeakRef<qiv::Image>& image, const std::string& sprite, bool nativeSize) {
    qiv::Image* img = image.get();
    if (!img) return;
    img->SetSprite(sprite);
    // The native size comes from the sprite, so it has to follow SetSprite.
    if (nativeSize) img->SetNativeSize();
}

std::string PriceText(float price) { return "$" + QivUtil::FloatToText(price); }

void PlayBuySuccess() {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("BuySuccess");
}

// The result screen reads its arguments by position: the goods list first, then the close action.
// An empty action is left out, so the coin pack passes one argument and the bundle two.
void OpenBuySuccess(std::vector<ResInfo> list, std::function<void()> closeAction) {
    qiv::ValueList args;
    args.emplace_back(std::make_shared<std::vector<ResInfo>>(std::move(list)));
    if (closeAction) args.emplace_back(std::move(closeAction));
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::BuySuccess, E_UIKinds::SystemUI, std::move(args));
}

}  // namespace

// --- bundle card ---

void Item_Shop_Bundle::Awake() {
    // Keeps the icon in step while the card is already showing; OnEnable covers a letter that
    // changed before it was shown.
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
    // The material is replaced only when the row names one; otherwise the title keeps what it has.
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
    // Payment answers through a callback, so the row is copied into it. A later Init cannot change
    // the goods granted, and the callback does not touch the card.
    const SubUI_Main_Shop_BundleInfo info = m_BundleInfo;
    Dot::Pay(info.m_Float_Price, [info](bool ok) {
        if (!ok) return;
        PlayBuySuccess();
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        data.AddResCount(E_ResType::Gem, info.m_Int_GemCount, QivCResGetFrom::iap);
        data.AddResCount(E_ResType::Hint, info.m_Int_HintPropCount, QivCResGetFrom::iap);
        data.AddResCount(E_ResType::LuckyCard, info.m_Int_LuckyCardCount, QivCResGetFrom::iap);
        // An exact float comparison: a row priced 0.99f matches, one at 1.99f does not. Changing
        // the starter price in the table means changing the constant too.
        const bool starter = info.m_Float_Price == kStarterPrice;
        if (starter) {
            data.m_Bool_IsBuyStarterPack = true;
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
        }
        // The list repeats the three amounts just added to the record and only displays them; a
        // new kind of goods needs both an AddResCount call and an entry here.
        OpenBuySuccess({{E_ResType::Gem, info.m_Int_GemCount},
                        {E_ResType::Hint, info.m_Int_HintPropCount},
                        {E_ResType::LuckyCard, info.m_Int_LuckyCardCount}},
                       [starter] {
                           // The bundle always passes an action, but it fires the event for the
                           // starter bundle alone.
                           if (starter) Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyStarterPackSuccess);
                       });
    });
}

// --- coin-pack card ---

void Item_Shop_Commodity::Init(const SubUI_Main_Shop_GoodsInfo& info) {
    m_GoodsInfo = info;
    SetText(m_UTxMP_GemCount, std::to_string(info.m_Int_GemCount));
    SetText(m_UTxMP_PriceCount, PriceText(info.m_Float_Price));
    SetPicture(m_UImg_ChestIcon, info.m_Sprite_ChestIcon, true);
}

void Item_Shop_Commodity::OnClick_Buy() {
    // The same copy as for a bundle, so the coins granted and the coins shown come from the row
    // that was paid for.
    const SubUI_Main_Shop_GoodsInfo info = m_GoodsInfo;
    Dot::Pay(info.m_Float_Price, [info](bool ok) {
        if (!ok) return;
        PlayBuySuccess();
        Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, info.m_Int_GemCount, QivCResGetFrom::iap);
        OpenBuySuccess({{E_ResType::Gem, info.m_Int_GemCount}}, {});
    });
}

// --- remove-ads row ---

void Item_Shop_RemoveAds::OnClick_RemoveAds() {
    Dot::Pay(kRemoveAdsPrice, [](bool ok) {
        if (!ok) return;
        // Set ahead of both events, whose listeners may look at the flag.
        Qiv_LocalData::GetInstance().m_Bool_IsBuyRemoveAds = true;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyRemoveAdsSuccess);
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
    });
}

// --- video row ---

void Item_Shop_WatchVideo::Grant() {
    // Drawn once and used twice: a draw of 17 adds 17 coins and sends 17 with FlyCoin, so the
    // effect matches the record.
    const int n = qiv::Random::Range(10, 30);
    Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, n, QivCResGetFrom::video);
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {n});
}

void Item_Shop_WatchVideo::OnClick_WatchVideo() {
    // With an offer item attached the tap runs the offer's action instead of the shop's own video,
    // and the return keeps it from starting both.
    if (qivOPSItem) {
        Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, false);
        QivGameSDK::OPSActionClick(qivOPSItem, [](bool ok) {
            // Clicks come back before the result is looked at, so a failed or cancelled action
            // also releases the mask set above.
            Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
            if (ok) Grant();
        });
        return;
    }
    Dot::IE_WatchVideo(this, QivCOPSNode::v_shopGetCoin, [](bool ok) {
        // Grant is static, so the callback needs nothing from the row; an unfinished video gives
        // no coins.
        if (ok) Grant();
    });
}

// --- restore row ---

bool Item_Shop_Restore::Restore() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // Both conditions are needed: without the flag test, every tap would fire BuyRemoveAdsSuccess
    // again.
    if (!QivGameSDK::UserHasRemoveAds() || data.m_Bool_IsBuyRemoveAds) return false;
    data.m_Bool_IsBuyRemoveAds = true;
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyRemoveAdsSuccess);
    return true;
}

void Item_Shop_Restore::OnClickRestore() {
    const bool ok = Restore();
    // Sent on failure as well, with the result as its argument, so a listener can answer either
    // way.
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::ShopRestore, {ok});
}
