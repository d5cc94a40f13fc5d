"""Writes the reward pop-ups' templates and animators: the chest screen with its four prize layouts and its
opening clip, the level-chest and words-chest notes, the daily reward with its day cells, the hint, lucky-card
and aimer pop-ups and the aimer button. Run by scripts/make-reward-screens; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# the kit's helpers; importers of this module may still take them from here
from layout import (GOLD, INK, STRETCH, big_button, button, clip, close_button, dim, full, image, label,  # noqa: E402,F401
                    node, panel, pop, popup_root, screen_ui, text, track, write)


# ---- the chest screen ----------------------------------------------------------------------------------------

CHEST_Y = 360
ROW_Y = -80
ROW2_Y = -300
LOOKS = ["gray", "green", "normal"]


def prize_slot(n, pos, width=230):
    # a prize card: the icon (set at its native size by the screen) and its count under it
    return node(f"Card_{n}", pos, [width, 250], [image("Common/panel_inner", sliced=True)], [
        node(f"UImg_ResIcon_{n}", [0, 22], [160, 160], [image("ResIcon/coin_L", preserveAspect=True)], [
            node("UTxMP_PropCount", [0, -118], [220, 70], [text("x1", 54, INK)])])])


def gem_content(pos):
    return node("GemContent", pos, [300, 100], [
        image("Main/coin_pill", sliced=True),
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 14, "childAlignment": "MiddleCenter",
                                                     "childForceExpandWidth": False,
                                                     "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}], [
        node("Coin", None, [80, 80], [image("ResIcon/coin_L", preserveAspect=True),
                                      {"type": "LayoutElement", "fields": {"preferredWidth": 80, "preferredHeight": 80}}]),
        node("UTxMP_GemCount", None, [160, 80], [text("x0", 56, "#FFFFFF"),
                                                 {"type": "LayoutElement", "fields": {"preferredWidth": 170, "preferredHeight": 80}}])])


def chest_layouts():
    # each layout: a centred row of prize cards (a card the screen leaves empty is hidden and the row closes up)
    # and, for three and four prizes, the coin block under it
    out = []
    for count in (1, 2, 3, 4):
        row = node("Row", [0, ROW_Y], [1000, 260], [
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 36 if count < 4 else 18,
                                                         "childAlignment": "MiddleCenter",
                                                         "childForceExpandWidth": False, "childForceExpandHeight": False,
                                                         "childControlWidth": False, "childControlHeight": False}}],
            [prize_slot(i, None, 230 if count < 4 else 215) for i in range(1, count + 1)])
        kids = [row]
        if count >= 3:
            kids.append(gem_content([0, ROW2_Y]))
        out.append(node(f"ResCount_{count}", [0, 0], [1000, 800], children=kids, active=count == 1))
    return out


def chest_widget():
    part = lambda name, sprite, size=(440, 440), pos=(0, 0), active=True: node(  # noqa: E731
        name, list(pos), list(size), [image(sprite, preserveAspect=True)], active=active)
    return node("Chest", [0, CHEST_Y], [440, 440], [{"type": "Chest", "fields": {
        "bodyImg": "Panel/Chest/Body", "openImg": "Panel/Chest/LowerPartChest/Open",
        "closeImg": "Panel/Chest/Close", "topImg": "Panel/Chest/LowerPartChest/Top",
        "bodys": [f"Chest/{l}_body" for l in LOOKS], "opens": [f"Chest/{l}_lid_open" for l in LOOKS],
        "closes": [f"Chest/{l}_close" for l in LOOKS], "tops": [f"Chest/{l}_top" for l in LOOKS]}}], [
        node("LowerPartChest", [0, 0], [440, 440], children=[
            part("Top", "Chest/normal_top", (640, 640), (0, 40)), part("Open", "Chest/normal_lid_open")],
             active=False),
        part("Body", "Chest/normal_body"),
        part("Close", "Chest/normal_close")])


def open_chest():
    rays = node("Rays", [0, CHEST_Y], [1100, 1100], [image("Effects/burst", color="#FFF3A0"),
                                                     {"type": "Animator", "fields": {"controller": "Animators/OpenChest_Rays"}}])
    glow = node("Glow", [0, CHEST_Y], [760, 760], [image("Effects/glow_soft", color="#FFE27AC0")])
    claim = big_button("UBtn_Claim", "Panel", [0, -535], "green", "Claim", "UI_OpenChest", "OnClick_Claim",
                       size=(420, 170))
    video = big_button("UBtn_WatchAds", "Panel", [255, -535], "orange", "x2", "UI_OpenChest",
                       "OnClick_DoubleGems", size=(420, 170), icon="Reward/icon_video", active=False)
    content = full("Panel", children=[
        rays, glow,
        node("Ribbon", [0, 760], [820, 200], [image("Common/ribbon_purple", sliced=True)],
             label("Title", "Chest Rewards", 70, [0, 20], [700, 110])),
        chest_widget(), *chest_layouts(), claim, video])
    fields = {"chestScript": "Panel/Chest", "m_UGObj_LowerPartChest": "Panel/Chest/LowerPartChest",
              "m_URTrans_Claim": "Panel/UBtn_Claim", "m_URTrans_WatchAds": "Panel/UBtn_WatchAds"}
    write("Canvas_UI/Canvas_OpenChest.json", popup_root("Canvas_OpenChest", "UI_OpenChest", fields,
                                                        [dim("Dim", "E0"), content], "Animators/OpenChest",
                                                        screen_ui("UI_OpenChest", "OpenChest_In", "OpenChest_Out")))
    # the opening: the chest drops in, shakes, bursts open (lid, light, sound), the prizes pop up one by one,
    # then the buttons
    tr = [track("", "alpha", [[0, 0], [0.15, 1]]),
          track("Panel/Chest", "anchoredPosition.y", [[0, CHEST_Y + 700], [0.35, CHEST_Y - 20], [0.45, CHEST_Y]]),
          track("Panel/Chest", "localScale", [[0, 0.8], [0.35, 1.08], [0.45, 1], [0.5, 1], [0.6, 1.05], [0.7, 0.97],
                                              [0.8, 1.06], [0.9, 0.9], [1.0, 1.15], [1.15, 1]]),
          track("Panel/Chest", "localEulerAngles.z", [[0, 0], [0.5, 0], [0.56, -7], [0.62, 7], [0.68, -7], [0.74, 7],
                                                      [0.8, -4], [0.86, 0]]),
          track("Panel/Chest/Close", "active", [[0, 1], [0.92, 1], [0.93, 0]]),
          track("Panel/Chest/LowerPartChest/Top", "localScale", [[0, 0.2], [0.93, 0.2], [1.2, 1.1], [1.4, 1]]),
          track("Panel/Rays", "alpha", [[0, 0], [0.92, 0], [1.3, 0.55]]),
          track("Panel/Glow", "alpha", [[0, 0], [0.92, 0], [1.1, 1], [1.5, 0.75]]),
          track("Panel/Ribbon", "localScale", [[0, 0], [0.1, 0], [0.3, 1.1], [0.4, 1]])]
    for count in (1, 2, 3, 4):
        for i in range(1, count + 1):
            tr.append(pop(f"Panel/ResCount_{count}/Row/Card_{i}", 1.0 + 0.12 * i))
        if count >= 3:
            tr.append(pop(f"Panel/ResCount_{count}/GemContent", 1.0 + 0.12 * (count + 1)))
    tr += [pop("Panel/UBtn_Claim", 1.6, 1.1, 0.25), pop("Panel/UBtn_WatchAds", 1.65, 1.1, 0.25)]
    ev = [{"time": 0.85, "function": "EventFunc_ChestOpenAudioEffect"},
          {"time": 0.93, "function": "EventFunc_ShowLowerPartChest"}]
    write("Animators/OpenChest.json", {"animator": {"clips": [
        clip("OpenChest_Idle", 0.1, [], loop=True),
        clip("OpenChest_In", 1.9, tr, events=ev),
        clip("OpenChest_Out", 0.3, [track("", "alpha", [[0, 1], [0.3, 0]]),
                                    track("Panel", "localScale", [[0, 1], [0.3, 0.8]])])],
        "defaultState": "OpenChest_Idle"}})
    write("Animators/OpenChest_Rays.json", {"animator": {"clips": [
        clip("Rays", 12, [track("", "localEulerAngles.z", [[0, 0], [12, -360]])], loop=True)],
        "defaultState": "Rays"}})


def note_popup(name, component, title, fields, body, look="normal"):
    kids = [node("Chest", [0, 150], [300, 300], [image(f"Chest/{look}_closed", preserveAspect=True)]),
            *body, close_button("Panel", [410, 400], component, "OnClick_CloseUI")]
    write(f"Canvas_UI/{name}.json", popup_root(name, component, fields, [
        dim(), panel([880, 860], title, children=kids)], ui=screen_ui(component, out_hook=False)))


def level_chest():
    # the notes' gold words read on a dark strip, not on the cream panel
    body = [node("DesBack", [0, -130], [780, 100], [image("Common/panel_dark", sliced=True)], [
                node("UTxMP_TargetLevelDes", [0, 0], [760, 90],
                     [text("", 46, "#FFFFFF", "Body", supportRichText=True)])]),
            big_button("UBtn_Ok", "Panel", [0, -300], "green", "OK", "PopUI_LevelChest", "OnClick_CloseUI")]
    note_popup("Canvas_LevelChest", "PopUI_LevelChest", "Level Chest",
               {"m_UTxMP_TargetLevelDes": "Panel/DesBack/UTxMP_TargetLevelDes"}, body, "green")


def words_chest():
    body = [node("DesBack", [0, -75], [780, 140], [image("Common/panel_dark", sliced=True)], [
                node("UTxMP_Des", [0, 35], [760, 64], [text("", 42, "#FFFFFF", "Body", supportRichText=True)]),
                node("UTxMP_DesTail", [0, -32], [760, 64], [text("the levels to open it.", 42, "#FFFFFF", "Body")])]),
            node("Bar", [-70, -190], [560, 64], [image("Common/progress_bg", sliced=True)], [
                node("UImg_Progress", [0, 0], [548, 50], [image("Common/progress_fill", sliced=True, type="Filled",
                                                                fillMethod="Horizontal", fillAmount=0)]),
                node("UTxMP_Progress", [375, 0], [170, 70], [text("0/10", 50, INK)])]),
            big_button("UBtn_LevelList", "Panel", [0, -330], "blue", "Levels", "PopUI_WordsChest", "OnClick_LevelList",
                       size=(380, 150))]
    note_popup("Canvas_WordsChest", "PopUI_WordsChest", "Words Chest",
               {"m_UImg_Progress": "Panel/Bar/UImg_Progress", "m_UTxMP_Progress": "Panel/Bar/UTxMP_Progress",
                "m_UTxMP_Des": "Panel/DesBack/UTxMP_Des"}, body, "WordsChest")




# ---- the daily reward ------------------------------------------------------------------------------------------

CELL = [250, 300]


def daily_prize():
    # one day cell: background, title, reward picture and count, the dark veil, the tomorrow tag, the check
    fields = {"m_TxMP_Title": "Title", "m_TxMP_GetCount": "Count", "m_UImg_Background": "",
              "m_Array_Background": ["Reward/day_cell", "Reward/day_cell_today"],
              "day3Background": "Reward/day_cell_day3", "m_UImg_Mask": "Mask", "m_USkeGra_Dui": "Dui",
              "m_UGObj_ComeTomorrwBackground": "Tomorrow", "m_UImg_ResIcon": "ResIcon",
              "m_Array_ResSprite": ["ResIcon/coin_L", "ResIcon/btn_Hints_Chest"], "m_Animator_Breathe": ""}
    root = node("Item_DailyPrize", [0, 0], CELL, [
        image("Reward/day_cell", sliced=True),
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Item_DailyPrize"}},
        {"type": "Item_DailyPrize", "fields": fields}], [
        node("Title", [0, 108], [230, 60], [text("Day 1", 40, INK)]),
        node("ResIcon", [0, 13], [160, 160], [image("ResIcon/coin_L")]),
        node("Count", [0, -98], [230, 60], [text("+10", 44, INK)]),
        node("Mask", [0, 0], CELL, [image("Reward/day_cell", sliced=True, color="#00000000")]),
        node("Tomorrow", [0, -146], [200, 52], [image("Reward/time_pill", sliced=True)],
             [node("Label", [0, 2], [190, 46], [text("Tomorrow", 28, "#FFFFFF")])], active=False),
        node("Dui", [110, 146], [76, 76], [image("Reward/check"),
                                             {"type": "SkeletonAnimation", "fields": {"animations": [
                                                 {"name": "animation", "duration": 0.5}]}}],
             active=False)])
    write("Prefabs/Item_DailyPrize.json", {"root": root})
    write("Animators/Item_DailyPrize.json", {"animator": {"clips": [
        clip("Item_DailyPrize_idle", 1.2, [track("", "localScale", [[0, 1], [0.6, 1.06], [1.2, 1]])], loop=True)],
        "defaultState": "Item_DailyPrize_idle"}})
    # the claim burst copied under a rewarded picture
    write("Prefabs/Effect_DailyClaim.json", {"root": node("Effect_DailyClaim", [0, 0], [320, 320], [
        {"type": "Animator", "fields": {"controller": "Animators/Effect_DailyClaim"}}], [
        node("Ring", [0, 0], [320, 320], [image("Effects/glow_ring", color="#FFF3A0")]),
        node("Sparkle", [0, 0], [220, 220], [image("Effects/sparkle")])])})
    write("Animators/Effect_DailyClaim.json", {"animator": {"clips": [
        clip("Effect_DailyClaim", 0.8, [track("Ring", "localScale", [[0, 0.3], [0.5, 1.3]]),
                                        track("Ring", "alpha", [[0, 1], [0.8, 0]]),
                                        track("Sparkle", "localEulerAngles.z", [[0, 0], [0.8, 90]]),
                                        track("Sparkle", "localScale", [[0, 0.4], [0.3, 1.2], [0.8, 0.8]]),
                                        track("Sparkle", "alpha", [[0, 0], [0.15, 1], [0.8, 0]])])],
        "defaultState": "Effect_DailyClaim"}})


def daily_reward():
    xs, ys = [-280, 0, 280], [330, -10]
    cells = []
    for d in range(1, 7):
        cells.append({"name": f"Day{d}", "template": "Prefabs/Item_DailyPrize",
                      "transform": {"anchoredPosition": [xs[(d - 1) % 3], ys[(d - 1) // 3]]}})
    icons = [("Hint", "Common/hint_bulb", "UTxMP_PropACount"), ("Coin", "ResIcon/coin_L", "UTxMP_PropBCount"),
             ("Lucky", "LuckyLetterIcon/Lucky-Letter_A", "UTxMP_PropCCount")]
    # on the light top of the day-7 plate: the outlined title reads on it
    day7_kids = label("Title", "Day 7", 44, [-300, 100], [200, 60])
    for i, (name, sprite, count) in enumerate(icons):
        x = -230 + 185 * i
        day7_kids.append(node(name, [x, 10], [130, 130], [image(sprite, preserveAspect=True)], [
            node("Sparkle", [0, 0], [200, 200], [image("Effects/sparkle"),
                                                  {"type": "SkeletonAnimation", "fields": {"animations": [
                                                      {"name": "animation", "duration": 0.8}]}},
                                                  {"type": "Animator", "fields": {"controller": "Animators/Effect_DailyClaim"}}],
                 active=False)]))
        day7_kids.append(node(count, [x, -86], [170, 60], [text("x1", 44, "#FFFFFF")]))
    day7_kids.append(node("Gift", [300, 10], [140, 140], [image("Common/gift", preserveAspect=True)]))
    day7_kids.append(node("Tomorrow", [0, -135], [230, 58], [image("Reward/time_pill", sliced=True)],
                          [node("Label", [0, 2], [210, 50], [text("Tomorrow", 30, "#FFFFFF")])], active=False))
    day7 = node("Day7", [0, -360], [820, 300], [
        image("Reward/day7", sliced=True),
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animators/Item_DailyPrize"}}], day7_kids)
    claim = big_button("UBtn_Claim", "", [0, -698], "green", "Claim", "UI_DailyReward", "OnClick_Claim",
                       size=(420, 170))
    double = big_button("UBtn_Double", "", [256, -698], "orange", "x2", "UI_DailyReward", "OnClick_DoubleGems",
                        size=(420, 170), icon="Reward/icon_video")
    fields = {"m_Array_DailyPrize": [f"Panel/Day{d}" for d in range(1, 7)],
              "m_UImg_BackgroundInDay7": "Panel/Day7", "m_Array_BackgroundInDay7": ["Reward/day7", "Reward/day7_today"],
              "m_Animator_BackgroundInDay7": "Panel/Day7", "m_UGObj_ComeTomorrwBackgroundDay7": "Panel/Day7/Tomorrow",
              "m_UTxMP_PropACountInDay7": "Panel/Day7/UTxMP_PropACount",
              "m_UTxMP_PropBCountInDay7": "Panel/Day7/UTxMP_PropBCount",
              "m_UTxMP_PropCCountInDay7": "Panel/Day7/UTxMP_PropCCount", "m_UImg_Day7LuckyLetter": "Panel/Day7/Lucky",
              "m_Day7ResImg": [f"Panel/Day7/{n}" for n, _, _ in icons],
              "m_Day7SkeletonGraphics": [f"Panel/Day7/{n}/Sparkle" for n, _, _ in icons],
              "m_Prefab_ClaimEffect": {"template": "Prefabs/Effect_DailyClaim"},
              "m_URTrans_ReceiveBtn": "UBtn_Claim", "m_URTrans_DoubleBtn": "UBtn_Double"}
    body = panel([960, 1330], "Daily Reward", children=cells + [day7], pos=(0, 40))
    write("Canvas_UI/Canvas_DailyReward.json", popup_root("Canvas_DailyReward", "UI_DailyReward", fields,
                                                          [dim(), body, claim, double]))


# ---- the lucky-card and aimer pop-ups, the aimer button ---------------------------------------------------------

def coin_price(name, pos, amount):
    # a price tag: coin and amount, on the buy button
    return node(name, pos, [220, 80], children=[
        node("Coin", [-60, 0], [70, 70], [image("ResIcon/coin_L", preserveAspect=True)]),
        node("Count", [30, 4], [140, 70], [text(str(amount), 54, "#FFFFFF")])])


def lucky_letter_popup():
    buy = node("UBtn_Buy", [0, -250], [420, 170], [image("Common/btn_green", sliced=True, ray=True),
                                                    button("PopUI_GemChangeLuckyLetter", "OnClick_Buy", "Panel/UBtn_Buy")],
               [coin_price("Price", [0, 12], 20)])
    kids = [node("Glow", [0, 90], [420, 420], [image("Effects/glow_soft", color="#FFE27AB0")]),
            node("UImg_LuckyLetterIcon", [0, 90], [200, 200], [image("LuckyLetterIcon/Lucky-Letter_A")]),
            node("Count", [130, -10], [160, 80], [text("x3", 64, INK)]),
            node("Des", [0, -110], [700, 70], [text("Out of lucky cards? Get 3 more!", 40, INK, "Body")]),
            buy, close_button("Panel", [410, 330], "PopUI_GemChangeLuckyLetter", "OnClick_Close")]
    write("Canvas_UI/Canvas_GemChangeLuckyLetter.json", popup_root(
        "Canvas_GemChangeLuckyLetter", "PopUI_GemChangeLuckyLetter", {"m_UImg_LuckyLetterIcon": "Panel/UImg_LuckyLetterIcon"},
        [dim(), panel([880, 860], "Lucky Cards", ribbon="green", children=kids)]))


def aimer_popup():
    c = "PopUI_Aimer"
    free = node("UGObj_FreeBuy", [0, -250], [440, 170], children=[
        node("UBtn_FreeBuy", [0, 0], [440, 170], [image("Common/btn_green", sliced=True, ray=True),
                                                   button(c, "OnClick_FreeBuy", "Panel/UGObj_FreeBuy/UBtn_FreeBuy")],
             label("Label", "Use", 60, [-30, 10], [260, 100])),
        node("Badge", [170, 60], [90, 90], [image("Common/badge_red")], [
            node("UTxMP_AimerCount", [0, 2], [90, 70], [text("3", 48, "#FFFFFF")])])])
    ads = node("UGObj_AdsBuy", [0, -250], [440, 170], children=[
        big_button("UBtn_AdsBuy", "Panel/UGObj_AdsBuy", [0, 0], "orange", "Free", c, "OnClick_AdsBuy",
                   size=(440, 170), icon="Reward/icon_video")], active=False)
    timer = node("UGObj_Time", [0, -250], [440, 170], children=[
        node("UBtn_Time", [0, 0], [440, 150], [image("Reward/time_pill", sliced=True, ray=True),
                                                button(c, "OnClick_Time", "Panel/UGObj_Time/UBtn_Time")], [
            node("UTxMP_Time", [0, 4], [400, 110], [text("12:00", 72, "#FFFFFF")])])], active=False)
    kids = [node("Glow", [0, 100], [440, 440], [image("Effects/glow_soft", color="#FFC06AB0")]),
            node("Icon", [0, 100], [240, 240], [image("Game/icon_aimer", preserveAspect=True)]),
            node("Des", [0, -95], [760, 140], [text("For 12 minutes every puzzle's letters are collected for you.", 38, INK, "Body")]),
            free, ads, timer, close_button("Panel", [410, 330], c, "OnClick_Close")]
    fields = {"m_UGObj_FreeBuy": "Panel/UGObj_FreeBuy", "m_UGObj_AdsBuy": "Panel/UGObj_AdsBuy",
              "m_UGObj_Time": "Panel/UGObj_Time", "m_UTxMP_Time": "Panel/UGObj_Time/UBtn_Time/UTxMP_Time",
              "m_UTxMP_AimerCount": "Panel/UGObj_FreeBuy/Badge/UTxMP_AimerCount"}
    write("Canvas_UI/Canvas_Aimer.json", popup_root("Canvas_Aimer", c, fields, [dim(), panel([880, 860], "Aimer", ribbon="blue",
                                                                                children=kids)],
                                                    ui=screen_ui(c, out_hook=False)))
    # the button placed on the map page and the level screen
    button_root = node("Item_AimerButton", [0, 0], [124, 128], [
        image("Common/btn_round_orange", ray=True),
        {"type": "Item_AimerButton", "fields": {"m_UTxMP_Time": "Time/UTxMP_Time", "m_UGObj_Name": "Name"}},
        button("Item_AimerButton", "OnClick_Aimer", "")], [
        node("Icon", [0, 4], [96, 96], [image("Game/icon_aimer", preserveAspect=True)]),
        node("Name", [0, -66], [150, 44], [image("Reward/time_pill", sliced=True)], [
            node("Label", [0, 1], [140, 40], [text("Aimer", 28, "#FFFFFF")])]),
        node("Time", [0, -66], [150, 44], [image("Reward/time_pill", sliced=True)], [
            node("UTxMP_Time", [0, 1], [140, 40], [text("12:00", 28, "#FFE27A")])], active=False)])
    write("Prefabs/Item_AimerButton.json", {"root": button_root})


# ---- the hint pop-up -------------------------------------------------------------------------------------------

def hints_popup():
    c = "PopUI_BuyMoreHints"
    buy = node("UBtn_BuyHint", [0, 20], [420, 170], [image("Common/btn_green", sliced=True, ray=True),
                                                       button(c, "OnClick_BuyHint", "Panel/UBtn_BuyHint")], [
        node("Price", [0, 12], [220, 80], children=[
            node("Coin", [-60, 0], [70, 70], [image("ResIcon/coin_L", preserveAspect=True)]),
            node("UTxMP_GemCount", [30, 4], [160, 70], [text("100", 54, "#FFFFFF")])])])
    def sale(name, colour, caption, method, active, timed=True):
        # the timed offers carry a count-down (Item_SaleButton): the time left, or "Sale" without an end
        comps = [image(f"Common/btn_{colour}", sliced=True, ray=True), button(c, method, f"Panel/{name}")]
        kids = label("Label", caption, 50, [-60 if timed else 0, 8], [400 if timed else 520, 90])
        if timed:
            comps.append({"type": "Item_SaleButton", "fields": {"m_UTxMP_Time": f"Panel/{name}/Time/UTxMP_Time",
                                                                   "m_UGObj_Name": f"Panel/{name}/Name"}})
            kids += [node("Time", [190, 6], [150, 56], [image("Reward/time_pill", sliced=True)], [
                         node("UTxMP_Time", [0, 1], [140, 50], [text("2 Day", 32, "#FFE27A")])]),
                     node("Name", [190, 6], [150, 56], [image("Reward/time_pill", sliced=True)], [
                         node("Label", [0, 1], [140, 50], [text("Sale", 32, "#FFFFFF")])], active=False)]
        return node(name, [0, -190], [560, 150], comps, kids, active=active)
    # the video row sits inside the panel, under the sale button when one shows
    kids = [node("Glow", [0, 270], [380, 380], [image("Effects/glow_soft", color="#FFF3A0C0")]),
            node("Icon", [0, 270], [200, 200], [image("ResIcon/btn_Hints_Chest", preserveAspect=True)]),
            node("UTxMP_HintCount", [140, 190], [160, 80], [text("x3", 64, INK)]),
            buy,
            {"name": "UGObj_WatchVideo", "template": "Prefabs/Item_Shop_WatchVideo",
             "transform": {"anchoredPosition": [0, -420], "scale": 0.8}, "active": False},
            sale("RemoveAds", "blue", "No More Ads", "OnClick_RemoveAds", False, timed=False),
            sale("StarterBundle", "orange", "Starter Bundle", "OnClick_StarterBundle", False),
            sale("Valentine", "purple", "Valentine Bundle", "OnClick_Valentine", False),
            close_button("Panel", [410, 490], c, "OnClick_CloseUI")]
    fields = {"m_UTxMP_HintCount": "Panel/UTxMP_HintCount", "m_UTxMP_GemCount": "Panel/UBtn_BuyHint/Price/UTxMP_GemCount",
              "m_UGObj_WatchVideo": "Panel/UGObj_WatchVideo", "removeAds": "Panel/RemoveAds",
              "starterBundle": "Panel/StarterBundle", "valentine": "Panel/Valentine"}
    write("Canvas_UI/Canvas_BuyMoreHints.json", popup_root("Canvas_BuyMoreHints", c, fields,
                                                           [dim(), panel([880, 1180], "More Hints", ribbon="green",
                                                                         children=kids, pos=(0, 60))]))


if __name__ == "__main__":
    open_chest()
    level_chest()
    words_chest()
    daily_prize()
    daily_reward()
    lucky_letter_popup()
    aimer_popup()
    hints_popup()
