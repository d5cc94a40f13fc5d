"""Writes the win's templates: the level screen's celebration (Prefabs/Game_WinCelebration), the level-complete
screen (Canvas_UI/Canvas_GameComplete with its line and cell templates), the level-start target tip
(Canvas_UI/Canvas_GameTargetTip) and the how-to-play pop-up (Canvas_UI/Canvas_HowToPlay), with their animator
controllers. Run by scripts/make-win-screens; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import ROOT, INK, STRETCH, animator, button, clip, inst, node, text, track, write  # noqa: E402
from layout import level_image as image  # noqa: E402


def hook(component, method, **more):
    return [dict({"target": "", "component": component, "method": method}, **more)]


def screen_ui(component, ready, shown=None, hidden=None, in_clip="", out_clip=""):
    # the level screen family's form (ready hook first, no clips unless named); pop-ups use layout's
    f = {"m_ClickedEvent_ReadyInUI": hook(component, ready, mode="dynamic"), "m_Animator_UI": "",
         "m_Str_InUIAnimationName": in_clip, "m_Str_OutUiAnimationName": out_clip}
    if shown:
        f["m_ClickedEvent_SuccessInUI"] = hook(component, shown)
    if hidden:
        f["m_ClickedEvent_SuccessOutUI"] = hook(component, hidden)
    return {"type": "Qiv_Component_UI", "fields": f}


def outlined(name, pos, size, value, font_size, colour, shadow, **more):
    # white display text over a darker copy a few units lower
    return node(name + "_Shadow", pos, size, [text(value, font_size, shadow)], **more), \
        node(name, [pos[0], pos[1] + 5], size, [text(value, font_size, colour)], **more)


def particles(sprite, colour, rate, life, speed, size, radius=40, cone=180, gravity=(0, -160, 0), loop=True,
              duration=2.0, burst=None, seed=1):
    f = {"duration": duration, "loop": loop, "startLifetime": life, "startSpeed": speed, "startSize": size,
         "endSizeFactor": 0.3, "endAlpha": 0, "rateOverTime": rate, "coneAngle": cone, "radius": radius,
         "gravity": list(gravity), "sprite": sprite, "startColor": colour, "seed": seed}
    if burst:
        f["bursts"] = burst
    return {"type": "ParticleSystem", "fields": f}


# ---- the level screen's celebration ------------------------------------------------------------------------

def celebration():
    write("Animators/Game_WinCelebration_Title.json", {"animator": {"clips": [
        clip("gameEnd_Idle", 0.1, [track("", "localScale", [[0, 1]])], loop=True),
        clip("gameEnd_In", 0.7, [
            track("", "localScale", [[0, 0.2], [0.25, 1.18], [0.4, 0.94], [0.55, 1.04], [0.7, 1]]),
            track("", "alpha", [[0, 0], [0.15, 1]]),
            track("", "localEulerAngles.z", [[0, -12], [0.3, 4], [0.5, 0]])])],
        "defaultState": "gameEnd_Idle"}})
    write("Skeletons/Game_Clap.json", {"skeleton": [{"name": "paishou", "duration": 1.5}]})
    fireworks = []
    for i, (x, y, colour, sprite) in enumerate(((-300, 420, "#FFE27A", "Complete/spark_yellow"),
                                                 (320, 360, "#FF9CC2", "Complete/spark_pink"),
                                                 (0, 560, "#9BDBFF", "Complete/spark_blue"),
                                                 (-120, 200, "#B6F58A", "Complete/spark_green"))):
        fireworks.append(node(f"Burst{i + 1}", [x, y], [10, 10], [particles(
            sprite, colour, 0, 1.1, 520, 58, radius=10, gravity=(0, -420, 0), duration=1.3 + 0.2 * i,
            burst=[{"time": 0.15 * i, "count": 28}], seed=11 + i)]))
    root = node("Game_WinCelebration", children=[
        node("ResultEffect", [0, 620], [760, 760], [image("Complete/result_burst")], [
            node("Glow", [0, 0], [900, 500], [image("Effects/glow_wide", color="#FFF6B8CC")])], active=False),
        node("effect_ziti_diguang(Clone)", [0, 0], [1300, 900], [image("Effects/glow_soft", color="#FFE8A0B0")],
             [node("Rise", [0, -500], [10, 10], [particles("Effects/sparkle", "#FFF3B0", 22, 2.2, 160, 40,
                                                           radius=520, cone=20, gravity=(0, 60, 0), seed=5)])],
             active=False),
        node("effect_ziti_yanhua(Clone)", [0, 0], [10, 10], children=fireworks, active=False),
        node("Clap", [0, -120], [360, 300], [
            image("Complete/clap_hands", preserveAspect=True),
            {"type": "SkeletonAnimation", "fields": {"data": "Skeletons/Game_Clap", "startingAnimation": ""}}],
             active=False),
        node("EndTitle", [0, 180], [900, 300], [image("Complete/end_title", preserveAspect=True),
                                                {"type": "CanvasGroup"},
                                                animator("Animators/Game_WinCelebration_Title", enabled=False)],
             active=False),
    ], **STRETCH)
    write("Prefabs/Game_WinCelebration.json", {"root": root})


# ---- the level-complete screen -----------------------------------------------------------------------------

def complete_items():
    step_in = clip("Item_GameComplete_stepIn", 0.35, [
        track("", "localScale", [[0, 0.6], [0.2, 1.06], [0.35, 1]]),
        track("", "alpha", [[0, 0], [0.15, 1]])])
    write("Animators/Item_GameComplete_Step.json", {"animator": {"clips": [
        clip("Item_GameComplete_stepIdle", 0.1, [track("", "alpha", [[0, 1]])], loop=True), step_in],
        "defaultState": "Item_GameComplete_stepIdle"}})
    write("Prefabs/Item_GameComplete_Word.json", {"root": node("Item_GameComplete_Word", [0, 0], [112, 112], [
        image("Complete/word_cell"), {"type": "Item_GameComplete_Word", "fields": {"m_UTxMP_Word": "UTxMP_Word"}}],
        [node("UTxMP_Word", [0, 8], [112, 100], [text("A", 72)])])})
    line = lambda name, comp, fields, kids: {"root": node(name, [0, 0], [880, 104], [
        image("Complete/step_line", sliced=True), {"type": "CanvasGroup"},
        animator("Animators/Item_GameComplete_Step", enabled=False),
        {"type": comp, "fields": dict(fields, m_Animator_My="")}], kids)}
    write("Prefabs/Item_GameComplete_Step1.json", line("Item_GameComplete_Step1", "Item_GameComplete_Step1",
                                                       {"m_UTxMP_Des": "UTxMP_Des"},
                                                       [node("UTxMP_Des", [0, 4], [820, 80],
                                                             [text("Hidden words found: 0/0", 40, INK, "Body")])]))
    write("Prefabs/Item_GameComplete_Step.json", line("Item_GameComplete_Step", "Item_GameComplete_Step", {
        "m_UTxMP_Word1": "PropStep/UTxMP_Word1", "m_UTxMP_Word2": "PropStep/UTxMP_Word2",
        "m_UTxMP_HiddenWord3": "UTxMP_HiddenWord3", "m_UTxMP_PropName": "PropStep/UTxMP_PropName",
        "m_UImg_PropIcon": "PropStep/Icon/UImg_PropIcon", "m_UGObj_LeftArrow": "PropStep/UGObj_LeftArrow"}, [
        node("PropStep", [0, 0], [880, 104], children=[
            node("UTxMP_Word1", [-270, 4], [300, 80], [text("WORD", 44, INK)]),
            node("UGObj_LeftArrow", [-95, 4], [60, 40], [image("Complete/arrow")], rotation=180),
            node("Icon", [0, 12], [80, 80], children=[
                node("UImg_PropIcon", [0, 0], [160, 160], [image("ResIcon/Synonym")], scale=0.48)]),
            node("UTxMP_PropName", [0, -34], [220, 30], [text("SYNONYM", 22, "#5331B0")]),
            node("UTxMP_Word2", [265, 4], [300, 80], [text("WORD", 44, INK)])]),
        node("UTxMP_HiddenWord3", [0, 4], [820, 80], [text("Hidden Word:", 44, INK)], active=False)]))


def complete_screen():
    write("Animators/UI_GameComplete.json", {"animator": {"clips": [
        clip("GameComplete_Idle", 0.1, [track("", "alpha", [[0, 1]])], loop=True),
        clip("GameComplete_In", 0.45, [
            track("", "alpha", [[0, 0], [0.3, 1]]),
            track("Content/Card", "localScale", [[0, 0.7], [0.3, 1.04], [0.45, 1]]),
            track("Content/Ribbon", "anchoredPosition.y", [[0, 1100], [0.35, 720], [0.45, 740]])]),
        clip("GameComplete_Out", 0.3, [track("", "alpha", [[0, 1], [0.3, 0]])]),
        clip("GameComplete_In2", 0.6, [
            track("Content/Buttons", "alpha", [[0, 0], [0.2, 1]]),
            track("Content/Buttons/UBtn_Continue", "localScale", [[0, 0.3], [0.3, 1.1], [0.45, 0.96], [0.6, 1]]),
            track("Content/Buttons/UBtn_Replay", "localScale", [[0, 0], [0.1, 0], [0.35, 1.12], [0.5, 1]]),
            track("Content/Buttons/UBtn_Share", "localScale", [[0, 0], [0.15, 0], [0.4, 1.12], [0.55, 1]]),
            track("Content/Like", "alpha", [[0, 0], [0.3, 1]])],
             events=[{"time": 0.0, "function": "EventFunc_StepUnfoldAudioEffect"}]),
    ], "defaultState": "GameComplete_Idle"}})
    write("Animators/GameComplete_RateBubble.json", {"animator": {"clips": [
        clip("Rate_bubble_Normal", 0.1, [track("", "localScale", [[0, 0]]), track("", "alpha", [[0, 0]])]),
        clip("Rate_bubble_In", 0.5, [track("", "localScale", [[0, 0.2], [0.3, 1.1], [0.5, 1]]),
                                     track("", "alpha", [[0, 0], [0.2, 1]])])],
        "defaultState": "Rate_bubble_Normal"}})
    write("Animators/GameComplete_Like.json", {"animator": {"clips": [
        clip("Like_An", 0.8, [track("Up", "localScale", [[0, 0.4], [0.25, 1.5], [0.45, 1.2], [0.8, 1.6]]),
                              track("Up", "alpha", [[0, 0], [0.1, 1], [0.55, 1], [0.8, 0]]),
                              track("Up", "anchoredPosition.y", [[0, 0], [0.8, 120]]),
                              track("Down", "alpha", [[0, 0]])]),
        clip("UnLike_An", 0.7, [track("Down", "localScale", [[0, 0.4], [0.25, 1.4], [0.7, 1.2]]),
                                track("Down", "alpha", [[0, 0], [0.1, 1], [0.5, 1], [0.7, 0]]),
                                track("Down", "localEulerAngles.z", [[0, 0], [0.2, -14], [0.4, 10], [0.6, 0]]),
                                track("Up", "alpha", [[0, 0]])])],
        "defaultState": "Like_An"}})
    write("Animators/GameComplete_ShareBanner.json", {"animator": {"clips": [
        clip("ShareBannerCompleteIn", 0.4, [track("", "anchoredPosition.y", [[0, 1200], [0.3, 800], [0.4, 820]])]),
        clip("ShareBannerCompleteOut", 0.3, [track("", "anchoredPosition.y", [[0, 820], [0.3, 1200]])])],
        "defaultState": "ShareBannerCompleteIn"}})

    comp = "UI_GameComplete"
    ribbon_text = [node("UTxMP_LevelIndex", [0, 14], [560, 110], [text("level 1", 76)])]
    title = outlined("Title", [0, 0], [820, 90], "Level Complete!", 58, "#F28A1E", "#8F3D0A")
    content = node("Content", children=[
        node("Rays", [0, 380], [1500, 1500], [image("Complete/result_burst", color="#FFFFFF70")]),
        node("Ribbon", [0, 740], [640, 190], [image("Common/ribbon_green", sliced=True)], list(ribbon_text)),
        node("Card", [0, 90], [960, 1120], [image("Complete/panel", sliced=True)], [
            node("Heading", [0, 470], [820, 90], children=list(title)),
            node("TargetWords", [0, 340], [900, 130], [{"type": "HorizontalLayoutGroup", "fields": {
                "spacing": -10, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
                "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}}]),
            node("Divider", [0, 240], [820, 8], [image("Complete/step_line", sliced=True, color="#E0AE6680")]),
            node("Steps", [0, -150], [880, 760], [{"type": "VerticalLayoutGroup", "fields": {
                "spacing": 12, "childAlignment": "UpperCenter", "childForceExpandWidth": False,
                "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}}]),
        ]),
        node("Like", [0, -560], [600, 150], [{"type": "CanvasGroup"}], [
            node("RateBubble", [-180, 150], [360, 170], [image("Complete/rate_bubble"),
                                                        {"type": "CanvasGroup"},
                                                        animator("Animators/GameComplete_RateBubble")]),
            node("UBtn_Like", [-120, 0], [130, 130], [image("Complete/like_off", ray=True),
                                                      button(comp, "OnClick_Like")], [
                node("Select", [0, 0], [130, 130], [image("Complete/like_on")], active=False)]),
            node("UBtn_UnLike", [120, 0], [130, 130], [image("Complete/unlike_off", ray=True),
                                                       button(comp, "OnClick_UnLike")], [
                node("Select", [0, 0], [130, 130], [image("Complete/unlike_on")], active=False)]),
            node("LikeAn", [0, 0], [10, 10], [animator("Animators/GameComplete_Like", enabled=False)], [
                node("Up", [-120, 0], [150, 150], [image("Complete/like_on"), {"type": "CanvasGroup"}]),
                node("Down", [120, 0], [150, 150], [image("Complete/unlike_on"), {"type": "CanvasGroup"}])],
                 active=False)]),
        node("Buttons", [0, -770], [1000, 200], [{"type": "CanvasGroup"}], [
            node("UBtn_Continue", [0, 0], [440, 150], [image("Common/btn_green", sliced=True, ray=True),
                                                       button(comp, "OnClick_Continue")],
                 list(outlined("Label", [0, 4], [400, 100], "Continue", 60, "#FFFFFF", "#2F8A1E"))),
            node("UBtn_Replay", [-350, 0], [140, 144], [image("Common/btn_round_blue", ray=True),
                                                        button(comp, "OnClick_Replay")], [
                node("Icon", [0, 4], [100, 100], [image("Complete/icon_replay")])]),
            node("UBtn_Share", [350, 0], [140, 144], [image("Common/btn_round_purple", ray=True),
                                                      button(comp, "OnClick_Carmera")], [
                node("Icon", [0, 4], [100, 100], [image("Complete/icon_share")])])]),
        node("Mail", [440, 860], [120, 124], children=[
            node("UBtn_Email", [0, 0], [120, 124], [image("Common/btn_round_orange", ray=True),
                                                    button(comp, "OnClick_Email")], [
                node("Icon", [0, 4], [90, 90], [image("Complete/icon_mail")])])]),
        node("ShareBanner", [0, 820], [860, 220], [image("Complete/share_banner"),
                                                   animator("Animators/GameComplete_ShareBanner", enabled=False)],
             active=False),
    ], **STRETCH)
    refs = {
        "m_Animator_My": "",
        "m_Animator_RateBubble": "Content/Like/RateBubble",
        "m_UTxMP_LevelIndex": "Content/Ribbon/UTxMP_LevelIndex",
        "m_Prefab_Word": {"template": "Prefabs/Item_GameComplete_Word"},
        "m_Prefab_Step": {"template": "Prefabs/Item_GameComplete_Step"},
        "m_Prefab_Step1": {"template": "Prefabs/Item_GameComplete_Step1"},
        "m_UPrefab_Winter": {"template": "Prefabs/Item_Game_WinterFun"},
        "m_UTrans_TragetWordsConetent": "Content/Card/TargetWords",
        "m_UTrans_StepConetent": "Content/Card/Steps",
        "m_Animator_ShareBanner": "Content/ShareBanner",
        "m_Animator_Like": "Content/Like/LikeAn",
        "m_UGObj_SelectLike": "Content/Like/UBtn_Like/Select",
        "m_UGObj_Unlike": "Content/Like/UBtn_UnLike/Select",
        "m_UGObj_ShareButton": "Content/Buttons/UBtn_Share",
        "m_UGObj_ContinueButton": "Content/Buttons/UBtn_Continue",
        "m_UGObj_ReplayButton": "Content/Buttons/UBtn_Replay",
        "m_UGObj_EmailButton": "Content/Mail/UBtn_Email",
    }
    root = node("Canvas_GameComplete", comps=[
        {"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
        animator("Animators/UI_GameComplete"),
        {"type": comp, "fields": refs},
        screen_ui(comp, "ReadyInUI", "SuccessInUI", "SuccessOutUI", "GameComplete_In", "GameComplete_Out")],
        children=[content], active=False, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    write("Canvas_UI/Canvas_GameComplete.json", {"root": root})


# ---- the hidden-word glow on the words-chest counter ---------------------------------------------------------

def hidden_word_glow():
    write("Animators/Game_HiddenWordGlow.json", {"animator": {"clips": [
        clip("HiddenWordGlow", 1.0, [
            track("", "localScale", [[0, 0.4], [0.25, 1.25], [1.0, 1.5]]),
            track("", "alpha", [[0, 0], [0.1, 1], [0.5, 0.9], [1.0, 0]]),
            track("Ring", "localEulerAngles.z", [[0, 0], [1.0, 90]])])],
        "defaultState": "HiddenWordGlow"}})
    write("Prefabs/Game_HiddenWordGlow.json", {"root": node("Game_HiddenWordGlow", [0, 0], [260, 260], [
        {"type": "CanvasGroup"}, animator("Animators/Game_HiddenWordGlow")], [
        node("Soft", [0, 0], [260, 260], [image("Effects/glow_soft", color="#FFE89AE0")]),
        node("Ring", [0, 0], [200, 200], [image("Effects/glow_ring", color="#FFF6C8")]),
        node("Sparks", [0, 0], [10, 10], [particles("Effects/sparkle", "#FFF3B0", 0, 0.7, 220, 30, radius=20,
                                                    gravity=(0, 0, 0), loop=False, duration=0.8,
                                                    burst=[{"time": 0, "count": 14}], seed=21)])])})


# ---- the level-start target tip ----------------------------------------------------------------------------

def tip_screen():
    # Only the root's alpha and the light behind move: the borrowed items keep their world scale.
    write("Animators/UI_GameTargetTip.json", {"animator": {"clips": [
        clip("GameTargetTip_Idle", 0.1, [track("", "alpha", [[0, 1]])], loop=True),
        clip("GameTargetTip_In", 0.35, [
            track("", "alpha", [[0, 0], [0.25, 1]]),
            track("Content/Glow", "localScale", [[0, 0.4], [0.25, 1.1], [0.35, 1]])]),
        clip("GameTargetTip_Out", 0.35, [
            track("", "alpha", [[0, 1], [0.35, 0]]),
            track("Content/Glow", "localScale", [[0, 1], [0.35, 1.3]])],
             events=[{"time": 0.05, "function": "EventFunc_FlyWords"}]),
    ], "defaultState": "GameTargetTip_Idle"}})
    comp = "BlurUI_GameTargetTip"
    root = node("Canvas_GameTargetTip", comps=[
        {"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
        animator("Animators/UI_GameTargetTip"),
        {"type": comp, "fields": {"m_UTrans_WordsContent": "Content/WordsContent",
                                  "m_UTrans_TmpWordsContent": "TmpWordsContent"}},
        screen_ui(comp, "ReadyInUI", "SuccessIn", "SuccessOut", "GameTargetTip_In", "GameTargetTip_Out")],
        children=[
            node("UImg_MaskBackground", comps=[image("Complete/tip_backdrop", ray=True)], **STRETCH),
            node("Content", [0, 240], [1080, 420], children=[
                node("Glow", [0, 0], [1000, 520], [image("Effects/glow_soft", color="#FFF1C8A0")]),
                # The level screen's word holder is drawn at 1.15 too: the letters keep their size.
                node("WordsContent", [0, 0], [1000, 150], [{"type": "HorizontalLayoutGroup", "fields": {
                    "spacing": 10, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
                    "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}}],
                     scale=1.15)]),
            node("TmpWordsContent", [0, 0], [10, 10]),
        ], active=False, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    write("Canvas_UI/Canvas_GameTargetTip.json", {"root": root})


# ---- the how-to-play pop-up --------------------------------------------------------------------------------

def howto_screen():
    from layout import close_button, dim, label, panel, popup_root, screen_ui as popup_ui
    comp = "PopUI_HowToPlay"
    pages, page_w, view_w, view_h = 5, 1080, 860, 620
    # The strip's rectangle spans the first page's left edge to the last page's right edge, so the scroll
    # view's own bounds stop a drag past either end; the page centres are 1080 apart from its pivot.
    left, right = view_w / 2, (pages - 1) * page_w + view_w / 2
    width = left + right
    centre = width / 2 - left
    strip = node("Content", [0, 0], [width, view_h], children=[
        node(f"Page{p + 1}", [p * page_w - centre, 0], [760, 560], [image(f"HowToPlay/page{p + 1}",
                                                                         preserveAspect=True)])
        for p in range(pages)], pivot=[left / width, 0.5])
    dots = [node(f"Dot{p + 1}", [(p - (pages - 1) / 2) * 64, 0], [44, 44],
                 [image("HowToPlay/dot_on" if p == 0 else "HowToPlay/dot_off")]) for p in range(pages)]
    next_button = node("UBtn_Next", [0, -450], [440, 150], [
        image("Common/btn_green", sliced=True, ray=True),
        {"type": "Qiv_Button", "fields": {"m_Str_AudioName": "Btn", "m_Array_Background": ["Panel/UBtn_Next"],
                                          "m_ClickedEvent_OnClick": [{"target": "", "component": comp,
                                                                      "method": "OnClick_Next"}]}}],
        label("Label", "Next", 60, [0, 8], [400, 100], shadow=None))
    kids = [
        node("ScrollView", [0, 80], [view_w, view_h], [
            image("Complete/step_line", sliced=True, ray=True, color="#FFF7E8"),
            {"type": "RectMask2D"},
            {"type": "Qiv_SuperimpositionParentScroll", "fields": {
                "content": "Panel/ScrollView/Content", "horizontal": True, "vertical": False,
                "movementType": "Elastic", "inertia": False}}], [strip]),
        node("Dots", [0, -290], [400, 60], children=dots),
        next_button,
        close_button("Panel", [410, 560], comp, "OnClick_Close"),
    ]
    fields = {
        "m_URTrans_Content": "Panel/ScrollView/Content",
        "m_QivScroll": "Panel/ScrollView",
        "m_Array_WhitePointImg": [f"Panel/Dots/Dot{p + 1}" for p in range(pages)],
        "m_Array_WhitePointSp": ["HowToPlay/dot_on", "HowToPlay/dot_off"],
        "m_UTxMP_Btn": "Panel/UBtn_Next/Label",
    }
    write("Canvas_UI/Canvas_HowToPlay.json", popup_root("Canvas_HowToPlay", comp, fields, [
        dim(), panel([960, 1220], "How to Play", children=kids)], ui=popup_ui(comp, out_hook=False)))


if __name__ == "__main__":
    celebration()
    complete_items()
    complete_screen()
    hidden_word_glow()
    tip_screen()
    howto_screen()
    print("win screens: written under " + ROOT)
