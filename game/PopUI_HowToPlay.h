#pragma once
// The how-to-play pop-up: five illustrated pages side by side on a strip, turned by a swipe or by the Next
// button; dots show the page, the button reads "Ok" on the last one and closes the pop-up there.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::HowToPlay, E_UIKinds::PopUi);
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_SuperimpositionParentScroll.h"

class PopUI_HowToPlay : public qiv::Component {
    QIV_COMPONENT(PopUI_HowToPlay)

  public:
    static constexpr int MAX_PAGE = 4;
    // Units between two pages on the strip.
    static constexpr float kPageWidth = 1080;
    // A drag ending further than this from the page turns it.
    static constexpr float kTurnDistance = 180;
    static constexpr float kTurnTime = 0.8f;

    qiv::WeakRef<qiv::GameObject> m_URTrans_Content;
    qiv::WeakRef<Qiv_SuperimpositionParentScroll> m_QivScroll;
    std::vector<qiv::WeakRef<qiv::Image>> m_Array_WhitePointImg;
    // [0] the current page's dot, [1] any other page's.
    std::vector<std::string> m_Array_WhitePointSp;
    qiv::WeakRef<qiv::Text> m_UTxMP_Btn;
    int m_Int_Index = 0;

    void Awake() override;
    void OnDestroy() override;

    // Screen hook.
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_Next();
    void OnClick_Close();
    void ToCoursePage(int page);

    QIV_FIELDS(PopUI_HowToPlay, m_URTrans_Content, m_QivScroll, m_Array_WhitePointImg, m_Array_WhitePointSp,
               m_UTxMP_Btn)
    QIV_HANDLERS(PopUI_HowToPlay, ReadyInUI, OnClick_Next, OnClick_Close)

  private:
    void OnScrollMoveEnd(const qiv::ValueList& args);
    void SetDot(int page, bool current);
};
