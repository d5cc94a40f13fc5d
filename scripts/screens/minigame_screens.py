"""Writes the mini-game run's templates: the run pop-ups (revive, quit, lives out, Trivia half way), the Trivia
hub with its ten-level bar, the shared heads-up part of the game screens (hearts, level label, celebration),
Words Association's and Words Collect's boards, and their animator controllers. Run by
scripts/make-minigame-screens; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (INK, STRETCH, big_button, button, clip, dim, full, image, inst, label, node, panel,  # noqa: E402
                            popup_root, screen_ui, text, track, write)

BAR_W = 860  # the Trivia bar; its tag runs from -390 to 390


def filled(sprite, amount=0):
    return image(sprite, sliced=True, type="Filled", fillMethod="Horizontal", fillAmount=amount)


def back_button(component, method="OnClick_Back"):
    return node("UBtn_Back", [-430, 820], [130, 130], [image("MiniGame/btn_back", ray=True),
                                                         button(component, method, "Content/UBtn_Back")])


def screen_root(name, component, fields, children, ready=True, background=False):
    ui = {"m_Str_InUIAnimationName": "", "m_Str_OutUiAnimationName": ""}
    if ready:
        ui["m_ClickedEvent_ReadyInUI"] = [{"target": "", "component": component, "method": "ReadyInUI",
                                           "mode": "dynamic"}]
    if background:
        ui["m_ClickedEvent_UpdateBackground"] = [{"target": "", "component": component,
                                                  "method": "UpdateBackground"}]
    return {"root": {"name": name, "active": False, "transform": dict(STRETCH),
                     "components": [{"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
                                    {"type": component, "fields": fields},
                                    {"type": "Qiv_Component_UI", "fields": ui}],
                     "children": children}}


# ---- animators ---------------------------------------------------------------------------------------------

def animators():
    # a heart: full, spent, and breaking (it swells, cracks, shakes and fades to the spent heart)
    write("Animators/MiniGame_Heart.json", {"animator": {"clips": [
        clip("heartbroke_red", 0.1, [track("Red", "active", [[0, 1]]), track("Red", "localScale", [[0, 1]]),
                                     track("Red", "alpha", [[0, 1]]), track("Crack", "active", [[0, 0]]),
                                     track("Black", "active", [[0, 0]])]),
        clip("heartbroke_black", 0.1, [track("Red", "active", [[0, 0]]), track("Crack", "active", [[0, 0]]),
                                       track("Black", "active", [[0, 1]])]),
        clip("heartbroke_An", 0.6, [
            track("Red", "active", [[0, 1], [0.59, 1], [0.6, 0]]),
            track("Red", "localScale", [[0, 1], [0.12, 1.3], [0.3, 1.1], [0.6, 0.7]]),
            track("Red", "localEulerAngles.z", [[0, 0], [0.2, -10], [0.3, 10], [0.4, -8], [0.5, 0]]),
            track("Red", "alpha", [[0, 1], [0.35, 1], [0.6, 0]]),
            track("Crack", "active", [[0, 0], [0.12, 1], [0.59, 1], [0.6, 0]]),
            track("Crack", "localScale", [[0, 1], [0.12, 1.3], [0.3, 1.1], [0.6, 0.7]]),
            track("Black", "active", [[0, 0], [0.35, 1]]),
            track("Black", "localScale", [[0, 0.6], [0.35, 0.6], [0.6, 1]])])],
        "defaultState": "heartbroke_red"}})
    # the start panel: the button pops as the next level opens
    write("Animators/MiniGame_StartPanel.json", {"animator": {"clips": [
        clip("StartGamePanelIdle", 0.1, [track("", "localScale", [[0, 1]])], loop=True),
        clip("StartGamePanelNormal", 0.6, [track("", "localScale", [[0, 1], [0.15, 0.86], [0.35, 1.12], [0.6, 1]])])],
        "defaultState": "StartGamePanelIdle"}})


# ---- the heads-up part of a game screen ----------------------------------------------------------------------

def heart(n, x):
    return node(f"Heart{n}", [x, 0], [110, 100], [{"type": "Animator", "fields": {"controller": "Animators/MiniGame_Heart"}}], [
        node("Black", [0, 0], [110, 100], [image("MiniGame/heart_black", preserveAspect=True)], active=False),
        node("Red", [0, 0], [110, 100], [image("MiniGame/heart_red", preserveAspect=True), {"type": "CanvasGroup"}]),
        node("Crack", [0, 0], [110, 100], [image("MiniGame/heart_crack", preserveAspect=True)], active=False)])


def particles(sprite, colour, i):
    return {"type": "ParticleSystem", "fields": {
        "duration": 1.3 + 0.2 * i, "loop": True, "startLifetime": 1.1, "startSpeed": 520, "startSize": 58,
        "endSizeFactor": 0.3, "endAlpha": 0, "rateOverTime": 0, "coneAngle": 180, "radius": 10,
        "gravity": [0, -420, 0], "sprite": sprite, "startColor": colour, "seed": 21 + i,
        "bursts": [{"time": 0.15 * i, "count": 28}]}}


def mini_game_template():
    fireworks = [node(f"Burst{i + 1}", [x, y], [10, 10], [particles(sprite, colour, i)])
                 for i, (x, y, colour, sprite) in enumerate(((-300, 420, "#FFE27A", "Complete/spark_yellow"),
                                                              (320, 360, "#FF9CC2", "Complete/spark_pink"),
                                                              (0, 560, "#9BDBFF", "Complete/spark_blue"),
                                                              (-120, 200, "#B6F58A", "Complete/spark_green")))]
    root = node("MiniGameTemplate", comps=[{"type": "MiniGameTemplate", "fields": {
        "heartbrokes": [f"Top/Hearts/Heart{n}" for n in (1, 2, 3)],
        "levelCountTx": "Top/LevelPlate/UTxMP_Level",
        "paiShouSkeGra": "Win/Clap", "gameEndTitleAni": "Win/EndTitle",
        "yanHuaGObj": "Win/YanHua", "diHuangGObj": "Win/DiHuang"}}], children=[
        node("Top", [0, 820], [1080, 160], children=[
            node("LevelPlate", [0, 0], [340, 110], [image("Main/title_plate", sliced=True)], [
                node("UTxMP_Level", [0, 4], [320, 90], [text("Level 1", 56, "#FFFFFF")])]),
            node("Hearts", [350, 0], [360, 110], children=[heart(n, x) for n, x in ((1, -110), (2, 0), (3, 110))])]),
        full("Win", children=[
            node("DiHuang", [0, -200], [1300, 900], [image("Effects/glow_soft", color="#FFE8A0B0")], active=False),
            node("YanHua", [0, 0], [10, 10], children=fireworks, active=False),
            node("Clap", [0, -320], [360, 300], [
                image("Complete/clap_hands", preserveAspect=True),
                {"type": "SkeletonAnimation", "fields": {"data": "Skeletons/Game_Clap", "startingAnimation": ""}}],
                 active=False),
            node("EndTitle", [0, 180], [900, 300], [image("Complete/end_title", preserveAspect=True),
                                                    {"type": "CanvasGroup"},
                                                    {"type": "Animator", "enabled": False,
                                                     "fields": {"controller": "Animators/Game_WinCelebration_Title"}}],
                 active=False)])], **STRETCH)
    write("Prefabs/MiniGameTemplate.json", {"root": root})


# ---- the Trivia bar ------------------------------------------------------------------------------------------

def trivia_progress_content():
    c = "TriviaMain_ProgressContent"
    chest = lambda name, sprite, x, method, glow: node(name, [x, 120], [170, 170], [  # noqa: E731
        image(sprite, ray=True, preserveAspect=True), button(c, method, name)], [
        node(glow, [0, 0], [300, 300], [image("Effects/glow_soft", color="#FFE27AD0")], active=False)])
    row = lambda name, icon, label_name, value: node(name, None, [300, 90], [  # noqa: E731
        {"type": "LayoutElement", "fields": {"preferredWidth": 300, "preferredHeight": 90}}], [
        node("Icon", [-70, 0], [80, 80], [image(icon, preserveAspect=True)]),
        node(label_name, [50, 2], [150, 80], [text(value, 52, INK, align="MiddleLeft")])])
    bubble = node("RewardPreview", [0, 312], [380, 220], [image("MiniGame/bubble", sliced=True)], [
        node("UImg_Arrow", [0, -111], [60, 40], [image("MiniGame/bubble_arrow")]),
        node("Rows", [0, 4], [340, 200], [
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childAlignment": "MiddleCenter",
                                                       "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False,
                                                       "childControlWidth": False, "childControlHeight": False}}], [
            row("CoinContent", "ResIcon/coin_L", "UTxMP_CoinCount", "0"),
            row("HintContent", "ResIcon/btn_Hints_Chest", "UTxMP_HintCount", "x0")])], active=False)
    root = node("TriviaMain_ProgressContent", [0, 0], [BAR_W + 120, 520], [{"type": c, "fields": {
        "progressTagRTrans": "Tag", "progressImg": "Bar/Fill", "rewardPreviewRTrans": "RewardPreview",
        "coinContent": "RewardPreview/Rows/CoinContent", "hintContent": "RewardPreview/Rows/HintContent",
        "coinCountTxMP": "RewardPreview/Rows/CoinContent/UTxMP_CoinCount",
        "hintCountTxMP": "RewardPreview/Rows/HintContent/UTxMP_HintCount",
        "chestEffectGObjs": ["BronzeChest/Highlight", "GoldChest/Highlight"]}}], [
        node("Bar", [0, 0], [BAR_W, 64], [image("Common/progress_bg", sliced=True)], [
            node("Fill", [0, 0], [BAR_W - 12, 50], [filled("Common/progress_fill")])]),
        node("Tag", [-390, -78], [96, 114], [image("MiniGame/progress_tag", preserveAspect=True)], [
            node("UTxMP_Progress", [0, -13], [70, 60], [text("0", 44, INK)])]),
        chest("BronzeChest", "Chest/TriviaBronzeChest_closed", 0, "OnClick_SmallChest", "Highlight"),
        chest("GoldChest", "Chest/TriviaGoldChest_closed", 390, "OnClick_BigChest", "Highlight"),
        bubble])
    write("Prefabs/TriviaMain_ProgressContent.json", {"root": root})


# ---- the run pop-ups -----------------------------------------------------------------------------------------

def chest_bar(name, component_path):
    # the three-level bar of a word-game run with its chest at the end
    return node(name, [0, 40], [760, 200], children=[
        node("Bar", [-60, 0], [560, 64], [image("Common/progress_bg", sliced=True)], [
            node("UImg_Progress", [0, 0], [548, 50], [filled("Common/progress_fill_green")]),
            node("UTxMP_Progress", [0, 2], [300, 60], [text("0/3", 44, "#FFFFFF")])]),
        node("Chest", [290, 10], [170, 170], [image("Chest/AssociationChest_closed", preserveAspect=True)])])


def revive_buttons(component, price_path):
    buy = node("UBtn_Buy", [-200, -330], [360, 160], [image("Common/btn_green", sliced=True, ray=True),
                                                       button(component, "OnClick_Buy", "Panel/UBtn_Buy")], [
        node("Coin", [-80, 10], [76, 76], [image("ResIcon/coin_L", preserveAspect=True)]),
        *label(price_path, "100", 60, [40, 12], [180, 90])])
    video = big_button("UBtn_WatchAds", "Panel", [200, -330], "orange", "Free", component, "OnClick_WatchAds",
                       size=(360, 160), icon="Reward/icon_video")
    return [buy, video]


def lost_heart():
    return [node("Glow", [0, 260], [360, 360], [image("Effects/glow_soft", color="#FF8C8CA0")]),
            node("Heart", [0, 260], [220, 200], [image("MiniGame/heart_black", preserveAspect=True)], [
                node("Crack", [0, 0], [220, 200], [image("MiniGame/heart_crack", preserveAspect=True)])])]


def continue_popup():
    c = "Continue"
    kids = [*lost_heart(),
            node("UTxMP_Des", [0, -120], [780, 190], [text("Revive to keep playing!", 40, INK, "Body")]),
            chest_bar("ChestBar", "Panel/ChestBar"),
            *revive_buttons(c, "UTxMP_CoinCount"),
            node("UBtn_Close", [410, 520], [120, 120], [image("Common/btn_close", ray=True),
                                                        button(c, "OnClick_Close", "Panel/UBtn_Close")])]
    fields = {"progressImg": "Panel/ChestBar/Bar/UImg_Progress", "progressTx": "Panel/ChestBar/Bar/UTxMP_Progress",
              "coinCountTx": "Panel/UBtn_Buy/UTxMP_CoinCount", "desTx": "Panel/UTxMP_Des"}
    write("Canvas_UI/Canvas_Continue.json", popup_root("Canvas_Continue", c, fields, [
        dim(), panel([880, 1100], "Out of Lives", ribbon="red", children=kids)]))


def lives_out_popup():
    c = "PopUI_LivesOut"
    kids = [*lost_heart(),
            node("Des", [0, -60], [780, 160], [text("No hearts left! Revive to keep answering.", 40, INK, "Body")]),
            *revive_buttons(c, "UTxMP_CoinCount"),
            node("UBtn_Close", [410, 520], [120, 120], [image("Common/btn_close", ray=True),
                                                        button(c, "OnClick_Close", "Panel/UBtn_Close")])]
    write("Canvas_UI/Canvas_LivesOut.json", popup_root("Canvas_LivesOut", c, {
        "m_UTxMP_CoinCount": "Panel/UBtn_Buy/UTxMP_CoinCount"}, [
        dim(), panel([880, 1100], "Lives Out", ribbon="red", children=kids)]))


def quit_popup():
    c = "QuitAndFail"
    kids = [node("Des", [0, 280], [780, 150], [text("Leave now and the chest is lost!", 42, INK, "Body")]),
            chest_bar("NormalChestContent", "Panel/NormalChestContent"),
            node("ProgressContent", [0, -20], [10, 10], children=[
                inst("Bar", "Prefabs/TriviaMain_ProgressContent", pos=[0, -20], scale=0.78)], active=False),
            big_button("UBtn_Quit", "Panel", [-200, -330], "orange", "Quit", c, "OnClick_Quit", size=(360, 160)),
            big_button("UBtn_Resume", "Panel", [200, -330], "green", "Resume", c, "OnClick_Resume", size=(360, 160))]
    fields = {"progressImg": "Panel/NormalChestContent/Bar/UImg_Progress",
              "progressTx": "Panel/NormalChestContent/Bar/UTxMP_Progress",
              "normalChestContent": "Panel/NormalChestContent", "progressContent": "Panel/ProgressContent"}
    write("Canvas_UI/Canvas_QuitAndFail.json", popup_root("Canvas_QuitAndFail", c, fields, [
        dim(), panel([940, 1000], "Quit the Game?", ribbon="blue", children=kids)]))


def trivia_continue_popup():
    c = "PopUI_TriviaContinue"
    kids = [node("Glow", [-200, 200], [340, 340], [image("Effects/glow_soft", color="#FFE27AA0")]),
            node("Bronze", [-200, 200], [240, 240], [image("Chest/TriviaBronzeChest_closed", preserveAspect=True)]),
            node("Or", [0, 200], [120, 80], [text("or", 48, INK, "Body")]),
            node("Gold", [200, 200], [260, 260], [image("Chest/TriviaGoldChest_closed", preserveAspect=True)]),
            node("Des", [0, -50], [800, 200], [text(
                "Halfway there! Take the bronze chest now, or answer 5 more questions for the gold chest.",
                40, INK, "Body")]),
            big_button("UBtn_Quit", "Panel", [-200, -330], "orange", "Take", c, "OnClick_Quit", size=(360, 160)),
            big_button("UBtn_Continue", "Panel", [200, -330], "green", "Play On", c, "OnClick_Continue",
                       size=(360, 160))]
    write("Canvas_UI/Canvas_TriviaContinue.json", popup_root("Canvas_TriviaContinue", c, {}, [
        dim(), panel([940, 1000], "Well Done!", ribbon="green", children=kids)],
        ui=screen_ui(c, ready=False, out_hook=False)))


# ---- the Trivia hub ------------------------------------------------------------------------------------------

def start_panel(component, method):
    # the start button with its effect and light sweep; its animator pops it as a level opens
    return node("StartGamePanel", [0, -520], [520, 200], [
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/MiniGame_StartPanel"}}], [
        node("LevelButtonEffect", [0, 0], [760, 420], [image("Effects/glow_wide", color="#FFF3A0D0")], active=False),
        node("UBtn_Start", [0, 0], [480, 180], [
            image("Common/btn_green", sliced=True, ray=True),
            {"type": "Qiv_WipesLight", "fields": {"m_Float_Speed": 1, "m_Float_DelayTime": 2}},
            button(component, method, "Content/StartGamePanel/UBtn_Start")],
             label("Label", "Start", 72, [0, 12], [420, 110]))])


def trivia_hub():
    c = "UI_MiniGameTrivia_Main"
    content = full("Content", children=[
        back_button(c),
        node("Ribbon", [30, 640], [800, 200], [image("Common/ribbon_purple", sliced=True)],
             label("Title", "Trivia Quiz", 76, [0, 20], [760, 110])),
        node("DesPlate", [0, 470], [980, 150], [image("Common/panel_dark", sliced=True, color="#FFFFFFD8")]),
        node("UTxMP_Des", [0, 470], [940, 140], [text(
            "Answer 10 questions in a row:\nbronze chest at 5, gold chest at 10!", 40, "#FFFFFF", "Body")]),
        node("Board", [0, 80], [1000, 620], [image("Common/panel", sliced=True)], [
            inst("ProgressContent", "Prefabs/TriviaMain_ProgressContent", pos=[0, -90])]),
        node("LevelCount", [0, -270], [600, 140], children=label("UTxMP_Level", "Level 1", 96, [0, 0], [600, 140])),
        start_panel(c, "OnClick_StartGame")])
    fields = {"levelCountTxMP": "Content/LevelCount/UTxMP_Level", "progressContentScript": "Content/Board/ProgressContent",
              "startGameAni": "Content/StartGamePanel", "levelButtonEffect": "Content/StartGamePanel/LevelButtonEffect"}
    write("Canvas_UI/Canvas_MiniGameTrivia_Main.json", screen_root("Canvas_MiniGameTrivia_Main", c, fields, [content]))


# ---- the word-game ladder -----------------------------------------------------------------------------------

RUNG_Y = [-300, -50, 200]
RUNG_NAMES = ["Normal", "Hard", "Super Hard"]


def ladder():
    c = "MiniGame_Main"
    write("Skeletons/MiniGame_Tick.json", {"skeleton": [{"name": "animation", "duration": 0.5}]})
    write("Animators/MiniGame_Tick.json", {"animator": {"clips": [
        clip("TickIn", 0.5, [track("", "localScale", [[0, 0], [0.25, 1.3], [0.4, 0.92], [0.5, 1]]),
                             track("", "localEulerAngles.z", [[0, -30], [0.3, 8], [0.5, 0]])])],
        "defaultState": "TickIn"}})
    rungs = []
    for i, y in enumerate(RUNG_Y):
        rungs.append({"name": f"Rung{i + 1}", "template": "Prefabs/Item_Map_Level",
                      "transform": {"anchoredPosition": [0, y], "scale": 1.25},
                      "overrides": [{"path": "UImg_Icon", "type": "Button", "fields": {"onClick": []}}]})
        rungs.append(node(f"Bingo{i + 1}", [125, y + 40], [110, 110], [
            image("MiniGame/tick", preserveAspect=True),
            {"type": "SkeletonAnimation", "fields": {"data": "Skeletons/MiniGame_Tick", "startingAnimation": ""}},
            {"type": "Animator", "fields": {"controller": "Animators/MiniGame_Tick"}}], active=False))
        rungs.append(node(f"Caption{i + 1}", [-255, y], [300, 70], [text(RUNG_NAMES[i], 42, INK, "Display",
                                                                          align="MiddleRight")]))
    board = node("Board", [0, 40], [900, 900], [image("Common/panel", sliced=True)], [
        node("Rail", [0, -50], [64, 560], [image("MiniGame/rail", sliced=True)]),
        node("ProgressBar", [0, -50], [40, 500], [image("Common/progress_bg", sliced=True)], [
            node("UImg_Progress", [0, 0], [28, 488], [image("Common/progress_fill_green", sliced=True, type="Filled",
                                                             fillMethod="Vertical", fillAmount=0)])]),
        *rungs,
        node("Glow", [0, 440], [340, 260], [image("Effects/glow_soft", color="#FFE27AB0")]),
        node("Chest", [0, 450], [190, 190], [image("Chest/AssociationChest_closed", preserveAspect=True)])])
    start = node("StartGamePanel", [0, -640], [560, 220], [
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/MiniGame_StartPanel"}}], [
        node("LevelButtonEffect", [0, 0], [820, 460], [image("Effects/glow_wide", color="#FFF3A0D0")], active=False),
        node("UBtn_Start", [0, 0], [520, 200], [
            image("Common/btn_green", sliced=True, ray=True),
            {"type": "Qiv_WipesLight", "fields": {"m_Float_Speed": 1, "m_Float_DelayTime": 2}},
            button(c, "OnClick_StartAssociationGame", "Content/StartGamePanel/UBtn_Start")], [
            node("UTxMP_Level", [0, 7], [480, 100], [text("Level 1", 72, "#FFFFFF")]),
            node("UTxMP_Hard", [0, -42], [480, 60], [text("HARD", 42, "#FFFFFF")], active=False)])])
    content = full("Content", children=[
        back_button(c),
        node("Ribbon", [30, 760], [800, 200], [image("Common/ribbon_purple", sliced=True)], [
            node("UTxMP_Title", [0, 20], [760, 110], [text("Words association", 66, "#FFFFFF")])]),
        node("DesPlate", [0, 590], [980, 150], [image("Common/panel_dark", sliced=True, color="#FFFFFFD8")]),
        node("UTxMP_Des1", [0, 622], [940, 64], [text("Connect two words", 44, "#FFFFFF", "Body")]),
        node("UTxMP_Des2", [0, 560], [940, 64], [text(
            "and <color=#FEE600>finish 3 levels</color> to get your reward!", 38, "#FFFFFF", "Body",
            supportRichText=True)]),
        board, start])
    fields = {"titleTxMP": "Content/Ribbon/UTxMP_Title", "desTxMP1": "Content/UTxMP_Des1",
              "desTxMP2": "Content/UTxMP_Des2",
              "levelCountTx": "Content/StartGamePanel/UBtn_Start/UTxMP_Level",
              "hardTx": "Content/StartGamePanel/UBtn_Start/UTxMP_Hard",
              "progressImg": "Content/Board/ProgressBar/UImg_Progress",
              "nodes": [f"Content/Board/Rung{i}" for i in (1, 2, 3)],
              "bingos": [f"Content/Board/Bingo{i}" for i in (1, 2, 3)],
              "startBtnBackground": "Content/StartGamePanel/UBtn_Start",
              "startBtnSps": ["Common/btn_green", "Common/btn_orange", "Common/btn_purple"],
              "levelFontMaterial": ["#FFFFFF", "#FFF1C2", "#FFE3F6"],
              "levelButtonEffect": "Content/StartGamePanel/LevelButtonEffect",
              "wipesLight": "Content/StartGamePanel/UBtn_Start", "startGameAni": "Content/StartGamePanel"}
    root = screen_root("Canvas_MiniGame_Main", c, fields, [content])
    root["root"]["components"][3]["fields"]["m_ClickedEvent_UpdateUI"] = [
        {"target": "", "component": c, "method": "UpdateUI"}]
    write("Canvas_UI/Canvas_MiniGame_Main.json", root)


# ---- the Trivia question screen ------------------------------------------------------------------------------

ANSWER_Y = [-130, -310, -490, -670]
QUESTION_FONT = 56
ANSWER_FONT = 52


def answer_button():
    hook = lambda m: [{"target": "", "component": "Item_TriviaGame", "method": m}]  # noqa: E731
    write("Prefabs/Item_TriviaGame.json", {"root": node("Item_TriviaGame", [0, 0], [900, 150], [
        image("MiniGame/answer_plate", sliced=True, ray=True),
        {"type": "Item_TriviaGame", "fields": {"backgroundImg": "", "answerTxMP": "UTxMP_Answer"}},
        {"type": "MiniGame_PointerHooks", "fields": {"m_OnPointerDown": hook("OnClick_PointerDown"),
                                                     "m_OnCancel": hook("OnClick_Cancel"),
                                                     "m_OnClick": hook("OnClick")}}], [
        node("UTxMP_Answer", [0, 6], [840, 120], [text("Answer", ANSWER_FONT, INK)])])})


def trivia_game():
    c = "UI_TriviaGame"
    content = full("Content", children=[
        back_button(c),
        node("QuestionPanel", [0, 300], [980, 620], [image("Common/panel", sliced=True)], [
            node("Ribbon", [0, 300], [620, 170], [image("Common/ribbon_blue", sliced=True)],
                 label("Title", "Question", 60, [0, 16], [540, 100])),
            node("UTxMP_Question", [0, -30], [880, 420], [text("", QUESTION_FONT, INK, "Body")])]),
        *[inst(f"Item_TriviaGame{i + 1}", "Prefabs/Item_TriviaGame", pos=[0, y]) for i, y in enumerate(ANSWER_Y)],
        inst("MiniGameTemplate", "Prefabs/MiniGameTemplate")])
    fields = {"miniGameTemplateScript": "Content/MiniGameTemplate", "triviaAlgorithmScript": "",
              "questionsTxMP": "Content/QuestionPanel/UTxMP_Question",
              "item_TriviaGames": [f"Content/Item_TriviaGame{i}" for i in (1, 2, 3, 4)]}
    root = screen_root("Canvas_TriviaGame", c, fields, [content], background=True)
    root["root"]["components"].insert(2, {"type": "TriviaAlgorithm",
                                          "fields": {"wordsAsset": "MiniGames/TriviaQuestions"}})
    write("Canvas_UI/Canvas_TriviaGame.json", root)


# ---- the word chip and Words Association ---------------------------------------------------------------------

CHIP_FONT = 52


def chip():
    c = "Item_AssociationGame_Text"
    hook = lambda m: [{"target": "", "component": c, "method": m}]  # noqa: E731
    write("Prefabs/Item_AssociationGame.json", {"root": node("Item_AssociationGame", [0, 0], [220, 90], [
        {"type": c, "fields": {"background": "Background", "text": "Text"}}], [
        node("Plate", None, None, [image("MiniGame/chip_plate", sliced=True)], **STRETCH),
        node("Background", [0, 0], [220, 90], [image("MiniGame/chip", sliced=True, color="#F9B021")], active=False),
        node("Text", [0, 4], [180, 90], [
            {"type": "Text", "fields": {"text": "Word", "font": "Display", "fontSize": CHIP_FONT, "color": INK,
                                        "alignment": "MiddleCenter", "raycastTarget": True,
                                        "horizontalOverflow": "Overflow"}},
            {"type": "MiniGame_PointerHooks", "fields": {"m_OnPointerDown": hook("OnClick_PointerDown"),
                                                         "m_OnCancel": hook("OnClick_Cancel"),
                                                         "m_OnClick": hook("OnClick")}}])])})


def pause_button(component):
    return node("UBtn_Pause", [-430, 820], [130, 130], [image("Common/btn_round_blue", ray=True),
                                                          button(component, "OnClick_Pause", "Content/UBtn_Pause")], [
        node("Icon", [0, 6], [80, 80], [image("Game/icon_pause", preserveAspect=True)])])


def association_game():
    c = "AssociationGame"
    write("Animators/AssociationProgressText.json", {"animator": {"clips": [
        clip("AssociationProgressTextIdle", 0.1, [track("", "localScale", [[0, 1]])], loop=True),
        clip("AssociationProgressText", 0.4, [track("", "localScale", [[0, 1], [0.15, 1.35], [0.4, 1]])])],
        "defaultState": "AssociationProgressTextIdle"}})
    sparkle = {"type": "ParticleSystem", "fields": {
        "duration": 0.6, "loop": False, "startLifetime": 0.9, "startSpeed": 380, "startSize": 46, "endSizeFactor": 0.2,
        "endAlpha": 0, "rateOverTime": 0, "coneAngle": 180, "radius": 30, "gravity": [0, -300, 0],
        "sprite": "Effects/sparkle", "startColor": "#FFF3A0", "seed": 31, "bursts": [{"time": 0, "count": 24}]}}
    content = full("Content", children=[
        pause_button(c),
        node("ProgressContent", [0, 600], [300, 100], [image("Game/coin_pill", sliced=True)], [
            node("UTxMP_Progress", [0, 2], [280, 90], [text("0/6", 56, "#FFFFFF"),
                                                       {"type": "Animator", "enabled": False,
                                                        "fields": {"controller": "Animators/AssociationProgressText"}}])]),
        node("GameBox", [0, -40], [1010, 700], [image("Common/panel", sliced=True)]),
        node("Chips", [0, -40], [960, 700], [
            {"type": "GridLayoutGroup", "fields": {"cellSize": [300, 96], "spacing": [18, 24],
                                                   "padding": {"top": 30, "bottom": 30},
                                                   "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                                                   "constraintCount": 3}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]),
        node("CompleteStepParticle", [0, 600], [10, 10], [sparkle], active=False),
        inst("MiniGameTemplate", "Prefabs/MiniGameTemplate")])
    fields = {"associationAlgorithm": "", "itemTemplate": {"template": "Prefabs/Item_AssociationGame"},
              "miniGameTemplateScript": "Content/MiniGameTemplate",
              "progressTx": "Content/ProgressContent/UTxMP_Progress",
              "progressTxAni": "Content/ProgressContent/UTxMP_Progress",
              "content": "Content/Chips", "progressContent": "Content/ProgressContent", "gameBoxImg": "Content/GameBox",
              "completeStepParticle": "Content/CompleteStepParticle"}
    root = screen_root("Canvas_AssociationGame", c, fields, [content], background=True)
    root["root"]["components"].insert(2, {"type": "AssociationAlgorithm", "fields": {
        "wordsAsset": "MiniGames/AssociationWords", "minLength": 3, "maxLength": 8}})
    write("Canvas_UI/Canvas_AssociationGame.json", root)


# ---- Words Collect ---------------------------------------------------------------------------------------------

TARGET_FONT = 60


def collect_trail():
    # a found word's flight: a golden spark dropping sparkles on its way, fading once it reaches the target
    write("Animators/CollectGame_Trail.json", {"animator": {"clips": [
        clip("CollectGame_Trail", 0.7, [track("", "alpha", [[0, 1], [0.32, 1], [0.7, 0]])])],
        "defaultState": "CollectGame_Trail"}})
    write("Prefabs/CollectGame_Trail.json", {"root": node("CollectGame_Trail", [0, 0], [110, 110], [
        image("MiniGame/collect_orb"), {"type": "CanvasGroup"},
        {"type": "Animator", "fields": {"controller": "Animators/CollectGame_Trail"}}], [node("Sparks", [0, 0], [10, 10], [{"type": "ParticleSystem", "fields": {
            "duration": 1.2, "loop": False, "startLifetime": 0.45, "startSpeed": 70, "startSize": 36,
            "endSizeFactor": 0.2, "endAlpha": 0, "rateOverTime": 70, "coneAngle": 180, "radius": 16,
            "sprite": "Effects/sparkle", "startColor": "#FFE58A"}}])])})


def collect_game():
    c = "CollectGame"
    targets = [node(f"UTxMP_Target{i}", [0, 0], [860, 96], [
        text("Word (0/3)", TARGET_FONT, "#FFFFFF", supportRichText=True),
        {"type": "LayoutElement", "fields": {"preferredWidth": 860, "preferredHeight": 96}},
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/AssociationProgressText"}}])
               for i in (1, 2, 3)]
    content = full("Content", children=[
        pause_button(c),
        node("TargetContent", [0, 500], [920, 150], [
            image("MiniGame/target_plate", sliced=True),
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "padding": {"top": 22, "bottom": 22},
                                                       "childAlignment": "MiddleCenter",
                                                       "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False,
                                                       "childControlWidth": False, "childControlHeight": False}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], targets),
        node("GameBox", [0, -200], [1010, 700], [image("Common/panel", sliced=True)], [
            node("Chips", [0, 0], [960, 700], [
                {"type": "GridLayoutGroup", "fields": {"cellSize": [300, 96], "spacing": [18, 24],
                                                       "padding": {"top": 30, "bottom": 30},
                                                       "childAlignment": "UpperCenter",
                                                       "constraint": "FixedColumnCount", "constraintCount": 3}},
                {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])]),
        inst("MiniGameTemplate", "Prefabs/MiniGameTemplate")])
    fields = {"collectAlgorithm": "", "itemTemplate": {"template": "Prefabs/Item_AssociationGame"},
              "miniGameTemplateScript": "Content/MiniGameTemplate",
              "targetTxMPs": [f"Content/TargetContent/UTxMP_Target{i}" for i in (1, 2, 3)],
              "gameBoxImg": "Content/GameBox", "targetContent": "Content/TargetContent",
              "content": "Content/GameBox/Chips", "trailTemplate": {"template": "Prefabs/CollectGame_Trail"}}
    root = screen_root("Canvas_CollectGame", c, fields, [content], background=True)
    root["root"]["components"].insert(2, {"type": "CollectAlgorithm",
                                          "fields": {"wordsAsset": "MiniGames/CollectWords"}})
    write("Canvas_UI/Canvas_CollectGame.json", root)


if __name__ == "__main__":
    chip()
    association_game()
    collect_trail()
    collect_game()
    answer_button()
    trivia_game()
    ladder()
    animators()
    mini_game_template()
    trivia_progress_content()
    continue_popup()
    lives_out_popup()
    quit_popup()
    trivia_continue_popup()
    trivia_hub()
