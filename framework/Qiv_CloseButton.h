#pragma once
// A close or back button of a screen that has no rules of its own: a tap closes the top screen.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class Qiv_CloseButton : public qiv::Component {
    QIV_COMPONENT(Qiv_CloseButton)

  public:
    // Bound to the button's click in the template.
    void OnClick_Close();

    QIV_HANDLERS(Qiv_CloseButton, OnClick_Close)
};
