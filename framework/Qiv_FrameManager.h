#pragma once
// The scene-wide settings and references of the framework on an object that is never deactivated: the start
// screen, the tutorial switch, the frame rate, the blur camera, the click mask, the capture canvas, the coin
// templates and the top banner. It raises SecondUpdate once a second and saves the save record when the app
// goes to the background (host code 256). Routines that must outlive the screen that started them run on its
// object.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Canvas.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_UIHelper.h"

class Qiv_FrameManager : public qiv::Component {
    QIV_COMPONENT(Qiv_FrameManager)

  public:
    // Scene values.
    Qiv_UIHelper::E_UIType E_StartUIType = Qiv_UIHelper::E_UIType::Login;
    bool m_Is_Guide = false;
    std::int32_t m_Int_TargetFrameRate = 60;
    qiv::WeakRef<qiv::GameObject> m_UCamera_Blur;
    qiv::WeakRef<Canvas_Mask> m_Script_Mask;
    qiv::WeakRef<qiv::Canvas> m_Canvas_ScreenCapture;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Coin;
    qiv::WeakRef<qiv::GameObject> m_Prefab_CoinEffect;
    qiv::WeakRef<qiv::GameObject> m_Prefab_FlyCoinText;
    qiv::WeakRef<qiv::Animator> m_Animator_TopBanner;

    // Seconds left until the next SecondUpdate.
    float m_Float_RefreshFrequency = 1;

    // The instance, or null until the object is created.
    static Qiv_FrameManager* GetInstance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The host-callback listener: code 256 writes the save record; every other code is ignored.
    static void SaveOnPause(int type, const std::string& msg);

    QIV_FIELDS(Qiv_FrameManager, E_StartUIType, m_Is_Guide, m_Int_TargetFrameRate, m_UCamera_Blur, m_Script_Mask,
               m_Canvas_ScreenCapture, m_Prefab_Coin, m_Prefab_CoinEffect, m_Prefab_FlyCoinText,
               m_Animator_TopBanner)
};
