"""Writes the lucky-letter chooser's, the hidden-words pop-up's and the level list's templates and animators
(assets/Canvas_UI/Canvas_LuckyLetter.json, Canvas_HiddenWords.json, Canvas_LevelList.json,
assets/Animators/UI_LuckyLetter*.json), so that their layout is kept as numbers in one place. Run by
scripts/make-lucky-screens; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import ROOT, INK, STRETCH, button, clip, image, label, node, screen_ui, text, track, write  # noqa: E402

CREAM = "#FFF9D4"


def root(name, component, fields, controller, ui, children):
    return {"root": {
        "name": name, "active": False, "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
                       {"type": "Animator", "fields": {"controller": controller}},
                       {"type": component, "fields": fields}, ui],
        "children": children}}


def screen_clips(prefix):
    # the house in and out of a full screen: fade and a short rise of the content
    return [
        clip(prefix + "_Idle", 0.1, [track("", "alpha", [[0, 1]]), track("Content", "anchoredPosition.y", [[0, 0]])],
             loop=True),
        clip(prefix + "_In", 0.4, [track("", "alpha", [[0, 0], [0.3, 1]]),
                                   track("Content", "anchoredPosition.y", [[0, -240], [0.4, 0]])]),
        clip(prefix + "_Out", 0.3, [track("", "alpha", [[0, 1], [0.3, 0]]),
                                    track("Content", "anchoredPosition.y", [[0, 0], [0.3, -240]])]),
    ]


# ---- the lucky-letter chooser -------------------------------------------------------------------------------

CARD_Y = 440
CARD_SCALE = 2.0
GRID_Y = -260
COLS = 7
PITCH = (142, 150)
START_Y = -740


def cell_point(i):
    row, col = divmod(i, COLS)
    n = COLS if row < 3 else 26 - 3 * COLS
    return [round((col - (n - 1) / 2) * PITCH[0]), round((1.5 - row) * PITCH[1])]


def lucky_letter():
    c = "UI_LuckyLetter"
    cells = []
    for i in range(26):
        letter = chr(ord("A") + i)
        cells.append(node(letter, cell_point(i), [128, 136], [image("LuckyLetter/cell_plain", ray=True),
                                                              button(c, "OnClick_Word", value=letter, audio="KeyBtn")], [
            node("Letter", [0, 6], [120, 120], [text(letter, 80, INK)])]))
    sparks = node("Sparks", [0, 0], [10, 10], [{"type": "ParticleSystem", "fields": {
        "duration": 0.5, "loop": False, "startLifetime": 0.8, "startSpeed": 320, "startSize": 56,
        "endSizeFactor": 0.2, "rateOverTime": 90, "coneAngle": 180, "radius": 60, "sprite": "Effects/sparkle",
        "startColor": "#FFE58A"}}])
    content = node("Content", children=[
        node("Ribbon", [0, 800], [700, 190], [image("Common/ribbon_green", sliced=True)],
             label("Title", "Lucky Letter", 70, [0, 18], [640, 110])),
        node("UBtn_Back", [-440, 800], [124, 128], [image("Common/btn_round_blue", ray=True),
                                                    button(c, "OnClick_Back")], [
            node("Arrow", [-4, 6], [70, 70], [image("Game/hint_arrow")], rotation=-90)]),
        node("CardHolder", [0, CARD_Y], [300, 380], children=[
            node("Glow", [0, 0], [640, 640], [image("LuckyLetter/card_glow")]),
            node("UImg_LuckyLetter", [0, 0], [140, 176], [
                image("LuckyLetterIcon/Lucky-Letter_A"),
                {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/UI_LuckyLetter_Card"}}],
                 scale=CARD_SCALE),
            node("GetLuckyLetterEffect", [0, 0], [500, 500], [image("Effects/glow_ring")], [sparks], active=False)]),
        node("UTxMP_WelcomeRate", [0, 150], [960, 70], [text("", 40, CREAM)], active=False),
        node("Cells", [0, GRID_Y], [1040, 660], [image("Common/panel", sliced=True)], [
            node("WordsLayout", [0, 0], [1000, 600], children=cells)]),
        node("UBtn_Start", [0, START_Y], [440, 170], [image("Common/btn_green", sliced=True, ray=True),
                                                       button(c, "OnClick_Start")], [
            node("OkText", [0, 10], [400, 120], children=label("Label", "OK", 68, [0, 0], [380, 110])),
            node("GemPanel", [0, 10], [400, 120], children=[
                node("Coin", [-70, 0], [96, 96], [image("Common/coin", preserveAspect=True)])] +
                label("Price", "100", 64, [50, 0], [180, 100]), active=False)]),
    ], **STRETCH)
    fields = {
        "m_Animator_My": "",
        "m_UImg_LuckyLetter": "Content/CardHolder/UImg_LuckyLetter",
        "m_URTrans_WordsLayout": "Content/Cells/WordsLayout",
        "m_Animator_LuckyLetter": "Content/CardHolder/UImg_LuckyLetter",
        "m_UGObj_GemPanelByStartBtn": "Content/UBtn_Start/GemPanel",
        "m_UGObj_OkTextByStartBtn": "Content/UBtn_Start/OkText",
        "m_UGObj_GetLuckyLetterEffect": "Content/CardHolder/GetLuckyLetterEffect",
        "m_UTxMP_WelcomeRate": "Content/UTxMP_WelcomeRate",
        "m_Array_WordBackgroundSp": ["LuckyLetter/cell_plain", "LuckyLetter/cell_selected", "LuckyLetter/cell_stored"],
    }
    ui = screen_ui(c, "LuckyLetter_In", "LuckyLetter_Out", out_hook=False, hooks={"SuccessInUI": "SuccessInUI"})
    children = [node("UImg_Background", comps=[image("gameBg/2", ray=True)], **STRETCH),
                node("Veil", comps=[image(None, color="#1B234666")], **STRETCH), content]
    write("Canvas_UI/Canvas_LuckyLetter.json", root("Canvas_LuckyLetter", c, fields, "Animators/UI_LuckyLetter", ui,
                                                    children))
    # The screen: in, out, and the card leaving for the level screen (it shrinks into its holder's point).
    out = clip("LuckyLetterOut", 0.5, [
        track("Content/CardHolder", "localScale", [[0, 1], [0.15, 1.12], [0.5, 0.5]]),
        track("Content/CardHolder/Glow", "alpha", [[0, 1], [0.3, 0]]),
        track("Content/Cells", "alpha", [[0, 1], [0.3, 0]]),
        track("Content/UBtn_Start", "alpha", [[0, 1], [0.3, 0]])])
    write("Animators/UI_LuckyLetter.json", {"animator": {"clips": screen_clips("LuckyLetter") + [out],
                                                         "defaultState": "LuckyLetter_Idle"}})
    # The card turns over: edge-on at 0.4 s, when the screen changes its face.
    flip = clip("LuckyLetter_UImg_LuckyLetter_Flip", 0.8, [
        track("", "localScale.x", [[0, CARD_SCALE], [0.4, 0], [0.8, CARD_SCALE]]),
        track("", "localScale.y", [[0, CARD_SCALE], [0.4, CARD_SCALE * 1.08], [0.8, CARD_SCALE]])])
    write("Animators/UI_LuckyLetter_Card.json", {"animator": {"clips": [flip], "defaultState": flip["name"]}})


# ---- the hidden-words pop-up -------------------------------------------------------------------------------

def close_button(component, method, pos):
    # the cross without a tinted picture (layout's close_button tints its own)
    return node("UBtn_Close", pos, [120, 120], [image("Common/btn_close", ray=True), button(component, method)])


def hidden_words():
    c = "PopUI_HiddenWords"
    # words on a dark plate: a found one shows in gold, which does not read on cream
    row = node("WordRow", [0, 0], [560, 100], [image("Common/panel_dark", sliced=True),
                                              {"type": "LayoutElement", "fields": {"preferredWidth": 560,
                                                                                   "preferredHeight": 100}}], [
        node("Word", [0, 4], [520, 90], [text("????", 60, "#FFFFFF")])], active=False)
    box = node("URTans_Box", [0, 44], [600, 400], [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 18, "childAlignment": "UpperCenter", "childForceExpandWidth": False,
        "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}}])
    progress = node("ProgressContent", [0, -260], [640, 120], children=[
        node("Chest", [-280, 10], [130, 130], [image("Chest/WordsChest_closed", preserveAspect=True)]),
        # the count beside the bar, as on the words chest pop-up: on the bar it did not read
        node("Bar", [0, 0], [400, 60], [image("Common/progress_bg", sliced=True)], [
            node("Fill", [0, 0], [388, 48], [image("Common/progress_fill", type="Filled", fillMethod="Horizontal",
                                                   fillAmount=0)]),
            node("UTxMP_Progress", [275, 2], [130, 56], [text("0/10", 44, INK)])])])
    claim = node("UBtn_Claim", [0, -270], [400, 150], [image("Common/btn_green", sliced=True, ray=True),
                                                       button(c, "OnClick_Claim")],
                 label("Label", "Claim", 64, [0, 10], [360, 100]), active=False)
    panel = node("Panel", [0, 0], [900, 900], [image("Common/panel", sliced=True)], [
        node("Ribbon", [0, 440], [720, 190], [image("Common/ribbon_purple", sliced=True)],
             label("Title", "Hidden Words", 70, [0, 18], [680, 110])),
        close_button(c, "OnClick_CloseUI", [390, 400]),
        node("HeaderPlate", [0, 300], [780, 76], [image("Common/panel_dark", sliced=True)], [
            node("UTxMP_HintWords", [0, 2], [740, 70], [text("", 40)])]),
        box, row, progress, claim])
    fields = {
        "m_UImg_Progress": "Panel/ProgressContent/Bar/Fill",
        "m_UTxMP_Progress": "Panel/ProgressContent/Bar/UTxMP_Progress",
        "m_UTxMP_HintWords": "Panel/HeaderPlate/UTxMP_HintWords",
        "m_URTans_Box": "Panel/URTans_Box",
        "m_Prefab_Word": "Panel/WordRow",
        "m_UObj_ProgressContent": "Panel/ProgressContent",
        "m_UObj_ClaimBtn": "Panel/UBtn_Claim",
    }
    ui = screen_ui(c, out_hook=False)
    children = [node("UImg_MaskBackground", comps=[image(None, ray=True, color="#1B2346B8")], **STRETCH), panel]
    write("Canvas_UI/Canvas_HiddenWords.json", root("Canvas_HiddenWords", c, fields, "Animators/Popup", ui, children))


# ---- the level list -----------------------------------------------------------------------------------------

VIEW = (1000, 1460)


def level_list():
    c = "UI_LevelList"
    item = node("Item_LevelList", [10000, 10000], [900, 139], [
        image("LevelList/row", sliced=True),
        {"type": "Item_LevelList", "fields": {"levelCountTx": "Item_LevelList/LevelCount",
                                               "progressTx": "Item_LevelList/Count/Progress"}}], [
        *label("LevelCount", "LEVEL 1", 56, [-230, 8], [360, 90], align="MiddleLeft"),
        node("Count", [90, 4], [170, 76], [image("LevelList/count_pill", sliced=True)], [
            node("Words", [-52, 0], [56, 56], [image("Chest/WordsChest_closed", preserveAspect=True)]),
            node("Progress", [24, 2], [110, 60], [text("0/0", 42)])]),
        node("UBtn_Play", [320, 6], [200, 110], [image("Common/btn_green", sliced=True, ray=True),
                                                 {"type": "Qiv_Button", "fields": {"m_Str_AudioName": "Btn",
                                                  "m_ClickedEvent_OnClick": [{"target": "Item_LevelList", "component": "Item_LevelList",
                                                                              "method": "OnClick_Play"}]}}],
             label("Label", "Play", 50, [0, 6], [180, 80]))], active=False)
    content = node("Content", [0, 0], [1080, 270], anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1])
    scroll = node("Scroll", [0, -60], list(VIEW), [
        {"type": "RectMask2D"}, image(None, ray=True, color="#FFFFFF01"),
        {"type": "ScrollRect", "fields": {"content": "Content/Scroll/Content", "viewport": "Content/Scroll",
                                          "horizontal": False, "vertical": True, "movementType": "Elastic",
                                          "inertia": True, "decelerationRate": 0.135,
                                          "onValueChanged": [{"target": "", "component": c,
                                                              "method": "UpdateScrollUI"}]}}], [content])
    page = node("Content", children=[
        node("Ribbon", [0, 800], [700, 190], [image("Common/ribbon_purple", sliced=True)],
             label("Title", "Hidden Words", 70, [0, 18], [640, 110])),
        node("UBtn_Close", [440, 800], [120, 120], [image("Common/btn_close", ray=True), button(c, "OnClick_Close")]),
        node("Hint", [0, 660], [960, 70], [text("Your levels with hidden words", 42, CREAM)]),
        scroll], **STRETCH)
    fields = {"scrollRTrans": "Content/Scroll", "contentRTrans": "Content/Scroll/Content", "m_Prefab_Item": "Item_LevelList"}
    ui = screen_ui(c, "LevelList_In", "LevelList_Out", out_hook=False, hooks={"UpdateUI": "UpdateUI"})
    children = [node("UImg_Background", comps=[image("gameBg/4", ray=True)], **STRETCH),
                node("Veil", comps=[image(None, color="#1B234655")], **STRETCH), page, item]
    write("Canvas_UI/Canvas_LevelList.json", root("Canvas_LevelList", c, fields, "Animators/UI_LevelList", ui, children))
    write("Animators/UI_LevelList.json", {"animator": {"clips": screen_clips("LevelList"),
                                                       "defaultState": "LevelList_Idle"}})


if __name__ == "__main__":
    lucky_letter()
    hidden_words()
    level_list()
    print("lucky screens: written under " + ROOT)
