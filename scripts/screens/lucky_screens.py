"""Writes the lucky-letter chooser's template and animators (assets/Canvas_UI/Canvas_LuckyLetter.json,
assets/Animators/UI_LuckyLetter*.json), so that its layout is kept as numbers in one place. Run by
scripts/make-lucky-screens; the output is committed."""
import json
import os
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

INK = "#2A3A66"
CREAM = "#FFF9D4"
STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}


def node(name, pos=None, size=None, comps=None, children=None, active=True, **transform):
    t = {}
    if pos is not None:
        t["anchoredPosition"] = pos
    if size is not None:
        t["sizeDelta"] = size
    t.update(transform)
    n = {"name": name}
    if not active:
        n["active"] = False
    if t:
        n["transform"] = t
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite, sliced=False, ray=False, color=None, **more):
    f = {"raycastTarget": ray}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f["type"] = "Sliced"
    if color:
        f["color"] = color
    f.update(more)
    return {"type": "Image", "fields": f}


def text(value, size, color="#FFFFFF", font="Display", align="MiddleCenter", **more):
    f = {"text": value, "font": font, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    f.update(more)
    return {"type": "Text", "fields": f}


def label(name, value, size, pos, box, color="#FFFFFF", shadow="#1B2346", **more):
    # a text with a dark copy a few units lower: the kit's outlined look on colour
    out = []
    if shadow:
        out.append(node(name + "_Shadow", [pos[0], pos[1] - 4], box, [text(value, size, shadow + "99", **more)]))
    out.append(node(name, pos, box, [text(value, size, color, **more)]))
    return out


def button(component, method, value=None, audio="Btn"):
    b = {"target": "", "component": component, "method": method}
    if value is not None:
        b["value"] = value
    return {"type": "Qiv_Button", "fields": {"m_Str_AudioName": audio, "m_ClickedEvent_OnClick": [b]}}


def screen_ui(component, in_clip, out_clip, hooks):
    f = {"m_Animator_UI": "", "m_Str_InUIAnimationName": in_clip, "m_Str_OutUiAnimationName": out_clip}
    for hook, method in hooks.items():
        b = {"target": "", "component": component, "method": method}
        if hook == "ReadyInUI":
            b["mode"] = "dynamic"
        f["m_ClickedEvent_" + hook] = [b]
    return {"type": "Qiv_Component_UI", "fields": f}


def root(name, component, fields, controller, ui, children):
    return {"root": {
        "name": name, "active": False, "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
                       {"type": "Animator", "fields": {"controller": controller}},
                       {"type": component, "fields": fields}, ui],
        "children": children}}


def clip(name, length, tracks, loop=False, events=None):
    c = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def track(p, prop, keys):
    return {"path": p, "property": prop, "keys": keys}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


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
                                                              button(c, "OnClick_Word", letter, audio="KeyBtn")], [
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
    ui = screen_ui(c, "LuckyLetter_In", "LuckyLetter_Out", {"ReadyInUI": "ReadyInUI", "SuccessInUI": "SuccessInUI"})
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


if __name__ == "__main__":
    lucky_letter()
    print("lucky screens: written under " + ROOT)
