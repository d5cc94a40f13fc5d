/*
 * Builds the shop's rows from the configuration and lays them out by calculation. The same
 * component serves as a page of the main menu and as a shop window of its own, and IsStandAlone
 * tells which at the moment of the call. Awake measures the templates, Init then creates the rows
 * once, and OnEnable later adds or drops rows to match purchases and video offers. Any change in
 * the set of rows must be followed by UpdateContentSize and then by fresh positions, because
 * GetItemPoint counts the rows that exist and reads the content's height.
 */
#include "meta/SubUI_Main_Shop.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Particles.h"
#include "engine/template/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Animation.h"
#include "meta/Item_Shop_Bundle.h"
#include "meta/Item_Shop_Commodity.h"
#include "meta/Item_Shop_WatchVideo.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivOPStrategy.h"

QIV_REGISTER_COMPONENT(SubUI_Main_Shop)

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;

constexpr float kTopMargin = 190;
constexpr float kGap = 30;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeTime = 0.5f;
constexpr float kStarterFadeTime = 0.2f;
constexpr float kSlideTime = 0.5f;
constexpr int kParticleOrderStandAlone = 16;

// A missing template counts as height 0, so the layout still works out, without room for that row.
float HeightOf(const qiv::GameObject* prefab) { return prefab ? prefab->transform().sizeDelta().y : 0; }

void SetParticleOrder(qiv::ParticleSystem* particles) {
    if (particles) particles->sortingOrder = kParticleOrderStandAlone;
}

}  // namespace

std::string SubUI_Main_Shop::RestoreBannerText(bool success) {
    return success ? "<color=#81ef00>Restore Purchase Successed!</color>"
                   : "<color=#e92323>Restore Purchase Failed!</color>";
}

// Asks the UI manager each time rather than keeping the answer, so the result follows whichever
// window is on top when it is called.
bool SubUI_Main_Shop::IsStandAlone() const {
    return Qiv_Manager_UI::GetInstance().GetTopInUIType() == E_UIType::Shop;
}

// The sizes must be known before Init runs, since its layout is computed from them; with all of
// them at 0, rows would be only a gap apart.
void SubUI_Main_Shop::Awake() {
    m_Float_BundleHeight = HeightOf(m_UPrefab_Bundle.get());
    m_Float_CommodityHeight = HeightOf(m_UPrefab_Commodity.get());
    m_Float_CommodityWidth = m_UPrefab_Commodity.get() ? m_UPrefab_Commodity->transform().sizeDelta().x : 0;
    m_Float_WatchVideoHeight = HeightOf(m_UPrefab_WatchVideo.get());
    m_Float_RemoveAdsHeight = HeightOf(m_UPrefab_RemoveAds.get());
    m_Float_RestoreHeight = HeightOf(m_UPrefab_Restore.get());

    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    bus.Register(E_EventId::ShopRestore, gameObject(), [this](const qiv::ValueList& args) {
        // A missing argument, or one that is not a bool, is treated as a failed restore.
        const bool ok = !args.empty() && args[0].Is<bool>() && args[0].AsBool();
        OnShopRestore(ok);
    });
    bus.Register(E_EventId::BuyStarterPackSuccess, gameObject(),
                 [this](const qiv::ValueList&) { OnBuyStarterPackSuccess(); });
    bus.Register(E_EventId::BuyRemoveAdsSuccess, gameObject(),
                 [this](const qiv::ValueList&) { OnBuyRemoveAdsSuccess(); });
}

qiv::GameObject* SubUI_Main_Shop::AddRow(qiv::GameObject* prefab) {
    qiv::GameObject* content = m_URTrans_Content.get();
    if (!prefab || !content) {
        qiv::LogError("SubUI_Main_Shop: a row template or the content is missing");
        return nullptr;
    }
    qiv::GameObject* row = qiv::GameObject::Instantiate(prefab, content);
    if (row) row->SetActive(true);
    return row;
}

// Replaces the stored offer on every call, even when the result is false. The tests run from the
// pointer inwards, so the style is read only from an offer that has a model. The showing is
// reported only for an offer that is accepted as a video.
bool SubUI_Main_Shop::FetchVideoItem() {
    watchAdsGetCoinQivOPSItem = QivGameSDK::OPSGetItem(std::string(ToName(QivCOPSNode::v_shopGetCoin)));
    const auto& item = watchAdsGetCoinQivOPSItem;
    if (!item || !item->m_QivOPSItemModel || item->m_QivOPSItemModel->STYLE != ToName(QivCOPSStyle::video))
        return false;
    QivGameSDK::OPSActionShow(item);
    return true;
}

// Relies on a FetchVideoItem call that has just returned true, as the row is given the stored
// offer. The caller must redo the layout.
void SubUI_Main_Shop::AddVideoRow() {
    qiv::GameObject* row = AddRow(m_UPrefab_WatchVideo.get());
    m_UGObj_WatchVideo = qiv::WeakRef<qiv::GameObject>(row);
    if (auto* video = row ? row->GetComponent<Item_Shop_WatchVideo>() : nullptr)
        video->InitOPSGetItem(watchAdsGetCoinQivOPSItem);
}

// Both ReadyInUI and UpdateUI call this, and only the first call builds anything. Later changes
// are made by OnEnable and the purchase handlers.
void SubUI_Main_Shop::Init() {
    if (m_Bool_IsInit) return;
    m_Bool_IsInit = true;
    const bool standAlone = IsStandAlone();
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const ShopInfo shop = config ? config->m_Config_Shop : Qiv_Config::DefaultShop();
    const Qiv_LocalData& data = Qiv_LocalData::GetInstance();

    for (std::size_t i = 0; i < shop.m_List_BundleInfo.size(); ++i) {
        // The first configured bundle is the starter pack, recognised by its position alone, so
        // reordering the configuration would change which bundle disappears after that purchase.
        if (i == 0 && data.m_Bool_IsBuyStarterPack) continue;
        qiv::GameObject* row = AddRow(m_UPrefab_Bundle.get());
        auto* card = row ? row->GetComponent<Item_Shop_Bundle>() : nullptr;
        if (!card) continue;
        card->Init(shop.m_List_BundleInfo[i]);
        if (standAlone) SetParticleOrder(card->m_Particle_CoinEffect.get());
        m_List_Bundle.emplace_back(card);
    }
    for (const GoodsInfo& goods : shop.m_List_GoodsInfo) {
        qiv::GameObject* row = AddRow(m_UPrefab_Commodity.get());
        auto* card = row ? row->GetComponent<Item_Shop_Commodity>() : nullptr;
        if (!card) continue;
        card->Init(goods);
        if (standAlone) SetParticleOrder(card->m_Particle_CoinEffect.get());
        m_List_Commodity.emplace_back(card);
    }
    if (FetchVideoItem()) AddVideoRow();
    if (!data.m_Bool_IsBuyRemoveAds) m_UGObj_RemoveAds = qiv::WeakRef<qiv::GameObject>(AddRow(m_UPrefab_RemoveAds.get()));
    m_UGObj_Restore = qiv::WeakRef<qiv::GameObject>(AddRow(m_UPrefab_Restore.get()));
    // The height has to be set first: GetItemPoint measures from the middle of the content and
    // would otherwise use the old height.
    UpdateContentSize();
    UpdateItemsPosition();
    if (standAlone) return;

    // Each row starts its fade 0.05 s after the one before. With 3 bundles and 6 coin cards, the
    // last coin card waits 0.05 * 8 = 0.4 s, the remove-ads row 0.45 s and the video row 0.5 s,
    // which matches their order from top to bottom.
    const int nb = static_cast<int>(m_List_Bundle.size());
    const int nc = static_cast<int>(m_List_Commodity.size());
    for (int i = 0; i < nb; ++i)
        if (auto* card = m_List_Bundle[static_cast<std::size_t>(i)].get()) FadeIn(card->gameObject(), kFadeStep * i);
    for (int j = 0; j < nc; ++j)
        if (auto* card = m_List_Commodity[static_cast<std::size_t>(j)].get())
            FadeIn(card->gameObject(), kFadeStep * (nb + j));
    const bool hasRemoveAds = m_UGObj_RemoveAds.get() != nullptr;
    if (hasRemoveAds) FadeIn(m_UGObj_RemoveAds.get(), kFadeStep * (nb + nc));
    if (m_UGObj_WatchVideo.get()) FadeIn(m_UGObj_WatchVideo.get(), kFadeStep * (nb + nc + (hasRemoveAds ? 1 : 0)));
}

// Hides the row through a temporary CanvasGroup, waits, fades it in over 0.5 s and then removes
// the group again.
void SubUI_Main_Shop::FadeIn(qiv::GameObject* row, float wait) {
    auto* group = row->AddComponent<qiv::CanvasGroup>();
    group->SetAlpha(0);
    // RemoveCanvasGroups may destroy the group before the sequence ends, so the callback checks
    // that it still exists.
    qiv::WeakRef<qiv::CanvasGroup> weak(group);
    NewSequence()
        .AppendInterval(wait)
        .Append(qiv::DoFade(group, 1, kFadeTime))
        .AppendCallback([weak] {
            if (qiv::CanvasGroup* g = weak.get()) qiv::GameObject::Destroy(g);
        });
}

// Clears the groups that unfinished fade-ins left behind, so that no row stays partly transparent
// when the page is enabled again. The restore row is left out because Init never fades it.
void SubUI_Main_Shop::RemoveCanvasGroups() {
    auto strip = [](qiv::GameObject* row) {
        if (!row) return;
        if (auto* group = row->GetComponent<qiv::CanvasGroup>()) qiv::GameObject::Destroy(group);
    };
    for (auto& card : m_List_Bundle)
        if (card.get()) strip(card->gameObject());
    for (auto& card : m_List_Commodity)
        if (card.get()) strip(card->gameObject());
    strip(m_UGObj_WatchVideo.get());
    strip(m_UGObj_RemoveAds.get());
}

// Before Init there are no rows to correct. Afterwards this brings the rows in line with what may
// have changed while the shop was hidden: the video offer and the two one-time purchases.
void SubUI_Main_Shop::OnEnable() {
    if (!m_Bool_IsInit) return;
    if (FetchVideoItem()) {
        if (!m_UGObj_WatchVideo.get()) {
            AddVideoRow();
            UpdateContentSize();
            UpdateItemsPosition();
        }
    } else if (qiv::GameObject* video = m_UGObj_WatchVideo.get()) {
        qiv::GameObject::Destroy(video);
        // Cleared before the layout calls, since they take a live reference to mean that the row
        // still needs its space.
        m_UGObj_WatchVideo = {};
        UpdateContentSize();
        UpdateItemsPosition();
    }
    if (Qiv_LocalData::GetInstance().m_Bool_IsBuyRemoveAds) {
        if (qiv::GameObject* row = m_UGObj_RemoveAds.get()) {
            qiv::GameObject::Destroy(row);
            m_UGObj_RemoveAds = {};
            UpdateContentSize();
            UpdateItemsPosition();
        }
    }
    // The page also drops its starter card once the starter bundle was bought elsewhere.
    if (!IsStandAlone() && Qiv_LocalData::GetInstance().m_Bool_IsBuyStarterPack) RemoveStarterCardNow();
    RemoveCanvasGroups();
}

void SubUI_Main_Shop::RemoveStarterCardNow() {
    // The list length stands for whether the starter card is still there. With three bundles
    // configured, three cards mean it is present and two mean it has gone, so a repeated call does
    // not remove an ordinary bundle.
    if (m_List_Bundle.size() < 3) return;
    if (Item_Shop_Bundle* first = m_List_Bundle.front().get()) qiv::GameObject::Destroy(first->gameObject());
    m_List_Bundle.erase(m_List_Bundle.begin());
    UpdateContentSize();
    UpdateItemsPosition();
}

void SubUI_Main_Shop::ReadyInUI(qiv::ValueList& args) {
    Init();
    if (qiv::GameObject* content = m_URTrans_Content.get()) content->transform().SetAnchoredPosition({0, 0});
    // Drops the callback of the previous opening, so that it does not run again when this opening
    // passes none.
    m_Action_CloseFunc = {};
    if (!args.empty() && args[0].Is<Action>()) m_Action_CloseFunc = args[0].Get<Action>();
    if (Qiv_LocalData::GetInstance().m_Bool_IsBuyStarterPack) RemoveStarterCardNow();
}

void SubUI_Main_Shop::UpdateUI() { Init(); }

void SubUI_Main_Shop::SuccessOutUI() {
    if (m_Action_CloseFunc) {
        // Runs a copy, because the callback may open the shop again, and ReadyInUI would then
        // replace the member while it is being executed.
        Action run = m_Action_CloseFunc;
        run();
    }
}

void SubUI_Main_Shop::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

// Rounds up to full rows of three: 6 cards give 8 / 3 = 2 rows, 7 give 9 / 3 = 3, and none give 0.
int SubUI_Main_Shop::RowsOfCoins() const {
    return (static_cast<int>(m_List_Commodity.size()) + 2) / 3;
}

// Returns the centre of a row relative to the middle of the content, with y growing upwards. The
// types are 0 bundle, 1 coin card, 2 video, 3 remove ads, and anything else the restore row. d is
// the distance from the top edge down to the row's centre: with a bundle height of 300, bundle 1
// has d = 190 + 450 + 30 = 670, and in a content 2000 high y is 1000 - 670 = 330.
qiv::Vec2 SubUI_Main_Shop::GetItemPoint(int int_Type, int int_Index) const {
    const float H = m_URTrans_Content.get() ? m_URTrans_Content->transform().sizeDelta().y : 0;
    const float B = m_Float_BundleHeight, C = m_Float_CommodityHeight, Cw = m_Float_CommodityWidth;
    const float V = m_Float_WatchVideoHeight, R = m_Float_RemoveAdsHeight, S = m_Float_RestoreHeight;
    const float nb = static_cast<float>(m_List_Bundle.size());
    const float rows = static_cast<float>(RowsOfCoins());
    const float coinsTop = kTopMargin + nb * (B + kGap);
    const float belowCoins = coinsTop + rows * (C + kGap);
    const float removeAds = m_UGObj_RemoveAds.get() ? R + kGap : 0;
    const float video = m_UGObj_WatchVideo.get() ? V + kGap : 0;
    float x = 0, d = 0;
    switch (int_Type) {
        case 0:
            d = kTopMargin + (int_Index + 0.5f) * B + kGap * int_Index;
            break;
        case 1: {
            const int r = int_Index / 3;
            // The remainder gives columns -1, 0 and 1 around the centre. Card 4 has remainder 1,
            // so x is 0, in row 4 / 3 = 1.
            x = (Cw + kGap) * static_cast<float>((int_Index % 3) - 1);
            d = coinsTop + (r + 0.5f) * C + kGap * r;
            break;
        }
        // Remove ads comes above the video row despite its higher type number. belowCoins already
        // ends with a gap, so the first single row stands 60 below the coins, and the single rows
        // stand 30 apart.
        case 3:
            d = belowCoins + kGap + R / 2;
            break;
        case 2:
            d = belowCoins + removeAds + kGap + V / 2;
            break;
        default:
            d = belowCoins + removeAds + video + kGap + S / 2;
            break;
    }
    return {x, H / 2 - d};
}

// Must add up the same rows and gaps as GetItemPoint. Before the tail is added, the sum ends
// exactly at the lower edge of the restore row; a change to one method needs the same change in
// the other.
void SubUI_Main_Shop::UpdateContentSize() {
    qiv::GameObject* content = m_URTrans_Content.get();
    if (!content) return;
    const float nb = static_cast<float>(m_List_Bundle.size());
    const float rows = static_cast<float>(RowsOfCoins());
    float h = kTopMargin + nb * (m_Float_BundleHeight + kGap) + rows * (m_Float_CommodityHeight + kGap);
    if (m_UGObj_WatchVideo.get()) h += m_Float_WatchVideoHeight + kGap;
    if (m_UGObj_RemoveAds.get()) h += m_Float_RemoveAdsHeight + kGap;
    h += m_Float_RestoreHeight + kGap;
    // Free space below the restore row, larger on the menu page than in the separate window.
    h += IsStandAlone() ? 30.0f : 180.0f;
    content->transform().SetSizeDelta({static_cast<float>(qiv::Screen::width()), h});
}

void SubUI_Main_Shop::UpdateItemsPosition() {
    for (std::size_t i = 0; i < m_List_Bundle.size(); ++i)
        if (auto* card = m_List_Bundle[i].get())
            card->transform().SetAnchoredPosition(GetItemPoint(0, static_cast<int>(i)));
    for (std::size_t j = 0; j < m_List_Commodity.size(); ++j)
        if (auto* card = m_List_Commodity[j].get())
            card->transform().SetAnchoredPosition(GetItemPoint(1, static_cast<int>(j)));
    if (auto* row = m_UGObj_WatchVideo.get()) row->transform().SetAnchoredPosition(GetItemPoint(2, 0));
    if (auto* row = m_UGObj_RemoveAds.get()) row->transform().SetAnchoredPosition(GetItemPoint(3, 0));
    if (auto* row = m_UGObj_Restore.get()) row->transform().SetAnchoredPosition(GetItemPoint(4, 0));
}

// The banner goes to the top bar of whichever window is in front; with any window other than the
// shop or the main menu on top, none is shown.
void SubUI_Main_Shop::OnShopRestore(bool success) {
    qiv::GameObject* parent = nullptr;
    const E_UIType top = Qiv_Manager_UI::GetInstance().GetTopInUIType();
    if (top == E_UIType::Shop) {
        parent = m_UGObj_TopInfo.get();
    } else if (top == E_UIType::Main) {
        if (UI_Main_Seam* menu = UI_Main_Seam::GetInstance()) parent = menu->GetTopInfo();
    }
    if (!parent) return;
    Tool::ShowTopBanner(&parent->transform(), RestoreBannerText(success), false);
}

void SubUI_Main_Shop::OnBuyStarterPackSuccess() {
    if (m_List_Bundle.size() < 3) return;
    Item_Shop_Bundle* first = m_List_Bundle.front().get();
    // The card leaves the list and the height is updated before any position is asked for, so
    // GetItemPoint already returns the places where the remaining rows should end.
    m_List_Bundle.erase(m_List_Bundle.begin());
    UpdateContentSize();
    if (first) {
        qiv::GameObject* card = first->gameObject();
        Tool_Animation::DoOpacity(card, 0, kStarterFadeTime);
        qiv::WeakRef<qiv::GameObject> weak(card);
        Tool::IE_DelayTimeFunc(this, kStarterFadeTime, [weak] {
            if (qiv::GameObject* g = weak.get()) qiv::GameObject::Destroy(g);
        });
        // The content has just become shorter and positions count from its middle, so the fading
        // card needs a new y to stay in the top slot.
        card->transform().SetAnchoredPosition(GetItemPoint(0, 0));
    }
    const float shift = m_Float_BundleHeight + kGap;
    // Puts the row back where it was before the purchase, expressed in the new height, and moves
    // it up to its final place.
    auto slide = [](qiv::GameObject* row, qiv::Vec2 to, float fromY) {
        row->transform().SetAnchoredPosition({to.x, fromY});
        qiv::DoAnchorPosY(row, to.y, kSlideTime);
    };
    // Bundle k was in slot k + 1 until now, so it starts there.
    for (std::size_t k = 0; k < m_List_Bundle.size(); ++k)
        if (auto* card = m_List_Bundle[k].get())
            slide(card->gameObject(), GetItemPoint(0, static_cast<int>(k)),
                  GetItemPoint(0, static_cast<int>(k) + 1).y);
    for (std::size_t j = 0; j < m_List_Commodity.size(); ++j)
        if (auto* card = m_List_Commodity[j].get()) {
            const qiv::Vec2 to = GetItemPoint(1, static_cast<int>(j));
            // The other rows each move up by one bundle and its gap. With a height of 300 the
            // shift is 330, so a row ending at y = 100 starts at -230.
            slide(card->gameObject(), to, to.y - shift);
        }
    const std::pair<qiv::GameObject*, int> singles[] = {
        {m_UGObj_WatchVideo.get(), 2}, {m_UGObj_RemoveAds.get(), 3}, {m_UGObj_Restore.get(), 4}};
    for (auto [row, type] : singles)
        if (row) {
            const qiv::Vec2 to = GetItemPoint(type, 0);
            slide(row, to, to.y - shift);
        }
}

// Fades the row for 0.2 s before destroying it. Unlike after the starter purchase, the rows below
// take their new places at once, without sliding.
void SubUI_Main_Shop::OnBuyRemoveAdsSuccess() {
    qiv::GameObject* row = m_UGObj_RemoveAds.get();
    if (!row) return;
    Tool_Animation::DoOpacity(row, 0, kStarterFadeTime);
    qiv::WeakRef<qiv::GameObject> weak(row);
    if (Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance())
        Tool::IE_DelayTimeFunc(fm, kStarterFadeTime, [weak] {
            if (qiv::GameObject* g = weak.get()) qiv::GameObject::Destroy(g);
        });
    // Given up while the row is still fading, so the layout below already closes its space; the
    // delayed callback holds its own weak reference.
    m_UGObj_RemoveAds = {};
    UpdateContentSize();
    UpdateItemsPosition();
}
