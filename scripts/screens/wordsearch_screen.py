"""Writes the Word Search screen's template (Canvas_UI/Canvas_WordSearch) with its letter cell, bar, answer
chip, chip background, flying letter and trail templates (Prefabs/WordSearch_*) and the tip box's animator.
Run by scripts/make-wordsearch-screen; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import INK, STRETCH, clip, inst, node, text, track, write  # noqa: E402
from layout import level_image as image  # noqa: E402

C = "WordSearch"
TOP_Y = 860
TITLE_Y = 716
ANSWERS = ([0, 500], [1020, 250])   # the answer panel; the chips' box is 40 narrower and 20 lower
TIP_Y = 322
GRID = ([0, -250], [1040, 1040])    # the board; the grid view inside is 1000 x 1000
CELL_FONT = 150
TIP = "Content/TipHolder/TipBox"


def fitter(h="PreferredSize", v=None):
    f = {"horizontalFit": h}
    if v:
        f["verticalFit"] = v
    return {"type": "ContentSizeFitter", "fields": f}


def prefabs():
    write("Prefabs/WordSearch_PuzzleWord.json", {"root": node("WordSearch_PuzzleWord", [0, 0], [240, 240], [
        {"type": "Qiv_DummyImage", "fields": {"raycastTarget": True}},
        {"type": "WordSearch_PuzzleWord", "fields": {"txMP": "Letter", "selectColor": "#FFFFFF",
                                                     "unSelectColor": INK}}], [
        node("Letter", [0, 6], [240, 240], [text("A", CELL_FONT, INK)])])})
    write("Prefabs/WordSearch_Line.json", {"root": node("WordSearch_Line", [0, 0], [201, 201], [
        image("WordSearch/bar", sliced=True), {"type": "WordSearch_Line", "fields": {"image": ""}}])})
    write("Prefabs/WordSearch_FlyWord.json", {"root": node("WordSearch_FlyWord", [0, 0], [100, 200], [
        {"type": "Text", "fields": {"text": "A", "font": "Display", "fontSize": CELL_FONT, "color": "#000000",
                                    "alignment": "MiddleCenter", "raycastTarget": False}},
        fitter("PreferredSize", "PreferredSize")])})
    write("Prefabs/WordSearch_AnswerTxMP.json", {"root": node("WordSearch_AnswerTxMP", [0, 0], [100, 84], [
        {"type": "Text", "fields": {"text": "WORD", "font": "Display", "fontSize": 62, "color": "#000000",
                                    "alignment": "MiddleCenter", "raycastTarget": False}},
        fitter(),
        {"type": "WordSearch_AnswerTxMP", "fields": {"txMP": "",
                                                     "flyPuzzleWord": {"template": "Prefabs/WordSearch_FlyWord"}}}])})
    write("Prefabs/WordSearch_AnswerBG.json", {"root": node("WordSearch_AnswerBG", [0, 0], [240, 201], [
        image("WordSearch/chip_bg", sliced=True)])})
    write("Prefabs/WordSearch_TuoWei.json", {"root": node("WordSearch_TuoWei", [0, 0], [120, 120], [
        image("Game/trail")], [node("Sparks", [0, 0], [10, 10], [{"type": "ParticleSystem", "fields": {
            "duration": 1.2, "loop": False, "startLifetime": 0.45, "startSpeed": 60, "startSize": 34,
            "endSizeFactor": 0.2, "rateOverTime": 60, "coneAngle": 180, "radius": 18, "sprite": "Effects/sparkle",
            "startColor": "#FFE58A"}}])])})


def tip_animator():
    pose = lambda s, a: [track("", "localScale", [[0, s]]), track("", "alpha", [[0, a]])]
    clips = [
        clip("TipBox_Hide", 0.1, pose(0, 0), loop=True),
        clip("TipBox_In", 0.18, [track("", "localScale", [[0, 0.4], [0.12, 1.08], [0.18, 1]]),
                                 track("", "alpha", [[0, 0], [0.08, 1]])]),
        clip("TipBox_RightOut", 0.35, [track("", "localScale", [[0, 1], [0.15, 1.18], [0.35, 1.25]]),
                                       track("", "alpha", [[0, 1], [0.15, 1], [0.35, 0]])]),
        clip("TipBox_ErrorOut", 0.35, [
            track("", "anchoredPosition.x", [[0, 0], [0.05, -24], [0.1, 22], [0.15, -16], [0.2, 10], [0.25, 0]]),
            track("", "localScale", [[0, 1], [0.25, 1], [0.35, 0.7]]),
            track("", "alpha", [[0, 1], [0.2, 1], [0.35, 0]])]),
    ]
    cond = lambda p: [{"mode": "If", "parameter": p, "threshold": 0}]
    transitions = [{"from": s, "to": "TipBox_In", "conditions": cond("in")}
                   for s in ("TipBox_Hide", "TipBox_RightOut", "TipBox_ErrorOut")]
    transitions += [{"from": "TipBox_In", "to": "TipBox_RightOut", "conditions": cond("rightOut")},
                    {"from": "TipBox_In", "to": "TipBox_ErrorOut", "conditions": cond("errorOut")},
                    {"from": "TipBox_RightOut", "to": "TipBox_Hide", "hasExitTime": True, "exitTime": 1},
                    {"from": "TipBox_ErrorOut", "to": "TipBox_Hide", "hasExitTime": True, "exitTime": 1}]
    write("Animators/WordSearch_TipBox.json", {"animator": {
        "parameters": [{"name": "in", "type": "bool", "default": False},
                       {"name": "rightOut", "type": "trigger"}, {"name": "errorOut", "type": "trigger"}],
        "clips": clips, "transitions": transitions, "defaultState": "TipBox_Hide"}})


def round_button(name, pos, colour, icon, method, size=124, children=None):
    kids = [node("Icon", [0, 4], [size * 0.8, size * 0.8], [image(icon, preserveAspect=True)])] + (children or [])
    return node(name, pos, [size, size * 1.03], [image(f"Common/btn_round_{colour}", ray=True),
                                                 {"type": "Qiv_Button", "fields": {"m_Str_AudioName": "Btn",
                                                  "m_ClickedEvent_OnClick": [
                                                      {"target": "", "component": C, "method": method}]}}], kids)


def screen():
    top = node("TopBar", [0, TOP_Y], [1080, 150], children=[
        round_button("UBtn_Pause", [-440, 0], "blue", "Game/icon_pause", "OnClick_Pause"),
        node("LevelPlate", [0, 6], [420, 128], [image("Common/ribbon_blue", sliced=True)], [
            node("UTxMP_Level", [0, 18], [380, 90], [text("level 1", 58)])]),
    ])
    title = node("TitlePlate", [0, TITLE_Y], [760, 110], [image("Common/ribbon_purple", sliced=True)], [
        node("UTxMP_Title", [0, 14], [700, 80], [text("ANIMALS", 56)])])
    answers = node("AnswerPanel", ANSWERS[0], ANSWERS[1], [image("WordSearch/answer_panel", sliced=True)], [
        node("Content", [0, 0], [ANSWERS[1][0] - 40, ANSWERS[1][1] - 20]),
    ])
    tip = node("TipHolder", [0, TIP_Y], [10, 10], children=[
        node("TipBox", [0, 0], [200, 130], [
            image("WordSearch/tip_box", sliced=True),
            {"type": "CanvasGroup"},
            {"type": "HorizontalLayoutGroup", "fields": {
                "padding": {"left": 56, "right": 56, "top": 8, "bottom": 16}, "childAlignment": "MiddleCenter",
                "childForceExpandWidth": False, "childForceExpandHeight": False, "childControlWidth": True,
                "childControlHeight": True}},
            fitter("PreferredSize", "PreferredSize"),
            {"type": "Animator", "fields": {"controller": "Animators/WordSearch_TipBox"}},
            {"type": "WordSearch_TipBox", "fields": {"txMP": TIP + "/UTxMP_Tip", "backgroundImg": TIP,
                                                     "animator": TIP}}], [
            node("UTxMP_Tip", [0, 0], [100, 100], [text("", 76)])])])
    grid = node("Board", GRID[0], GRID[1], [image("WordSearch/board", sliced=True)], [
        node("GameContent", [0, 8], [GRID[1][0] - 40, GRID[1][1] - 40], [
            {"type": "WordSearch_GameContent",
             "fields": {"puzzleWordPrefab": {"template": "Prefabs/WordSearch_PuzzleWord"}}},
            {"type": "WordSearch_LineManager", "fields": {"linePrefab": {"template": "Prefabs/WordSearch_Line"}}}]),
    ])
    hint = round_button("UBtn_Hint", [430, -852], "green", "Common/hint_bulb", "OnClick_Hint", size=136, children=[
        node("Add", [48, 48], [60, 60], [image("Common/btn_round_green")], [
            node("Plus", [0, 3], [50, 50], [text("+", 48)])], active=False),
        node("RedPoint", [48, 48], [62, 62], [image("Common/badge_red")], [
            node("UTxMP_HintCount", [0, 0], [62, 54], [text("0", 32)])])])
    content = node("Content", children=[top, title, answers, tip, grid, hint], **STRETCH)
    celebration = inst("WinCelebration", "Prefabs/Game_WinCelebration")
    refs = {
        "levelCountTxMP": "Content/TopBar/LevelPlate/UTxMP_Level",
        "titleTxMp": "Content/TitlePlate/UTxMP_Title",
        "inGallonsOrLitersBox": "Content/AnswerPanel",
        "tipBox": "Content/TipHolder/TipBox",
        "gameContent": "Content/Board/GameContent",
        "lineManager": "Content/Board/GameContent",
        "tuoWeiEffectPrefab": {"template": "Prefabs/WordSearch_TuoWei"},
        "redPointGObj": "Content/UBtn_Hint/RedPoint",
        "addGObj": "Content/UBtn_Hint/Add",
        "paiShouSkeGra": "WinCelebration/Clap",
        "gameEndTitleAni": "WinCelebration/EndTitle",
        "yanHuaGObj": "WinCelebration/effect_ziti_yanhua(Clone)",
        "diHuangGObj": "WinCelebration/effect_ziti_diguang(Clone)",
    }
    answers["components"].append({"type": "InGallonsOrLitersBox", "fields": {
        "answerPrefab": {"template": "Prefabs/WordSearch_AnswerTxMP"}, "contentRTrans": "Content/AnswerPanel/Content",
        "answerBGPrefab": {"template": "Prefabs/WordSearch_AnswerBG"}}})
    hook = lambda m, **k: [dict({"target": "", "component": C, "method": m}, **k)]
    root = node("Canvas_WordSearch", comps=[
        {"type": "Canvas", "fields": {"overrideSorting": True}},
        {"type": "CanvasGroup"},
        {"type": "Animator", "fields": {"controller": "Animators/Screen"}},
        {"type": C, "fields": refs},
        {"type": "Qiv_Component_UI", "fields": {
            "m_Animator_UI": "", "m_Str_InUIAnimationName": "Screen_In", "m_Str_OutUiAnimationName": "Screen_Out",
            "m_ClickedEvent_ReadyInUI": hook("ReadyInUI", mode="dynamic"),
            "m_ClickedEvent_UpdateBackground": hook("UpdateBackground")}}],
        children=[content, celebration], active=False, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    write("Canvas_UI/Canvas_WordSearch.json", {"root": root})


# ---- the level map ---------------------------------------------------------------------------------------

D = "UI_WordSearchDetails"
CELL = "Item_WordSearch_Level"
TOP_CENTRE = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}
MAP_CONTENT = "Content/ScrollView/MapContent"
BOX = "Content/ProgressBox"


def particles(sprite, colour, count, life, speed, size, radius=20, seed=1):
    return {"type": "ParticleSystem", "fields": {
        "duration": 1.0, "loop": False, "startLifetime": life, "startSpeed": speed, "startSize": size,
        "endSizeFactor": 0.2, "endAlpha": 0, "rateOverTime": 0, "coneAngle": 180, "radius": radius,
        "gravity": [0, -200, 0], "sprite": sprite, "startColor": colour, "seed": seed,
        "bursts": [{"time": 0, "count": count}]}}


def details_prefabs():
    mid = 0  # children sit on the cell's centre
    cell = node(CELL, [0, 0], [960, 266], [
        image("WordSearch/level_progress", sliced=True, ray=True),
        {"type": "CanvasGroup"},
        {"type": "Qiv_Button", "fields": {"m_Str_AudioName": "Btn", "m_ClickedEvent_OnClick": [
            {"target": "", "component": CELL, "method": "OnClick_Start"}]}},
        {"type": CELL, "fields": {
            "levelIndexTxMP": "Badge/UTxMP_LevelIndex", "titleTxMP": "UTxMP_Title", "lockGObj": "UImg_Lock",
            "effectStartPointGObj": "EffectStartPoint", "m_CanvasGroup": "", "m_UBtn_Claim": "UBtn_Claim",
            "m_Material_Gray": "Shader/Materials/Gray", "m_UImg_Background": "",
            "m_Array_BackgroundSp": ["WordSearch/level_complete", "WordSearch/level_progress",
                                     "WordSearch/level_lock"]}}], [
        node("Badge", [-350, mid + 6], [150, 150], [image("WordSearch/level_badge")], [
            node("UTxMP_LevelIndex", [0, 2], [140, 100], [text("1", 66, INK)])]),
        node("UTxMP_Title", [30, mid + 10], [560, 110], [text("Fruits", 62, "#FFFFFF", align="MiddleLeft")]),
        node("UImg_Lock", [350, mid + 10], [120, 130], [image("Map/lock", preserveAspect=True)], active=False),
        node("UBtn_Claim", [350, mid + 10], [140, 140], [image("WordSearch/play_marker")], active=False),
        node("EffectStartPoint", [350, mid + 10], [10, 10]),
    ], **TOP_CENTRE)
    write("Prefabs/Item_WordSearch_Level.json", {"root": cell})
    write("Prefabs/WordSearchDetails_Burst.json", {"root": node("WordSearchDetails_Burst", [0, 0], [320, 320], [
        image("Effects/burst", color="#FFF3B0")], [
        node("Sparks", [0, 0], [10, 10], [particles("Effects/sparkle", "#FFE58A", 24, 0.7, 420, 46, seed=3)])])})
    write("Prefabs/WordSearchDetails_Spread.json", {"root": node("WordSearchDetails_Spread", [0, 0], [1000, 300], [
        image("Effects/glow_wide", color="#FFF6B8C0")], [
        node("Sparks", [0, 0], [10, 10], [particles("Effects/sparkle", "#FFFFFF", 30, 0.8, 360, 40, radius=300,
                                                    seed=9)])])})
    write("Skeletons/WordSearch_ChestReady.json", {"skeleton": [{"name": "animation", "duration": 1.0}]})


def details():
    title = node("TitlePlate", [0, 826], [620, 140], [image("Common/ribbon_green", sliced=True)], [
        node("UTxMP_Title", [0, 16], [560, 96], [text("Word Search", 60)])])
    back = node("UBtn_Back", [-440, 826], [130, 130], [
        image("MiniGame/btn_back", ray=True),
        {"type": "Qiv_Button", "fields": {"m_Str_AudioName": "Btn", "m_ClickedEvent_OnClick": [
            {"target": "", "component": D, "method": "OnClick_Back"}]}}])
    box = node("ProgressBox", [0, 640], [980, 210], [
        image("WordSearch/answer_panel", sliced=True),
        {"type": "ProgressBox", "fields": {"progressImg": BOX + "/Bar/UImg_Progress",
                                           "progressTxMP": BOX + "/Bar/UTxMP_Progress",
                                           "m_SkeletonGraphic_Ok": BOX + "/Chest/Ready",
                                           "chestGObj": BOX + "/Chest"}}], [
        node("Label", [-90, 58], [640, 60], [text("Win 15 levels to open the chest", 36, INK, "Body")]),
        node("Bar", [-90, -22], [640, 66], [image("Common/progress_bg", sliced=True)], [
            node("UImg_Progress", [0, 0], [628, 52], [image("Common/progress_fill_green", sliced=True, type="Filled",
                                                             fillMethod="Horizontal", fillAmount=0)]),
            node("UTxMP_Progress", [0, 2], [300, 60], [text("0/15", 44)])]),
        node("Chest", [360, 6], [190, 190], [image("Chest/WordSearchChest_closed", preserveAspect=True)], [
            node("Ready", [0, 0], [300, 300], [
                image("Effects/glow_ring", color="#FFE27AE0"),
                {"type": "SkeletonAnimation", "fields": {"data": "Skeletons/WordSearch_ChestReady",
                                                         "startingAnimation": ""}}], active=False)])])
    scroll = node("ScrollView", comps=[
        {"type": "Qiv_DummyImage", "fields": {"raycastTarget": True}}, {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {
            "content": MAP_CONTENT, "horizontal": False, "vertical": True, "movementType": "Elastic",
            "onValueChanged": [{"target": "", "component": D, "method": "UpdateScrollUI"}]}}],
        children=[node("MapContent", [0, 0], [1080, 400], **TOP_CENTRE)],
        anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, 40], offsetMax=[0, -440])
    content = node("Content", children=[scroll, box, title, back], **STRETCH)
    hook = lambda m, **k: [dict({"target": "", "component": D, "method": m}, **k)]
    root = node("Canvas_WordSearchDetails", comps=[
        {"type": "Canvas", "fields": {"overrideSorting": True}},
        {"type": "CanvasGroup"},
        {"type": "Animator", "fields": {"controller": "Animators/Screen"}},
        {"type": D, "fields": {
            "itemPrefab": {"template": "Prefabs/Item_WordSearch_Level"}, "progressBox": BOX,
            "scrollRect": "Content/ScrollView", "tuoWeiEffectPrefab": {"template": "Prefabs/WordSearch_TuoWei"},
            "burstEffectPrefab": {"template": "Prefabs/WordSearchDetails_Burst"},
            "spreadEffectPrefab": {"template": "Prefabs/WordSearchDetails_Spread"}}},
        {"type": "Qiv_Component_UI", "fields": {
            "m_Animator_UI": "", "m_Str_InUIAnimationName": "Screen_In", "m_Str_OutUiAnimationName": "Screen_Out",
            "m_ClickedEvent_ReadyInUI": hook("ReadyInUI", mode="dynamic")}}],
        children=[content], active=False, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    write("Canvas_UI/Canvas_WordSearchDetails.json", {"root": root})


if __name__ == "__main__":
    prefabs()
    tip_animator()
    screen()
    details_prefabs()
    details()
    print("word search screen: written")
