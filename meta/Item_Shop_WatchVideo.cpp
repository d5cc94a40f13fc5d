/*
 * Pays a random number of coins for a rewarded video. A click plays the strategy item's video when
 * one was handed in, otherwise the shop's own video node, and both routes end in the same grant.
 */
#include "meta/Item_Shop_WatchVideo.h"

#include "engine/core/Random.h"
#include "engine/template/Registry.h"
#include "framework/Canvas_Mask.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"

QIV_REGISTER_COMPONENT(Item_Shop_WatchVideo)

using E_EventId = Qiv_EventHelper::E_EventId;

void Item_Shop_WatchVideo::Grant() {
    // The upper bound is exclusive; the same n is booked and then flown, so the animation matches
    // the balance.
    const int n = qiv::Random::Range(10, 30);
    Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, n, QivCResGetFrom::video);
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {n});
}

void Item_Shop_WatchVideo::OnClick_WatchVideo() {
    if (qivOPSItem) {
        Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, false);
        QivGameSDK::OPSActionClick(qivOPSItem, [](bool ok) {
            // Lifted before the result is looked at, so a failed video unblocks the taps too.
            Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
            if (ok) Grant();
        });
        return;
    }
    Dot::IE_WatchVideo(this, QivCOPSNode::v_shopGetCoin, [](bool ok) {
        if (ok) Grant();
    });
}
