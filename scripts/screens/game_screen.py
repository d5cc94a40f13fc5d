"""Writes the level screen's template, its animator controllers, its small effect templates and the six
background effects: assets/Canvas_UI/Canvas_Game.json, assets/Animators/UI_Game*.json, ..., so that the
layout is kept as numbers in one place. Run by scripts/make-game-screen; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# the shared helpers; the level screen's family (win, Word Search) takes them from here, with its form of image
from layout import ROOT, INK, STRETCH, clip, inst, node, text, track, write  # noqa: E402,F401
from layout import button as kit_button, level_image as image  # noqa: E402

# The letter board: five columns, two rows, and a middle row for small boards (local units of the holder).
COL_X = [-300, -150, 0, 150, 300]
ROW_Y = 82
BOARD_SCALE = 1.2


def board_point(n):
    if n <= 5:
        return [COL_X[n - 1], ROW_Y]
    if n <= 10:
        return [COL_X[n - 6], -ROW_Y]
    return {11: [0, 0], 12: [-150, 0], 13: [150, 0], 14: [-300, 0], 15: [300, 0]}[n]


def board_column(n):
    if n <= 10:
        return (n - 1) % 5 + 1
    return {11: 3, 12: 2, 13: 4, 14: 1, 15: 5}[n]


def button(method=None, audio="Btn", value=None):
    # a button of the level screen's own component
    return kit_button("UI_Game", method, audio=audio, value=value)


def round_button(name, pos, colour, icon, method, size=124, children=None, comps=None, active=True):
    kids = [node("Icon", [0, 4], [size * 0.8, size * 0.8], [image(icon)])] + (children or [])
    return node(name, pos, [size, size * 1.03], [image(f"Common/btn_round_{colour}", ray=True)] +
                (comps or []) + [button(method)], kids, active=active)


CARD_ROWS = [-470, -710]
TOP_Y = 860


def game_in():
    # The held first pose: the card tray below the screen, the side buttons folded. Playing lifts the tray
    # in and pops the buttons one after another.
    tr = [track("Content/Cards", "anchoredPosition.y", [[0, -1300], [0.2, -1300], [0.55, -578], [0.7, -590]])]
    for i, p in enumerate(["Content/Btn_HowToPlay", "Content/UBtn_HiddenWord", "Content/Btn_Aimer",
                           "Content/Btn_Respell", "Content/Btn_Hint"]):
        t0 = 0.25 + 0.06 * i
        tr.append(track(p, "localScale", [[0, 0], [t0, 0], [t0 + 0.18, 1.12], [t0 + 0.3, 1]]))
    return clip("Game_In", 0.8, tr, events=[{"time": 0.3, "function": "EventFunc_PlayCardInAudioEffect"}])


def spin_keys(stop, phase, travel=840, period=0.18):
    """A strip scrolling down over and over (a wrap is two keys a hair apart) until it stops."""
    top = travel / 2
    keys, t = [], 0.0
    y = top - travel * phase
    keys.append([0, round(y, 1)])
    t_wrap = period * (1 - phase)
    while t_wrap < stop:
        keys.append([round(t_wrap, 4), -top])
        keys.append([round(t_wrap + 0.0005, 4), top])
        t_wrap += period
    last = keys[-1]
    frac = (stop - last[0]) / period
    keys.append([round(stop, 4), round(last[1] - travel * frac, 1)])
    return keys


def roll_clip(name, masks, used_buttons, hidden_buttons, stops, length):
    tr, ev = [], [{"time": 0.05, "function": "PlayAudioEffect_Loop"}]
    for k in range(1, 6):
        stop = stops[k - 1]
        keys = spin_keys(stop, phase=(k * 0.37) % 1.0)
        keys.append([round(stop + 0.12, 3), 0])
        for m in masks:
            tr.append(track(f"{m}/{k}roll/Strip", "anchoredPosition.y", keys))
            tr.append(track(f"{m}/{k}roll/Strip", "alpha", [[0, 1], [stop, 1], [stop + 0.12, 0]]))
        ev.append({"time": stop, "function": f"PlayAudioEffect_Stop{k}"})
    for n in used_buttons:
        stop = stops[board_column(n) - 1]
        tr.append(track(f"Buttons/WordBox_Btn{n}", "localScale",
                        [[0, 0], [stop, 0], [stop + 0.12, 1.15], [stop + 0.24, 1]]))
    for n in hidden_buttons:
        tr.append(track(f"Buttons/WordBox_Btn{n}", "localScale", [[0, 0]]))
    ev.append({"time": max(stops) + 0.1, "function": "PlayAudioEffect_LoopEnd"})
    return clip(name, length, tr, events=ev)


def animators():
    write("Animators/UI_Game.json", {"animator": {"clips": [clip("Game_Idle", 0.1, [], loop=True), game_in()],
                                                  "defaultState": "Game_Idle"}})
    big = [0.8, 0.95, 1.1, 1.25, 1.4]
    small = [0.8, 0.8, 0.95, 1.1, 1.1]
    write("Animators/Game_WordBox.json", {"animator": {"clips": [
        roll_clip("WordBoxRollWordShow1", ["1mask"], range(11, 16), range(1, 11), small, 1.9),
        roll_clip("WordBoxRollWordShow2", ["1maskDouble"], range(1, 11), range(11, 16), big, 2.2)],
        "defaultState": "WordBoxRollWordShow2"}})
    write("Animators/Game_HintIcon.json", {"animator": {"clips": [clip("HintsAn", 1.6, [
        track("", "localEulerAngles.z", [[0, 0], [0.1, 14], [0.2, -12], [0.3, 10], [0.4, -6], [0.5, 0], [1.6, 0]]),
        track("", "localScale", [[0, 1], [0.25, 1.18], [0.5, 1], [1.6, 1]]),
        track("Light_Bulb2", "alpha", [[0, 0], [0.25, 1], [0.8, 0.2], [1.6, 0]])], loop=True)],
        "defaultState": "HintsAn"}})
    write("Animators/Game_Respell.json", {"animator": {"clips": [
        clip("RespellIcon_Normal", 0.1, [track("Icon", "localEulerAngles.z", [[0, 0]]),
                                          track("", "localScale", [[0, 1]])], loop=True),
        clip("RespellIcon_Idle", 1.2, [
            track("Icon", "localEulerAngles.z", [[0, 0], [0.4, 30], [0.5, 30], [0.8, 0], [1.2, 0]]),
            track("", "localScale", [[0, 1], [0.3, 1.12], [0.6, 1], [1.2, 1]])], loop=True)],
        "defaultState": "RespellIcon_Normal"}})
    write("Animators/Game_HiddenWord.json", {"animator": {"clips": [
        clip("UBtn_HiddenWord_Normal", 0.1, [track("Icon", "localEulerAngles.z", [[0, 0]]),
                                              track("Glow", "alpha", [[0, 0]])], loop=True),
        clip("UBtn_HiddenWord_Chest", 1.4, [
            track("Icon", "localEulerAngles.z", [[0, 0], [0.08, 8], [0.16, -8], [0.24, 6], [0.32, 0], [1.4, 0]]),
            track("Glow", "alpha", [[0, 0.3], [0.7, 1], [1.4, 0.3]])], loop=True)],
        "defaultState": "UBtn_HiddenWord_Normal"}})
    write("Animators/Game_AimerIcon.json", {"animator": {"clips": [clip("iconAn", 0.6, [
        track("", "localScale", [[0, 1.8], [0.2, 0.9], [0.3, 1.0], [0.6, 1.0]]),
        track("", "alpha", [[0, 0], [0.15, 1], [0.45, 1], [0.6, 0]]),
        track("", "localEulerAngles.z", [[0, -90], [0.3, 0]])])], "defaultState": "iconAn"}})
    write("Animators/Game_TapCircle.json", {"animator": {"clips": [clip("TapCircle", 0.8, [
        track("", "localScale", [[0, 0.5], [0.3, 1.1], [0.8, 1.3]]),
        track("", "alpha", [[0, 0.2], [0.15, 1], [0.8, 0]])])], "defaultState": "TapCircle"}})


# ---- small templates ---------------------------------------------------------------------------------------

def prefabs():
    write("Prefabs/Game_LetterTrail.json", {"root": node("Game_LetterTrail", [0, 0], [120, 120], [
        image("Game/trail")], [node("Sparks", [0, 0], [10, 10], [{"type": "ParticleSystem", "fields": {
            "duration": 1.2, "loop": False, "startLifetime": 0.45, "startSpeed": 60, "startSize": 34,
            "endSizeFactor": 0.2, "rateOverTime": 60, "coneAngle": 180, "radius": 18, "sprite": "Effects/sparkle",
            "startColor": "#FFE58A"}}])])})
    write("Prefabs/Game_TapCircle.json", {"root": node("Game_TapCircle", [0, 0], [160, 160], [
        image("Game/tap_circle"),
        {"type": "Animator", "fields": {"controller": "Animators/Game_TapCircle"}}])})
    write("Prefabs/Game_AimerIcon.json", {"root": node("AimerIcon", [0, 0], [140, 140], [
        image("Game/aimer_mark"), {"type": "Animator", "fields": {"controller": "Animators/Game_AimerIcon"}}])})


# Background effects by background id: sprite, count per second, size, drift, colour.
EFFECTS = {
    1: ("gameBg/fx_firefly", 3, 34, (0, 18), "#FFF6B0", "rise"),
    2: ("gameBg/fx_dust", 4, 26, (30, 0), "#FFD9A0", "drift"),
    3: ("gameBg/fx_snow", 5, 40, (0, -70), "#FFFFFF", "fall"),
    4: ("gameBg/fx_star", 3, 30, (0, 0), "#DDE8FF", "twinkle"),
    5: ("gameBg/fx_leaf", 2.5, 46, (0, -60), "#FFFFFF", "fall"),
    6: ("gameBg/fx_petal", 3, 40, (0, -55), "#FFFFFF", "fall"),
}


def background_effects():
    for bid, (sprite, rate, size, drift, colour, kind) in EFFECTS.items():
        if kind == "fall":
            emit = node("Emitter", [0, 1050], [10, 10], [{"type": "ParticleSystem", "fields": {
                "duration": 10, "loop": True, "startLifetime": 14, "startSpeed": 45, "startSize": size,
                "endSizeFactor": 0.9, "endAlpha": 0.6, "rateOverTime": rate, "coneAngle": 180, "radius": 620,
                "gravity": [12, drift[1] * 0.25, 0], "sprite": sprite, "startColor": colour, "seed": bid}}])
        else:
            emit = node("Emitter", [0, -200], [10, 10], [{"type": "ParticleSystem", "fields": {
                "duration": 10, "loop": True, "startLifetime": 6, "startSpeed": 20, "startSize": size,
                "endSizeFactor": 0.4, "endAlpha": 0, "rateOverTime": rate, "coneAngle": 180, "radius": 700,
                "gravity": [drift[0] * 0.1, drift[1] * 0.2, 0], "sprite": sprite, "startColor": colour,
                "seed": bid}}])
        root = node(f"effect_beij_{bid}", children=[emit], **STRETCH)
        write(f"gameBg/effect_beij_{bid}.json", {"root": root})


# ---- the screen -----------------------------------------------------------------------------------------

def top_bar():
    return node("TopBar", [0, TOP_Y], [1080, 150], children=[
        round_button("Btn_Pause", [-440, 0], "blue", "Game/icon_pause", "OnClick_Pause"),
        round_button("Btn_Camera", [-300, 0], "blue", "Game/icon_camera", "OnClick_Carmera", size=104),
        node("LevelPlate", [0, 6], [420, 128], [image("Common/ribbon_blue", sliced=True)], [
            node("UTxMP_Level", [0, 18], [380, 90], [text("level 1", 58)])]),
        node("Coins", [360, 0], [250, 88], [image("Game/coin_pill", sliced=True, ray=True), button("OnClick_AddGem")], [
            node("CoinIcon", [-112, 2], [96, 96], [image("Common/coin")]),
            node("UTxMP_GemCount", [6, 0], [150, 70], [text("0", 46)]),
            node("Add", [112, 0], [62, 62], [image("Common/btn_round_green")], [
                node("Plus", [0, 3], [50, 50], [text("+", 52)])])]),
    ])


def puzzle_word():
    cells = [inst(f"Item_Game_Word{k + 1}", "Prefabs/Item_Game_Word", active=False) for k in range(8)]
    return node("GameWordPanel", [0, 620], [1040, 210], [image("Game/word_plate", sliced=True)], [
        node("Words", [0, 10], [1000, 150], [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 14, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
            "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}}],
             cells, scale=1.15),
        node("Stage", [0, -128], [200, 64], [image("Common/ribbon_purple", sliced=True)], [
            node("UTxMP_Stage", [0, 8], [180, 56], [text("1/1", 40)])], active=False),
    ])


def board():
    buttons = [inst(f"Item_Game_WordButton{n}", "Prefabs/Item_Game_WordButton", pos=board_point(n), active=False)
               for n in range(1, 14)]
    box_buttons = [node(f"WordBox_Btn{n}", board_point(n), [128, 136], [image("Letter/tile_normal")], [
        node("UTxMP_Word", [0, 4], [128, 120], [text("A", 84, INK)])]) for n in range(1, 16)]

    def mask(name, height):
        strips = [node(f"{k}roll", [COL_X[k - 1], 0], [140, height], [], [
            node("Strip", [0, 0], [128, 1200], [image("Game/roll_strip")])]) for k in range(1, 6)]
        return node(name, [0, 0], [760, height], [{"type": "RectMask2D"}], strips, active=False)

    wordbox = node("WordBox", [0, 0], [800, 360], [
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Game_WordBox"}},
        {"type": "AudioSource", "fields": {"loop": True}},
        {"type": "Component_Game_KeyboardSpin"}], [
        node("Buttons", [0, 0], [800, 360], children=box_buttons),
        mask("1mask", 172), mask("1maskDouble", 340)], active=False, scale=BOARD_SCALE)
    return node("Board", [0, -20], [1000, 440], [image("Game/board_tray", sliced=True)], [
        node("WordButtons", [0, 0], [800, 360], children=buttons, scale=BOARD_SCALE), wordbox])


CARD_PANEL = ([0, -590], [1060, 540])
CARD_LIFT = 242  # a selected card rises this far above its place


def card_points():
    out = []
    for i in range(13):
        row = 0 if i < 7 else 1
        col = i if row == 0 else i - 7
        n = 7 if row == 0 else 6
        out.append(((col - (n - 1) / 2) * 146, 120 if row == 0 else -120))
    return out


def name_text():
    # two short lines at most: the long names ("HARD SIMILAR", "HARD OPPOSITE") break after the first word
    t = text("", 22)
    t["fields"]["lineSpacing"] = 0.9
    return t


def cards():
    slots, buttons = [], []
    for i, (x, y) in enumerate(card_points()):
        slots.append(node(f"Slot{i + 1}", [x, y], [140, 230], children=[
            node("UTxMP_Name", [0, -92], [150, 58], [name_text()])]))
        rest = [x, y + 18]
        buttons.append(inst(f"Item_Game_PropBtn{i + 1}", "Prefabs/Item_Game_PropBtn", pos=rest, scale=0.8,
                            overrides=[{"path": "", "type": "Item_Game_PropBtn", "fields": {
                                "m_Vec2_DefalutPoint": rest, "m_Vec2_SelectPoint": [x, rest[1] + CARD_LIFT],
                                "m_Vec2_InStartPoint": [x, rest[1] - 320]}}]))
    return node("Cards", CARD_PANEL[0], CARD_PANEL[1], [image("Game/card_tray", sliced=True)], slots + buttons)


# ---- card drag layers and effects ----------------------------------------------------------------------------

WORD_Y = 312


def card_layers():
    """The mask with the lifted word area and card, the block background and the effect objects."""
    mask = node("PropMask", children=[
        node("Mask", comps=[image("Game/card_mask", ray=True, color=[1, 1, 1, 0])], **STRETCH),
        node("TmpPropButtonPanel", CARD_PANEL[0], CARD_PANEL[1]),
    ], active=False, **STRETCH)
    block = node("PropBlockBg", comps=[image("Game/card_block_bg", ray=True, color=[1, 1, 1, 0])], active=False,
                 **STRETCH)

    def figure(name, data, controller, children):
        return node(name, [0, 0], [600, 300], [
            {"type": "SkeletonAnimation", "fields": {"data": data, "startingAnimation": ""}},
            {"type": "Animator", "fields": {"controller": controller}}], children, active=False)

    sparks = node("Sparks", [0, 0], [10, 10], [{"type": "ParticleSystem", "fields": {
        "duration": 0.6, "loop": False, "startLifetime": 0.7, "startSpeed": 260, "startSize": 40,
        "endSizeFactor": 0.2, "rateOverTime": 70, "coneAngle": 180, "radius": 40, "sprite": "Effects/sparkle",
        "startColor": "#FFE58A"}}])
    effects = node("CardEffects", [0, WORD_Y], [900, 300], children=[
        node("AnOrHoOrSyProp", [0, 0], [600, 300], [{"type": "Animator", "fields": {"controller": "Animators/Game_CardWord"}}], [
            node("Glow", [0, 0], [860, 200], [image("Effects/glow_wide", color=[1, 1, 1, 0])]),
            node("Swirl", [0, 0], [300, 300], [image("Effects/card_swirl", color=[1, 1, 1, 0])]),
            sparks], active=False),
        node("MirrorProp", [0, 0], [600, 300], [{"type": "Animator", "fields": {"controller": "Animators/Game_CardMirror"}}], [
            node("Pane", [0, 0], [240, 280], [image("Effects/card_mirror", color=[1, 1, 1, 0])])], active=False),
        node("RotateProp", [0, 0], [600, 300], [{"type": "Animator", "fields": {"controller": "Animators/Game_CardRotate"}}], [
            node("Arrows", [0, 0], [260, 260], [image("Effects/card_rotate", color=[1, 1, 1, 0])])], active=False),
        figure("MirrorFigure", "Skeletons/Prop_Mirror", "Animators/Game_CardHammer", [
            node("Pane", [0, 0], [240, 280], [image("Effects/card_mirror", color=[1, 1, 1, 0])]),
            node("Hammer", [120, 150], [200, 200], [image("Effects/card_hammer", color=[1, 1, 1, 0])])]),
        figure("SeparateFigure", "Skeletons/Prop_Separate", "Animators/Game_CardCut", [
            node("Blade", [0, 0], [320, 320], [image("Effects/card_blade", color=[1, 1, 1, 0])])]),
        figure("CombineFigure", "Skeletons/Prop_Combine", "Animators/Game_CardJoin", [
            node("Left", [-160, 0], [200, 200], [image("Effects/card_merge", color=[1, 1, 1, 0])]),
            node("Right", [160, 0], [200, 200], [image("Effects/card_merge", color=[1, 1, 1, 0])])]),
        figure("LoveFigure", "Skeletons/Prop_Love", "Animators/Game_CardLove", [
            node("Heart", [0, 0], [260, 240], [image("Effects/card_heart", color=[1, 1, 1, 0])])]),
        figure("HateFigure", "Skeletons/Prop_Hate", "Animators/Game_CardHate", [
            node("Cloud", [0, 40], [320, 220], [image("Effects/card_storm", color=[1, 1, 1, 0])])]),
        figure("LuckyLetterFigure", "Skeletons/Prop_LuckyLetter", "Animators/Game_CardGrass", [
            node("Grass", [0, -90], [520, 180], [image("Effects/lucky_grass", color=[1, 1, 1, 0])]),
            node("Clover", [300, -40], [150, 150], [image("Effects/lucky_clover", color=[1, 1, 1, 0])])]),
    ])
    return [mask, block, effects]


# Effect lengths (seconds).
WORD_CLIP = 1.2
LETTER_CLIP = 1.0
FIGURES = {"Mirror": 1.4, "Separate": 1.0, "Combine": 1.3, "Love": 1.5, "Hate": 1.5, "LuckyLetter": 1.0}

# The shipped letter tables (the configuration's defaults).
MIRROR = [("B", "D"), ("J", "L"), ("P", "Q"), ("M", "W"), ("S", "Z")]
ROTATE = [("N", "Z"), ("U", "C"), ("D", "P"), ("M", "E")]
SEPARATE = {"B": "DD", "E": "CC", "F": "CI", "G": "CJ", "M": "NI", "P": "DI", "U": "IJ", "W": "VV", "Y": "VI"}


def both(pairs):
    return [(a, b) for a, b in pairs] + [(b, a) for a, b in pairs]


def separate_name(letter):
    if letter in "GMNUW":
        return "CutVertical" + letter
    if letter in "BEFPY":
        return "CutHorizontal" + letter
    return letter


def card_animators():
    def pop(p, t0, t1, peak=1.15):
        return track(p, "localScale", [[0, 0.6], [t0, peak], [t1, 1.0]])

    def word_clip(name, spin):
        return clip(name, WORD_CLIP, [
            track("Glow", "alpha", [[0, 0], [0.3, 1], [0.9, 0.8], [WORD_CLIP, 0]]),
            track("Swirl", "alpha", [[0, 0], [0.2, 1], [0.9, 1], [WORD_CLIP, 0]]),
            track("Swirl", "localScale", [[0, 0.3], [0.35, 1.2], [0.9, 1.0], [WORD_CLIP, 1.6]]),
            track("Swirl", "localEulerAngles.z", [[0, 0], [WORD_CLIP, spin]])])

    words = [word_clip("Props_Synonym", -360), word_clip("Props_Antonym", 360), word_clip("Props_Homonym", -270),
             word_clip("Props_Need", 270), word_clip("Props_Synonym_Hard", -540), word_clip("Props_Antonym_Hard", 540)]
    write("Animators/Game_CardWord.json", {"animator": {"clips": words, "defaultState": "Props_Synonym"}})

    def mirror_clip(a, b):
        return clip(f"Props_Mirror_{a}to{b}", LETTER_CLIP, [
            track("Pane", "alpha", [[0, 0], [0.15, 1], [0.8, 1], [LETTER_CLIP, 0]]),
            track("Pane", "localScale.x", [[0, 1], [0.5, -1], [LETTER_CLIP, -1]])])
    mirrors = [mirror_clip(a, b) for a, b in both(MIRROR) if b not in "LJ"]
    write("Animators/Game_CardMirror.json", {"animator": {"clips": mirrors, "defaultState": mirrors[0]["name"]}})

    def rotate_clip(a, b):
        return clip(f"Props_Rotate_{a}to{b}", LETTER_CLIP, [
            track("Arrows", "alpha", [[0, 0], [0.15, 1], [0.8, 1], [LETTER_CLIP, 0]]),
            track("Arrows", "localEulerAngles.z", [[0, 0], [0.8, -180], [LETTER_CLIP, -200]])])
    rotates = [rotate_clip(a, b) for a, b in both(ROTATE)]
    write("Animators/Game_CardRotate.json", {"animator": {"clips": rotates, "defaultState": rotates[0]["name"]}})

    # The figures' pictures: one clip each, replayed whenever the figure is shown.
    t = FIGURES["Mirror"]
    write("Animators/Game_CardHammer.json", {"animator": {"clips": [clip("Hammer", t, [
        track("Pane", "alpha", [[0, 0], [0.2, 1], [1.1, 1], [t, 0]]),
        track("Hammer", "alpha", [[0, 0], [0.15, 1], [1.1, 1], [t, 0]]),
        track("Hammer", "localEulerAngles.z", [[0, 0], [0.35, 40], [0.5, -30], [0.65, 40], [0.8, -30], [1.0, 0]])])],
        "defaultState": "Hammer"}})
    t = FIGURES["Separate"]
    write("Animators/Game_CardCut.json", {"animator": {"clips": [clip("Cut", t, [
        track("Blade", "alpha", [[0, 0], [0.1, 1], [0.7, 1], [t, 0]]),
        track("Blade", "anchoredPosition.y", [[0, 160], [0.45, -120], [t, -140]]),
        track("Blade", "localScale", [[0, 0.7], [0.3, 1.1], [t, 1.0]])])], "defaultState": "Cut"}})
    t = FIGURES["Combine"]
    write("Animators/Game_CardJoin.json", {"animator": {"clips": [clip("Join", t, [
        track("Left", "alpha", [[0, 0], [0.15, 1], [0.9, 1], [t, 0]]),
        track("Right", "alpha", [[0, 0], [0.15, 1], [0.9, 1], [t, 0]]),
        track("Left", "anchoredPosition.x", [[0, -200], [0.8, 0]]),
        track("Right", "anchoredPosition.x", [[0, 200], [0.8, 0]]),
        track("Left", "localEulerAngles.z", [[0, 0], [t, 360]]),
        track("Right", "localEulerAngles.z", [[0, 0], [t, -360]])])], "defaultState": "Join"}})
    t = FIGURES["Love"]
    write("Animators/Game_CardLove.json", {"animator": {"clips": [clip("Love", t, [
        track("Heart", "alpha", [[0, 0], [0.2, 1], [1.2, 1], [t, 0]]),
        track("Heart", "localScale", [[0, 0.3], [0.3, 1.2], [0.45, 0.95], [0.6, 1.1], [0.75, 1.0], [t, 1.4]])])],
        "defaultState": "Love"}})
    t = FIGURES["Hate"]
    write("Animators/Game_CardHate.json", {"animator": {"clips": [clip("Hate", t, [
        track("Cloud", "alpha", [[0, 0], [0.2, 1], [1.2, 1], [t, 0]]),
        track("Cloud", "anchoredPosition.x", [[0, 0], [0.3, -14], [0.4, 14], [0.5, -10], [0.6, 10], [0.7, 0]]),
        track("Cloud", "localScale", [[0, 0.5], [0.3, 1.1], [t, 1.0]])])], "defaultState": "Hate"}})

    # The lucky card: grass grows under the row's end and a clover pops up where the letter lands.
    t = FIGURES["LuckyLetter"]
    write("Animators/Game_CardGrass.json", {"animator": {"clips": [clip("Grass", t, [
        track("Grass", "alpha", [[0, 0], [0.15, 1], [0.8, 1], [t, 0]]),
        track("Grass", "localScale.y", [[0, 0.1], [0.45, 1.15], [0.6, 1.0]]),
        track("Clover", "alpha", [[0, 0], [0.35, 0], [0.5, 1], [0.85, 1], [t, 0]]),
        track("Clover", "localScale", [[0, 0.2], [0.35, 0.2], [0.55, 1.2], [0.7, 1.0]]),
        track("Clover", "localEulerAngles.z", [[0, -30], [0.7, 0]])])], "defaultState": "Grass"}})

    def skeleton(rel, names, duration):
        write(rel, {"skeleton": [{"name": n, "duration": duration} for n in names]})
    skeleton("Skeletons/Prop_Mirror.json", [f"mirror{a}to{b}" for a, b in both(MIRROR) if b in "LJ"], FIGURES["Mirror"])
    skeleton("Skeletons/Prop_Separate.json", sorted(separate_name(k) for k in SEPARATE), FIGURES["Separate"])
    combine = {"B": "D+D", "E": "C+C", "F": "C+I", "G": "C+J", "M": "N+I", "P": "D+I", "U": "I+J", "W": "V+V", "Y": "V+I"}
    skeleton("Skeletons/Prop_Combine.json", ["hecheng" + combine[k] for k in sorted(SEPARATE)], FIGURES["Combine"])
    skeleton("Skeletons/Prop_Love.json", ["Lovecard"], FIGURES["Love"])
    skeleton("Skeletons/Prop_Hate.json", ["animation"], FIGURES["Hate"])
    skeleton("Skeletons/Prop_LuckyLetter.json", ["grassGrow"], FIGURES["LuckyLetter"])


# ---- hints and the share banner -------------------------------------------------------------------------------

HINT_BUTTON = [456, -265]
HINT_FLY = 2.05      # the bulb reaches the hint button
HINT_ARRIVAL = 2.6   # both arrival clips
HINT_LAYER_IN, HINT_LAYER_OUT = 0.3, 0.25
HINT_DIM = 0.86
SHARE_Y, SHARE_IN, SHARE_OUT = 800, 0.4, 0.35


def hint_arrival():
    """The bulb that flies from the middle of the screen into the hint button (its local space)."""
    return node("effect_tiliang 2", [0, 0], [10, 10], children=[
        node("Glow", [0, 0], [260, 260], [image("Effects/glow_soft", color=[1, 1, 1, 0])]),
        node("Bulb", [0, 0], [120, 140], [image("Common/hint_bulb", color=[1, 1, 1, 0])], [
            node("Shine", [0, 6], [260, 260], [image("Effects/glow_ring", color=[1, 1, 1, 0.8])])]),
    ], active=False)


def bobbing(sprite, size):
    return node("Bob", [0, 0], size, [image(sprite),
                                      {"type": "Animator", "fields": {"controller": "Animators/Game_HintArrow"}}])


def hint_layers():
    """The dark hint layer with the lifted card's panel, its arrow and the skip button; the letter arrow that
    stands over a typed letter while a hinted letter card is dragged; the share banner."""
    skip = node("Btn_SkipHint", [0, 470], [320, 120], [image("Common/btn_blue", sliced=True, ray=True),
                                                       button("OnClick_SkipHint")], [
        node("Label", [0, 8], [280, 90], [text("Skip", 54)])])
    arrow = node("HintJianTou", [0, 0], [110, 130], children=[
        node("Arrow", [0, -60], [110, 130], children=[bobbing("Game/hint_card_arrow", [110, 130])])],
                 active=False)
    layer = node("UseHintMask", comps=[
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Game_HintLayer"}}], children=[
        node("UImg_HintBlackBg", comps=[image("Game/hint_black_bg", ray=True, color=[1, 1, 1, 0])], **STRETCH),
        skip,
        node("TmpPropButtonPanel", CARD_PANEL[0], CARD_PANEL[1], children=[arrow]),
    ], active=False, **STRETCH)
    # under a typed letter (scaled with the row): drawn large, standing above the letter
    letter_arrow = node("HintLetterArrow", [0, 0], [128, 152], children=[
        node("Arrow", [0, 200], [128, 152], children=[bobbing("Game/hint_letter_arrow", [128, 152])])],
                        active=False)
    banner = node("ShareBanner", [0, SHARE_Y], [1000, 230], [
        image("Game/share_banner", sliced=True),
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Game_ShareBanner"}}], [
        node("Logo", [0, 8], [420, 190], [image("Common/logo", preserveAspect=True)])], active=False)
    return [layer, letter_arrow, banner]


def hint_animators():
    # The hint's arrival: from the middle of the screen (seen from the button) into the button.
    cx, cy = -HINT_BUTTON[0], -HINT_BUTTON[1] + 120
    t, end = HINT_FLY, HINT_ARRIVAL

    def arrival(name, from_zero):
        tr = [track("effect_tiliang 2", "active", [[0, 1]]),
              track("effect_tiliang 2/Bulb", "anchoredPosition.x", [[0, cx], [1.1, cx], [t, 0]]),
              track("effect_tiliang 2/Bulb", "anchoredPosition.y", [[0, cy], [1.1, cy], [1.5, cy * 0.8], [t, 0]]),
              track("effect_tiliang 2/Bulb", "localScale", [[0, 0.2], [0.35, 1.9], [0.5, 1.6], [1.1, 1.6], [t, 0.6], [end, 0.6]]),
              track("effect_tiliang 2/Bulb", "alpha", [[0, 0], [0.2, 1], [t, 1], [t + 0.15, 0]]),
              track("effect_tiliang 2/Bulb/Shine", "localEulerAngles.z", [[0, 0], [t, 200]]),
              track("effect_tiliang 2/Glow", "alpha", [[0, 0], [t, 0], [t + 0.1, 1], [end, 0]]),
              track("effect_tiliang 2/Glow", "localScale", [[0, 0.4], [t, 0.4], [end, 1.3]]),
              track("RedPoint", "localScale", [[0, 1], [t, 1], [t + 0.12, 1.5], [t + 0.3, 1]])]
        if from_zero:
            tr += [track("RedPoint", "active", [[0, 1]]), track("AddIcon", "active", [[0, 0]])]
        return clip(name, end, tr)

    write("Animators/Game_HintTip.json", {"animator": {"clips": [
        arrival("effect_HintAn_InShow", True), arrival("effect_HintAn_InShowHint", False)],
        "defaultState": "effect_HintAn_InShowHint"}})
    write("Animators/Game_HintLayer.json", {"animator": {"clips": [
        clip("UImg_HintBlackBg_In", HINT_LAYER_IN, [
            track("UImg_HintBlackBg", "alpha", [[0, 0], [HINT_LAYER_IN, HINT_DIM]]),
            track("Btn_SkipHint", "localScale", [[0, 0], [0.1, 0], [0.24, 1.1], [HINT_LAYER_IN, 1]])]),
        clip("UImg_HintBlackBg_Out", HINT_LAYER_OUT, [
            track("UImg_HintBlackBg", "alpha", [[0, HINT_DIM], [HINT_LAYER_OUT, 0]]),
            track("Btn_SkipHint", "localScale", [[0, 1], [HINT_LAYER_OUT * 0.8, 0]])])],
        "defaultState": "UImg_HintBlackBg_In"}})
    write("Animators/Game_HintArrow.json", {"animator": {"clips": [clip("HintArrow_Idle", 0.8, [
        track("", "anchoredPosition.y", [[0, 0], [0.4, -22], [0.8, 0]]),
        track("", "localScale", [[0, 1], [0.4, 1.08], [0.8, 1]])], loop=True)], "defaultState": "HintArrow_Idle"}})
    write("Animators/Game_ShareBanner.json", {"animator": {"clips": [
        clip("ShareBannerGameIn", SHARE_IN, [track("", "anchoredPosition.y", [[0, SHARE_Y + 300], [SHARE_IN * 0.8, SHARE_Y - 15], [SHARE_IN, SHARE_Y]])]),
        clip("ShareBannerGameOut", SHARE_OUT, [track("", "anchoredPosition.y", [[0, SHARE_Y], [SHARE_OUT, SHARE_Y + 300]])])],
        "defaultState": "ShareBannerGameIn"}})


def screen():
    content = node("Content", children=[
        top_bar(),
        puzzle_word(),
        inst("RecordBox", "Prefabs/Component_Game_RecordBox", pos=[0, 455]),
        node("UsePropCardRange", [0, WORD_Y + 20], [1000, 330]),
        node("All", children=[
            node("OutLight", [0, WORD_Y], [840, 210], [image("Game/card_outlight", sliced=True, color=[1, 1, 1, 0])],
                 active=False),
            node("InputTray", [0, WORD_Y], [760, 136], [image("Letter/word_row", sliced=True)]),
            node("InputPanel", [0, WORD_Y + 2], [540, 90], children=[
                inst("InputWords", "Prefabs/Component_Game_InputWords", pos=[0, 0],
                     overrides=[{"path": "Slot", "active": False}])], scale=1.6),
            inst("CombineWordsInfo", "Prefabs/Component_Game_CombineWordsInfo", pos=[0, WORD_Y], active=False),
        ], **STRETCH),
        board(),
        cards(),
        round_button("Btn_Respell", [466, 312], "orange", "Game/icon_respell", "OnClick_ResetInputStr", size=112,
                     comps=[{"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Game_Respell"}}],
                     children=[node("RespellArrow", [-96, 0], [70, 80], [image("Game/hint_arrow")], active=False,
                                    rotation=90)]),
        round_button("Btn_HowToPlay", [-466, 312], "purple", "Game/icon_howto", "OnClick_HowToPlay", size=104),
        inst("Btn_Aimer", "Prefabs/Item_AimerButton", pos=[-300, -265], active=False),
        node("UBtn_HiddenWord", [-456, -265], [124, 128], [
            image("Common/btn_round_purple", ray=True),
            {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Game_HiddenWord"}},
            button("OnClick_Hidden")], [
            node("Glow", [0, 4], [170, 170], [image("Effects/glow_ring", color=[1, 1, 1, 0])]),
            node("Icon", [0, 8], [96, 96], [image("Chest/WordsChest_closed", preserveAspect=True)]),
            node("Progress", [0, -60], [118, 50], [image("Game/coin_pill", sliced=True)], [
                node("UTxMP_HideWordsProgress", [0, 2], [110, 40], [text("0/10", 28)])])], active=False),
        node("Btn_Hint", HINT_BUTTON, [124, 128], [image("Common/btn_round_green", ray=True),
                                                   {"type": "Animator", "enabled": False,
                                                    "fields": {"controller": "Animators/Game_HintTip"}},
                                                   button("OnClick_Hints")], [
            node("HintTip", [83, 53], [10, 10], children=[
                node("HintIcon", [-83, -53], [92, 92], [image("Common/hint_bulb"),
                                                        {"type": "Animator", "enabled": False,
                                                         "fields": {"controller": "Animators/Game_HintIcon"}}], [
                    node("Light_Bulb2", [0, 6], [150, 150], [image("Effects/glow_soft", color=[1, 1, 1, 0])])])]),
            node("AddIcon", [44, 44], [54, 54], [image("Common/btn_round_green")], [
                node("Plus", [0, 3], [44, 44], [text("+", 44)])], active=False),
            node("RedPoint", [44, 44], [56, 56], [image("Common/badge_red")], [
                node("UTxMP_HintCount", [0, 0], [56, 50], [text("0", 30)])]),
            hint_arrival()]),
        node("SelectEffect", [0, 0], [220, 220], [image("Effects/glow_ring")], active=False),
        node("PropBtnEffect", [0, 0], [160, 210], [image("Effects/light_flow")], active=False),
    ], **STRETCH)

    refs = {
        "m_Animator_My": "",
        "m_UTxMP_GemCount": "Content/TopBar/Coins/UTxMP_GemCount",
        "m_UTxMP_Level": "Content/TopBar/LevelPlate/UTxMP_Level",
        "m_UTxMP_HintCount": "Content/Btn_Hint/RedPoint/UTxMP_HintCount",
        "m_UTxMP_HideWordsProgress": "Content/UBtn_HiddenWord/Progress/UTxMP_HideWordsProgress",
        "m_UTxMP_Stage": "Content/GameWordPanel/Stage/UTxMP_Stage",
        "m_UTrans_WordButtonParent": "Content/Board/WordButtons",
        "m_Animator_WordBox": "Content/Board/WordBox",
        "m_List_WordBoxButton": [f"Content/Board/WordBox/Buttons/WordBox_Btn{n}" for n in range(1, 16)],
        "m_UGObj_Mask": "Content/Board/WordBox/1mask",
        "m_UGObj_MaskDouble": "Content/Board/WordBox/1maskDouble",
        "m_Script_KeyboardSpin": "Content/Board/WordBox",
        "m_Array_Word": [f"Content/GameWordPanel/Words/Item_Game_Word{k + 1}" for k in range(8)],
        "m_Array_PropBtn": [f"Content/Cards/Item_Game_PropBtn{i + 1}" for i in range(13)],
        "m_Array_PropName": [f"Content/Cards/Slot{i + 1}/UTxMP_Name" for i in range(13)],
        "m_Script_InputWords": "Content/All/InputPanel/InputWords",
        "m_Script_RecordBox": "Content/RecordBox",
        "m_Script_CombineWordsInfo": "Content/All/CombineWordsInfo",
        "m_URTrans_GamePropButtonPanel": "Content/Cards",
        "m_UObj_GamePropButtonPanel": "Content/Cards",
        "m_URTrans_UsePropCardRange": "Content/UsePropCardRange",
        "m_UImg_Mask": "PropMask/Mask",
        "m_UObj_All": "Content/All",
        "m_UObj_Content": "Content",
        "m_UImg_OutLight": "Content/All/OutLight",
        "m_UImg_PropBlockBg": "PropBlockBg",
        "m_UGObj_PropBtnEffect": "Content/PropBtnEffect",
        "m_Animator_AnOrHoOrSyProp": "CardEffects/AnOrHoOrSyProp",
        "m_Animator_MirrorProp": "CardEffects/MirrorProp",
        "m_Animator_RotateProp": "CardEffects/RotateProp",
        "m_USkeGra_Mirror": "CardEffects/MirrorFigure",
        "m_USkeGra_Separate": "CardEffects/SeparateFigure",
        "m_USkeGra_Combine": "CardEffects/CombineFigure",
        "m_USkeGra_Love": "CardEffects/LoveFigure",
        "m_USkeGra_Hate": "CardEffects/HateFigure",
        "m_USkeGra_LucyLetter": "CardEffects/LuckyLetterFigure",
        "m_UGObj_HintAdd": "Content/Btn_Hint/AddIcon",
        "m_UGObj_HintRedPoint": "Content/Btn_Hint/RedPoint",
        "m_UGObj_HowToPlay": "Content/Btn_HowToPlay",
        "m_UGObj_Aimer": "Content/Btn_Aimer",
        "m_Animator_Respell": "Content/Btn_Respell",
        "m_UGObj_RespellArrow": "Content/Btn_Respell/RespellArrow",
        "m_UGObj_HiddenWord": "Content/UBtn_HiddenWord",
        "m_Animator_HiddenWord": "Content/UBtn_HiddenWord",
        "m_UGObj_HintTip": "Content/Btn_Hint/HintTip",
        "m_Animator_HintIcon": "Content/Btn_Hint/HintTip/HintIcon",
        "m_UGObj_SelectEffect": "Content/SelectEffect",
        "m_UGObj_WordPanel": "Content/GameWordPanel",
        "m_Animator_HintTip": "Content/Btn_Hint",
        "m_UTrans_CoinIcon": "Content/TopBar/Coins/CoinIcon",
        "m_UGObj_HintBlackBg": "UseHintMask",
        "m_URTrans_HintJiantou": "UseHintMask/TmpPropButtonPanel/HintJianTou",
        "m_UGObj_HintJianTou": "HintLetterArrow",
        "m_Animator_ShareBanner": "ShareBanner",
        "m_Prefab_AimerIcon": {"template": "Prefabs/Game_AimerIcon"},
        "m_Prefab_WinterFun": {"template": "Prefabs/Item_Game_WinterFun"},
        "m_Prefab_Trail": {"template": "Prefabs/Game_LetterTrail"},
        "m_Prefab_ClickCircle": {"template": "Prefabs/Game_TapCircle"},
    }
    hook = lambda m, **k: [dict({"target": "", "component": "UI_Game", "method": m}, **k)]
    root = node("Canvas_Game", comps=[
        {"type": "Canvas", "fields": {"overrideSorting": True}},
        {"type": "CanvasGroup"},
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/UI_Game"}},
        {"type": "UI_Game", "fields": refs},
        {"type": "Qiv_Component_UI", "fields": {
            "m_ClickedEvent_ReadyInUI": hook("ReadyInUI", mode="dynamic"),
            "m_ClickedEvent_SuccessInUI": hook("SuccessIn"),
            "m_ClickedEvent_UpdateBackground": hook("UpdateBackground")}}],
        children=[content] + card_layers() + hint_layers(), active=False, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    write("Canvas_UI/Canvas_Game.json", {"root": root})


if __name__ == "__main__":
    animators()
    hint_animators()
    card_animators()
    prefabs()
    background_effects()
    screen()
    print("game screen: written under " + ROOT)
