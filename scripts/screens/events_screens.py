"""Writes the events page of the main menu with its two card templates, and the theme pack details screen
with its level cell, its effects and their animators. Run by scripts/make-events-screens; the output is
committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (INK, STRETCH, button, clip, image, label, node, screen_ui, text, track, write)  # noqa: E402

PAGE = "SubUI_Main_PersonalData"
CARD = "Item_Event_WinterTime"
DETAILS = "UI_LevelBagDetails"
CELL = "Item_LevelBag_Level"
GRAY = "Shader/Materials/Gray"
CARD_W, CARD_H = 940, 440


def scroll(name, content_fields, layout, active=True, top=-420, bottom=250, width=None):
    content_t = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                 "sizeDelta": [width or 1000, 100]}
    content = {"name": "Content", "transform": content_t,
               "components": [layout, {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]}
    content.update(content_fields)
    return {"name": name, "active": active,
            "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, bottom], "offsetMax": [0, top]},
            "components": [image(None, ray=True, color="#00000000"), {"type": "RectMask2D"},
                           {"type": "ScrollRect", "fields": {"content": f"{name}/Content", "horizontal": False,
                                                             "vertical": True, "movementType": "Elastic"}}],
            "children": [content]}


# ---- the events page -------------------------------------------------------------------------------------

def card(mini):
    name = "Item_Event_MiniGame" if mini else CARD
    play = "UBtn_Play"
    price = node("PriceContent", [0, 0], [320, 120], None, [
        node("CoinIcon", [-92, 6], [80, 80], [image("Common/coin", preserveAspect=True)], active=False),
        node("AdIcon", [-92, 6], [84, 72], [image("Reward/icon_video", preserveAspect=True)], active=False),
        node("UTxMP_BtnDes", [24, 10], [200, 90], [text("Play", 56, "#FFFFFF")])])
    lock = node("LockContent", [0, 0], [320, 120], None, [
        node("Lock", [-96, 8], [70, 82], [image("Event/lock", preserveAspect=True)]),
        node("UTxMP_LoclLevel", [30, 10], [200, 80], [text("Level 5", 46, "#FFFFFF")])], active=False)
    play_button = node(play, [260, -148], [340, 130], [
        image("Common/btn_green", sliced=True, ray=True),
        {"type": "Qiv_WipesLight", "fields": {"m_Float_Speed": 0.8, "m_Float_FirstDelayTime": 0.6,
                                             "m_Float_DelayTime": 2.5, "m_Float_Width": 0.35}},
        button(CARD, "OnClick_Play", play)], [price, lock])
    tag = node("Tag", [270, -30], [260, 90], [image("Event/tag_free")], [
        node("UTxMp_Free", [-8, 4], [220, 80], [text("Free", 55, "#FFFFFF")]),
        node("Time", [18, 4], [200, 80], None, [node("UTxMP_Time", [0, 0], [200, 80], [text("23:59", 42, "#FFFFFF")])],
             active=False)])
    kids = [
        node("Background", [0, 0], [CARD_W, CARD_H], [image("EventItemBackground/1")]),
        node("TitlePlate", [-40, 160], [700, 100], [image("Common/panel_dark", sliced=True, color="#FFFFFFB0")], [
            node("UTxMP_Title", [0, 4], [680, 92], [text("WINTER FUN", 52, "#FFFFFF")])]),
        tag,
        node("UGObj_New", [400, 178], [150, 84], [image("Event/new_mark")], active=False),
        play_button,
    ]
    fields = {
        "m_UImg_Background": "Background", "m_UTxMP_Title": "TitlePlate/UTxMP_Title",
        "m_UTxMP_BtnDes": f"{play}/PriceContent/UTxMP_BtnDes", "m_UTxMP_Time": "Tag/Time/UTxMP_Time",
        "m_UGObj_Tag": "Tag", "m_UGObj_New": "UGObj_New", "m_UTxMp_Free": "Tag/UTxMp_Free", "m_UGObj_Time": "Tag/Time",
        "m_UGObj_CoinIcon": f"{play}/PriceContent/CoinIcon", "m_UGObj_AdIcon": f"{play}/PriceContent/AdIcon",
        "grayMaterial": GRAY, "playBtnBackground": play, "playBtn": play, "lockContent": f"{play}/LockContent",
        "priceContent": f"{play}/PriceContent", "freeTagImg": "Tag", "myAnimator": "", "wipesLight": play,
        "freeTagSps": ["Event/tag_free", "Event/tag_time"],
        "m_FontMaterial": ["Fonts/Materials/EventTitle_Pack", "Fonts/Materials/EventTitle_MiniGame"],
    }
    comps = [{"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Item_Event_WinterTime"}}]
    if mini:
        kids.append(node("DesTxMP", [0, 10], [560, 190], [text("", 40, "#FFFFFF", "Body")], active=False))
        comps.append({"type": "Item_Event_MiniGame", "fields": {"desTxMP": "DesTxMP"}})
    else:
        kids += [
            node("UTxMP_Des", [-190, 45], [520, 140], [text("", 34, "#FFFFFF", "Body", align="MiddleLeft")]),
            node("UTxMP_PuzzleCount", [300, 72], [300, 60], [text("9 Puzzles", 38, "#FFFFFF")]),
            node("Progress", [-200, -150], [460, 60], [image("Common/progress_bg", sliced=True)], [
                node("Fill", [0, 0], [448, 48], [image("Common/progress_fill", type="Filled", fillMethod="Horizontal",
                                                        fillAmount=0)]),
                node("UTxMP_Progress", [-120, 56], [200, 50], [text("0/9", 38, "#FFFFFF", align="MiddleLeft")]),
                node("Chest", [232, 10], [120, 120], [image("Chest/LevelBagChest_closed", preserveAspect=True)], [
                    node("Ok", [10, -4], [120, 120], [image("Event/chest_taken", preserveAspect=True),
                                                      {"type": "SkeletonAnimation", "fields": {"animations": [
                                                          {"name": "animation", "duration": 0.6}]}}],
                         active=False)])]),
        ]
        fields.update({"m_UTxMP_Des": "UTxMP_Des", "m_UTxMP_PuzzleCount": "UTxMP_PuzzleCount",
                       "m_UTxMP_Progress": "Progress/UTxMP_Progress", "m_UImg_Progress": "Progress/Fill",
                       "m_SkeletonGraphic_Ok": "Progress/Chest/Ok"})
        # the button goes above the progress row
        kids.append(kids.pop(kids.index(play_button)))
    comps.append({"type": CARD, "fields": fields})
    root = node(name, [0, 0], [CARD_W, CARD_H], comps, kids)
    write(f"Prefabs/{name}.json", {"root": root})


def card_animator():
    # the locked card's shake when tapped
    write("Animators/Item_Event_WinterTime.json", {"animator": {"clips": [
        clip("WinterTime", 0.5, [track("", "localEulerAngles.z",
                                       [[0, 0], [0.08, 3], [0.16, -3], [0.24, 2], [0.32, -2], [0.4, 1], [0.5, 0]])])],
        "defaultState": "WinterTime"}})


def tab(i, x, caption, red_point):
    name = f"KindBtn{i}"
    kids = [node("Name", [0, 6], [380, 100], [text(caption, 50, "#ECB877" if i == 0 else "#A96F4E")])]
    if red_point:
        kids.append(node("RedPoint", [180, 48], [56, 56], [image("Common/badge_red")], active=False))
    return node(name, [x, -330], [420, 130], [
        image("Event/tab_select" if i == 0 else "Event/tab_normal", sliced=True, ray=i != 0),
        {"type": "Button", "fields": {"onClick": [{"target": "", "component": PAGE, "method": "SelectKind",
                                                   "value": i}]}}], kids,
        anchorMin=[0.5, 1], anchorMax=[0.5, 1], scale=1 if i == 0 else 0.9)


def page():
    vertical = {"type": "VerticalLayoutGroup", "fields": {
        "spacing": 34, "padding": {"top": 20, "bottom": 40}, "childAlignment": "UpperCenter",
        "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}
    kids = [
        node("Background", comps=[image("gameBg/6")], **STRETCH),
        tab(0, -220, "Mini Games", False),
        tab(1, 220, "Theme Packs", True),
        scroll("KindContent0", {}, vertical, width=CARD_W + 40),
        scroll("KindContent1", {}, vertical, active=False, width=CARD_W + 40),
    ]
    fields = {
        "themeContent": "KindContent0/Content", "challengeContent": "KindContent1/Content",
        "kindBtns": ["KindBtn0", "KindBtn1"], "kindContent": ["KindContent0", "KindContent1"],
        "kindSprites": ["Event/tab_normal", "Event/tab_select"],
        "m_Prefab_WinterTime": {"template": f"Prefabs/{CARD}"},
        "m_Prefab_Challenge": {"template": "Prefabs/Item_Event_MiniGame"},
    }
    root = node(PAGE, [0, 0], [1080, 1920], [{"type": PAGE, "fields": fields}], kids)
    write(f"Prefabs/{PAGE}.json", {"root": root})


# ---- the theme pack details screen -----------------------------------------------------------------------

def level_cell():
    kids = [
        node("UImg_Letter", [0, 32], [91, 124], [image("WORD/A")]),
        node("UTxMP_LevelIndex", [0, -106], [240, 60], [text("Level 1", 38, "#FFFFFF")]),
        node("UBtn_Claim", [104, 118], [110, 110], [image("LevelBag/play_mark"),
                                                    {"type": "Animator", "fields": {
                                                        "controller": "Animators/Item_LevelBag_Level"}}], active=False),
    ]
    fields = {"m_CanvasGroup": "", "m_UImg_Background": "", "m_UImg_Letter": "UImg_Letter",
              "m_UTxMP_LevelIndex": "UTxMP_LevelIndex", "m_UBtn_Claim": "UBtn_Claim", "m_Material_Gray": GRAY,
              "m_Array_BackgroundSp": ["LevelBag/cell_done", "LevelBag/cell_current", "LevelBag/cell_lock"]}
    root = node(CELL, [0, 0], [280, 300], [
        image("LevelBag/cell_lock", ray=True), {"type": "CanvasGroup"},
        button(CELL, "OnClick_Play", "", audio="LevelBtn"), {"type": CELL, "fields": fields}], kids)
    write(f"Prefabs/{CELL}.json", {"root": root})
    write("Animators/Item_LevelBag_Level.json", {"animator": {"clips": [
        clip("PlayMark_Idle", 1.0, [track("", "localScale", [[0, 1], [0.5, 1.12], [1.0, 1]])], loop=True)],
        "defaultState": "PlayMark_Idle"}})


def effects():
    write("Prefabs/LevelBag/Effect_Tuowei.json", {"root": node("Effect_Tuowei", [0, 0], [130, 130], [
        image("Game/trail")], [
        node("Sparks", [0, 0], [10, 10], [{"type": "ParticleSystem", "fields": {
            "duration": 1.0, "loop": True, "startLifetime": 0.45, "startSpeed": 70, "startSize": 36,
            "endSizeFactor": 0.2, "rateOverTime": 70, "coneAngle": 180, "radius": 20, "sprite": "Effects/sparkle",
            "startColor": "#FFE58A"}}])])})
    write("Prefabs/LevelBag/Effect_TiLiang.json", {"root": node("Effect_TiLiang", [0, 0], [300, 300], [
        image("Effects/glow_soft", color="#FFF3A0E0"),
        {"type": "Animator", "fields": {"controller": "Animators/Effect_LevelBag_Glow"}}], [
        node("Sparkle", [0, 0], [220, 220], [image("Effects/sparkle")])])})
    write("Animators/Effect_LevelBag_Glow.json", {"animator": {"clips": [
        clip("Glow", 0.6, [track("", "alpha", [[0, 0], [0.1, 1], [0.45, 1], [0.6, 0]]),
                           track("Sparkle", "localEulerAngles.z", [[0, 0], [0.6, 90]]),
                           track("Sparkle", "localScale", [[0, 0.6], [0.2, 1.1], [0.6, 0.9]])])],
        "defaultState": "Glow"}})
    write("Prefabs/LevelBag/Effect_KuoSan.json", {"root": node("Effect_KuoSan", [0, 0], [300, 300], [
        image("Effects/glow_ring", color="#FFF3A0"),
        {"type": "Animator", "fields": {"controller": "Animators/Effect_LevelBag_Ring"}}])})
    write("Animators/Effect_LevelBag_Ring.json", {"animator": {"clips": [
        clip("Ring", 0.6, [track("", "localScale", [[0, 0.5], [0.6, 1.6]]),
                           track("", "alpha", [[0, 1], [0.6, 0]])])],
        "defaultState": "Ring"}})
    write("Prefabs/LevelBag/Effect_CardTiLiang.json", {"root": node("Effect_CardTiLiang", [0, 0], [380, 380], [
        image("Effects/glow_wide", color="#FFE58AE0"),
        {"type": "Animator", "fields": {"controller": "Animators/Effect_LevelBag_CardGlow"}}], [
        node("Sparkle", [0, 0], [260, 260], [image("Effects/sparkle")])])})
    write("Animators/Effect_LevelBag_CardGlow.json", {"animator": {"clips": [
        clip("CardGlow", 1.0, [track("", "localScale", [[0, 0.8], [0.5, 1.1], [1.0, 0.8]]),
                               track("Sparkle", "localEulerAngles.z", [[0, 0], [1.0, 120]])], loop=True)],
        "defaultState": "CardGlow"}})
    write("Animators/Event_ChestTaken.json", {"animator": {"clips": [
        clip("ChestTaken_In", 0.6, [track("", "localScale", [[0, 0], [0.35, 1.25], [0.6, 1]])])],
        "defaultState": "ChestTaken_In"}})


def details():
    grid = {"type": "GridLayoutGroup", "fields": {
        "cellSize": [280, 300], "spacing": [40, 40], "padding": {"top": 30, "bottom": 60},
        "childAlignment": "UpperCenter", "constraint": "FixedColumnCount", "constraintCount": 3}}
    top = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]}
    chest = node("UGObj_ChestIcon", [380, 0], [170, 170], [image("Chest/LevelBagChest_closed", preserveAspect=True)], [
        node("Ok", [30, -30], [130, 130], [
            image("Event/chest_taken", preserveAspect=True),
            {"type": "SkeletonAnimation", "fields": {"animations": [{"name": "animation", "duration": 0.6}]}},
            {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Event_ChestTaken"}}],
            active=False)])
    kids = [
        node("Background", comps=[image("gameBg/5", ray=True)], **STRETCH),
        node("TitleBoard", [0, -330], [1010, 290], [image("LevelBag/title_board", sliced=True)], [
            node("TargetWordContent", [0, 6], [920, 124], [{"type": "LevelBag_TargetWordContent"}])], **top),
        # on a dark strip: the packs' backgrounds are light
        node("UTxMP_Tip", [0, -506], [600, 56], [image("Common/panel_dark", sliced=True)], [
            node("Label", [0, 0], [580, 50], [text("Win a level to earn its letter!", 34, "#FFFFFF", "Body")])],
             **top),
        node("ProgressRow", [-40, -640], [1000, 170], None, [
            node("Bar", [-70, 0], [720, 70], [image("Common/progress_bg", sliced=True)], [
                node("Fill", [0, 0], [706, 56], [image("Common/progress_fill", type="Filled",
                                                       fillMethod="Horizontal", fillAmount=0)]),
                node("UTxMP_Progress", [0, 70], [600, 64], [text("0/9", 46, INK)])]),
            chest], **top),
        scroll("Scroll", {}, grid, top=-740, bottom=40),
        node("UBtn_Back", [90, -120], [120, 124], [image("LevelBag/btn_back", ray=True),
                                                   button(DETAILS, "OnClick_Back", "UBtn_Back")],
             anchorMin=[0, 1], anchorMax=[0, 1]),
    ]
    fields = {
        "m_UTxMP_Progress": "ProgressRow/Bar/UTxMP_Progress", "m_UImg_Progress": "ProgressRow/Bar/Fill",
        "m_Prefab_Level": {"template": f"Prefabs/{CELL}"}, "m_UGObj_Content": "Scroll/Content",
        "m_UGObj_TargetWordContent": "TitleBoard/TargetWordContent", "m_Material_Gray": GRAY,
        "m_Effect_Tuowei": {"template": "Prefabs/LevelBag/Effect_Tuowei"},
        "m_Effect_TiLiang": {"template": "Prefabs/LevelBag/Effect_TiLiang"},
        "m_Effect_KuoSan": {"template": "Prefabs/LevelBag/Effect_KuoSan"},
        "m_Effect_CardTiLiang": {"template": "Prefabs/LevelBag/Effect_CardTiLiang"},
        "m_UGObj_ChestIcon": "ProgressRow/UGObj_ChestIcon", "m_SkeletonGraphic_Ok": "ProgressRow/UGObj_ChestIcon/Ok",
        "targetWordContentScript": "TitleBoard/TargetWordContent",
    }
    root = {"name": "Canvas_LevelBagDetails", "active": False, "transform": dict(STRETCH),
            "components": [{"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
                           {"type": "Animator", "fields": {"controller": "Animators/Screen"}},
                           {"type": DETAILS, "fields": fields},
                           screen_ui(DETAILS, "Screen_In", "Screen_Out", out_hook=False)],
            "children": kids}
    write("Canvas_UI/Canvas_LevelBagDetails.json", {"root": root})


if __name__ == "__main__":
    card(False)
    card(True)
    card_animator()
    page()
    level_cell()
    effects()
    details()
