/*
 * Shows one level picture and plays its reactions. InitData picks the picture, fits the rectangle
 * to it and returns to Idle with the Ok figure hidden. SetAnimationState then plays an animator
 * clip for Idle, In and Out, or a sound and a skeleton animation for Ok.
 */
#include "game/Item_Game_WinterFun.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_Game_WinterFun)

void Item_Game_WinterFun::Awake() {
    if (!m_MyRectTransform.get()) m_MyRectTransform = qiv::WeakRef<qiv::GameObject>(gameObject());
}

// The indices count from 0 and the names from 1: pack 0, index 2, picture 4 gives
// "LevelBagPics/1-3-5", or "Video/1-3-5" in video mode.
std::string Item_Game_WinterFun::PicturePath(int packId, int packIndex, int pictureIndex, bool videoModel) {
    return std::string(videoModel ? "Video/" : "LevelBagPics/") + std::to_string(packId + 1) + "-" +
           std::to_string(packIndex + 1) + "-" + std::to_string(pictureIndex + 1);
}

std::string Item_Game_WinterFun::ClipName(AnimationState state) {
    switch (state) {
        case AnimationState::Idle:
            return "WinterfunEmojiNormal";
        case AnimationState::In:
            return "WinterfunEmojiAn1";
        case AnimationState::Out:
            return "WinterfunEmojiAn2";
        default:
            return "";
    }
}

void Item_Game_WinterFun::InitData(int packId, int packIndex, int pictureIndex) {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    // Without a config the ordinary pictures are used.
    const bool video = config && config->m_E_GameModel == Qiv_Config::E_GameModel::Video;
    const std::string path = PicturePath(packId, packIndex, pictureIndex, video);
    if (video) qiv::LogInfo("WinterFun picture " + path);
    if (qiv::Image* icon = m_UImage_Icon.get()) {
        icon->SetSprite(path);
        // Has to precede the copy below, which takes over the icon's new size.
        icon->SetNativeSize();
        if (qiv::GameObject* rect = m_MyRectTransform.get())
            rect->transform().SetSizeDelta(icon->transform().size());
    }
    SetAnimationState(AnimationState::Idle);
    if (qiv::SkeletonAnimation* ok = m_SkeletonGraphic_Ok.get()) ok->gameObject()->SetActive(false);
}

void Item_Game_WinterFun::SetAnimationState(AnimationState state, std::function<void()> onDone) {
    switch (state) {
        case AnimationState::Idle:
        case AnimationState::In:
        case AnimationState::Out:
            Tool::PlayAnimarion(this, m_MyAnimator.get(), ClipName(state), std::move(onDone));
            return;
        case AnimationState::Ok: {
            if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(kOkSound);
            qiv::SkeletonAnimation* ok = m_SkeletonGraphic_Ok.get();
            if (!ok) {
                // Without a figure the callback still runs after a short delay, so a caller
                // waiting on it can go on.
                if (onDone) Tool::IE_DelayTimeFunc(this, 0.1f, std::move(onDone));
                return;
            }
            ok->gameObject()->SetActive(true);
            // The figure is fetched again a frame later, as it may be gone by then; in that case
            // onDone is not called. The lambda is mutable so that it can move onDone out.
            Tool::IE_WaitFrameFunc(this, [this, onDone = std::move(onDone)]() mutable {
                qiv::SkeletonAnimation* figure = m_SkeletonGraphic_Ok.get();
                if (!figure) return;
                figure->color = qiv::Color::White();
                figure->ClearTracks();
                auto entry = figure->SetAnimation(0, kOkAnimation, false);
                // No mixing, so the animation starts at once instead of blending in from an
                // earlier one.
                if (entry) entry->mixDuration = 0;
                const float end = entry ? entry->animationEnd() : 0;
                // An animation ending at 1.2 seconds calls back after 1.3; with no entry the wait
                // is 0.1.
                if (onDone) Tool::IE_DelayTimeFunc(this, end + 0.1f, std::move(onDone));
            });
            return;
        }
        default:
            return;
    }
}
