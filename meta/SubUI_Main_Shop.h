#pragma once
// The shop: bundles, coin packs three to a row, the remove-ads, rewarded-video and restore rows in one
// scrolling column. One component serves the main menu's shop page and the stand-alone Shop screen, each
// with an instance of its own; rows are built once and then only adjusted (the starter card and the
// remove-ads row go, the video row comes and goes).
//
// Layout: rows are anchored at the content's centre, the content's pivot is its top edge; a row's local y is
// minus the distance of its centre below that edge (GetItemPoint).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "framework/MainMenuServices.h"
#include "meta/UI_Main.h"

class Item_Shop_Bundle;
class Item_Shop_Commodity;
class QivOPSItem;

class SubUI_Main_Shop : public qiv::Component, public SubUI_Main_Page {
    QIV_COMPONENT(SubUI_Main_Shop)

  public:
    using BundleInfo = SubUI_Main_Shop_BundleInfo;
    using GoodsInfo = SubUI_Main_Shop_GoodsInfo;
    using ShopInfo = SubUI_Main_Shop_ShopInfo;
    using Action = std::function<void()>;

    static constexpr int INT_TOP_SPACE = 30;
    static constexpr int INT_DOWN_SPACE = 180;
    static constexpr int INT_SPACE = 30;

    // Template values.
    qiv::WeakRef<qiv::GameObject> m_URTrans_ScroRect;
    qiv::WeakRef<qiv::GameObject> m_URTrans_Content;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_Bundle;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_Commodity;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_WatchVideo;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_RemoveAds;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_Restore;
    qiv::WeakRef<qiv::GameObject> m_UGObj_TopInfo;

    bool m_Bool_IsInit = false;
    std::vector<qiv::WeakRef<Item_Shop_Bundle>> m_List_Bundle;
    std::vector<qiv::WeakRef<Item_Shop_Commodity>> m_List_Commodity;
    qiv::WeakRef<qiv::GameObject> m_UGObj_WatchVideo;
    qiv::WeakRef<qiv::GameObject> m_UGObj_RemoveAds;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Restore;
    Action m_Action_CloseFunc;
    float m_Float_BundleHeight = 0;
    float m_Float_CommodityHeight = 0;
    float m_Float_CommodityWidth = 0;
    float m_Float_WatchVideoHeight = 0;
    float m_Float_RemoveAdsHeight = 0;
    float m_Float_RestoreHeight = 0;
    std::shared_ptr<QivOPSItem> watchAdsGetCoinQivOPSItem;

    void Awake() override;
    void OnEnable() override;

    // Builds the rows once; later calls do nothing.
    void Init() override;
    // Stand-alone screen hooks: [optional action run after the screen has closed].
    void ReadyInUI(qiv::ValueList& args);
    void UpdateUI();
    void SuccessOutUI();
    void OnClick_CloseUI();

    void UpdateContentSize();
    void UpdateItemsPosition();
    // int_Type: 0 bundle card, 1 coin card, 2 video row, 3 remove-ads row, other the restore row.
    qiv::Vec2 GetItemPoint(int int_Type, int int_Index) const;

    // The restore banner's text for a result.
    static std::string RestoreBannerText(bool success);

    QIV_FIELDS(SubUI_Main_Shop, m_URTrans_ScroRect, m_URTrans_Content, m_UPrefab_Bundle, m_UPrefab_Commodity,
               m_UPrefab_WatchVideo, m_UPrefab_RemoveAds, m_UPrefab_Restore, m_UGObj_TopInfo)
    QIV_HANDLERS(SubUI_Main_Shop, ReadyInUI, UpdateUI, SuccessOutUI, OnClick_CloseUI)

  private:
    bool IsStandAlone() const;
    qiv::GameObject* AddRow(qiv::GameObject* prefab);
    void FadeIn(qiv::GameObject* row, float wait);
    void RemoveCanvasGroups();
    // Fetches the video row's item; true when it is a video item (its show is reported).
    bool FetchVideoItem();
    void AddVideoRow();
    void RemoveStarterCardNow();
    void OnShopRestore(bool success);
    void OnBuyStarterPackSuccess();
    void OnBuyRemoveAdsSuccess();
    int RowsOfCoins() const;
};
