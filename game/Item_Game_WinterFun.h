#pragma once
// One picture cell of a picture level (also shown by the target tip and the level-complete screen): the
// picture of one target word and its idle, in, out and success animations.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"

class Item_Game_WinterFun : public qiv::Component {
    QIV_COMPONENT(Item_Game_WinterFun)

  public:
    enum class AnimationState : std::int32_t { Idle = 0, In = 1, Ok = 2, Out = 3 };

    static constexpr const char* kOkSound = "correct";
    static constexpr const char* kOkAnimation = "animation";

    qiv::WeakRef<qiv::Image> m_UImage_Icon;
    qiv::WeakRef<qiv::Animator> m_MyAnimator;
    qiv::WeakRef<qiv::GameObject> m_MyRectTransform;  // own rectangle when unset
    qiv::WeakRef<qiv::SkeletonAnimation> m_SkeletonGraphic_Ok;

    void Awake() override;

    // Pack id, level index in the pack and picture index, all 0-based.
    void InitData(int packId, int packIndex, int pictureIndex);
    void SetAnimationState(AnimationState state, std::function<void()> onDone = {});

    // "LevelBagPics/{pack + 1}-{index + 1}-{picture + 1}", from "Video/" in the capture build.
    static std::string PicturePath(int packId, int packIndex, int pictureIndex, bool videoModel);
    static std::string ClipName(AnimationState state);

    QIV_FIELDS(Item_Game_WinterFun, m_UImage_Icon, m_MyAnimator, m_MyRectTransform, m_SkeletonGraphic_Ok)
};

QIV_ENUM_NAMES(Item_Game_WinterFun::AnimationState, Idle, In, Ok, Out)
