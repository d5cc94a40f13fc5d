#pragma once
// The note the map page shows instead of a locked level chest: the level at which it opens.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"

class PopUI_LevelChest : public qiv::Component {
    QIV_COMPONENT(PopUI_LevelChest)

  public:
    qiv::WeakRef<qiv::Text> m_UTxMP_TargetLevelDes;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_CloseUI();

    QIV_FIELDS(PopUI_LevelChest, m_UTxMP_TargetLevelDes)
    QIV_HANDLERS(PopUI_LevelChest, ReadyInUI, OnClick_CloseUI)
};
