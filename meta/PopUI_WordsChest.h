#pragma once
// The note the map page shows instead of a hidden-words chest that is not full yet: how many hidden words
// are collected of the chest's count, and the way to the hidden-words level list.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopUI_WordsChest : public qiv::Component {
    QIV_COMPONENT(PopUI_WordsChest)

  public:
    qiv::WeakRef<qiv::Image> m_UImg_Progress;
    qiv::WeakRef<qiv::Text> m_UTxMP_Progress;
    qiv::WeakRef<qiv::Text> m_UTxMP_Des;

    void Awake() override;
    void OnEnable() override;
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_CloseUI();
    void OnClick_LevelList();

    QIV_FIELDS(PopUI_WordsChest, m_UImg_Progress, m_UTxMP_Progress, m_UTxMP_Des)
    QIV_HANDLERS(PopUI_WordsChest, ReadyInUI, OnClick_CloseUI, OnClick_LevelList)

  private:
    bool m_Bool_DesSet = false;
};
