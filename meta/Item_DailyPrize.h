#pragma once
// One day cell of the daily reward (days 1 to 6): title, reward picture and count, and its look by state
// (received with a check mark under a dark veil, tomorrow with its overlay, ahead, or today breathing).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ResInfo.h"

class Item_DailyPrize : public qiv::Component {
    QIV_COMPONENT(Item_DailyPrize)

  public:
    enum class E_State : int { Received = 0, Tomorrw = 1, NotReceived = 2, Today = 3 };

    // Template values; sprites are asset paths.
    qiv::WeakRef<qiv::Text> m_TxMP_Title;
    qiv::WeakRef<qiv::Text> m_TxMP_GetCount;
    qiv::WeakRef<qiv::Image> m_UImg_Background;
    std::vector<std::string> m_Array_Background;  // [0] normal, [1] today
    std::string day3Background;                   // day 3 while it is still ahead
    qiv::WeakRef<qiv::Image> m_UImg_Mask;
    qiv::WeakRef<qiv::SkeletonAnimation> m_USkeGra_Dui;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ComeTomorrwBackground;
    qiv::WeakRef<qiv::Image> m_UImg_ResIcon;
    std::vector<std::string> m_Array_ResSprite;  // [0] coins, [1] hints
    qiv::WeakRef<qiv::Animator> m_Animator_Breathe;

    int dayIndex = 0;
    E_State m_E_State = E_State::NotReceived;

    void Init(int int_DayIndex, E_ResType type, int count);
    void SetState(E_State state);
    // The check mark's stamp.
    void PlayBinGoAni();

    QIV_FIELDS(Item_DailyPrize, m_TxMP_Title, m_TxMP_GetCount, m_UImg_Background, m_Array_Background,
               day3Background, m_UImg_Mask, m_USkeGra_Dui, m_UGObj_ComeTomorrwBackground, m_UImg_ResIcon,
               m_Array_ResSprite, m_Animator_Breathe)

  private:
    void SetBackground(std::size_t index);
};
QIV_ENUM_NAMES(Item_DailyPrize::E_State, Received, Tomorrw, NotReceived, Today)
