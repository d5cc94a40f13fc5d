#pragma once
// What the strategy chose for a placement node: the node name and the chosen configuration row, with the
// show and click actions that present it (ads through the host, rewarded videos, store purchases).
//
//   if (auto item = QivOPSNode().GetOPSItem("ps_map")) {
//       item->ActionShow();
//       item->ActionClick([](bool ok) { ... });
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/DelegateActionClick.h"
#include "sdk/QivOPStrategy.h"
#include "sdk/QivUtil.h"

class QivOPSItem {
  public:
    // Sets the row's NODE to the node as well.
    QivOPSItem(std::string node, std::shared_ptr<QivOPSItemModel> model);

    std::string m_Node;
    // The configuration's own row, shared with it.
    std::shared_ptr<QivOPSItemModel> m_QivOPSItemModel;

    // The row's ITEM and INFO {key=value} pairs; nothing without a row.
    std::optional<QivUtil::StrDic> GetItems() const;
    std::optional<QivUtil::StrDic> GetInfos() const;
    // Seconds until the item's current window ends (negative once it is over); -1 without a window.
    std::int64_t GetEndTime() const;
    // The item has a time window and it is over (0 seconds or fewer left); an item without a window never
    // ends.
    bool IsEnded() const;

    // Presents the item: starts its window, reports the show; for ads asks the host to show one (the show
    // is reported when the host answers "show").
    void ActionShow();
    // Takes the item: a rewarded video or a store purchase. The completion is called exactly once, when the
    // host answers (at once when there is nothing to do); it may be empty.
    void ActionClick(DelegateActionClick delegateActionClick);
    // Counts a hit for the node.
    void Hit();
    // Starts the item's window when it has none.
    void InitOPSEffectiveTime();
    // The host's answers to an interstitial or splash request ("show", "click", "cancel", "success").
    void NgsCallback(const std::string& msg, const std::string& tag);

  private:
    // Seconds left of the item's current window; none without a window.
    std::optional<std::int64_t> WindowSecondsLeft() const;
    void VideoCallback(const std::string& msg, const DelegateActionClick& done);
    void IapCallback(const std::string& msg, const std::string& productId, const DelegateActionClick& done);
};
