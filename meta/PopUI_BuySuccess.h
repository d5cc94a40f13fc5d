#pragma once
// The purchase-result pop-up of the shop: one block per granted resource with its amount; after it has
// closed it runs the opener's action, then flies the coins of each coin entry.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "framework/ResInfo.h"

class PopUI_BuySuccess : public qiv::Component {
    QIV_COMPONENT(PopUI_BuySuccess)

  public:
    // One block per E_ResType (Gem, Hint, LuckyCard), each with a child label "UTxMP_PropCount".
    std::vector<qiv::WeakRef<qiv::GameObject>> m_Array_PropContent;
    qiv::WeakRef<qiv::Image> m_UImg_LuckyLetterIcon;
    std::vector<ResInfo> m_List_ResInfo;
    std::function<void()> m_CallFunc;

    // [list of ResInfo (shared vector), optional action].
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_Ok();
    void SuccessOutUI();

    QIV_FIELDS(PopUI_BuySuccess, m_Array_PropContent, m_UImg_LuckyLetterIcon)
    QIV_HANDLERS(PopUI_BuySuccess, ReadyInUI, OnClick_Ok, SuccessOutUI)
};
