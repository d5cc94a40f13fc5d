"""Writes the main menu's map page (Prefabs/SubUI_Main_MapLevel, nested in Canvas_Main): the scrolling map with
its tiles, chapter lock, cloud, gears, portrait and selection ring; the start panel, the two chests, the lucky
letter, the aimer, the free-coins video and the side-offer slots; the level node, key, card and effect
templates; their animators and the three easing curves of the unlock. Run by scripts/make-map-screen; the
output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import INK, button, clip, full, image, node, text, track, write  # noqa: E402
from layout import animator as anim  # noqa: E402

C = "SubUI_Main_MapLevel"
TOP = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}
TOP_LEFT = {"anchorMin": [0, 1], "anchorMax": [0, 1]}
TOP_RIGHT = {"anchorMin": [1, 1], "anchorMax": [1, 1]}
MAP = "Content/MapScrollView/MapContent"
LOCK = MAP + "/LockAnchor/ChapterLock"

# The lock's parent stands 330 above the content's top edge and the lock 760 below it: the key's flight ends
# 100 + 330 below the top edge, on the lock.
LOCK_ANCHOR_Y = 330
# The navigation bar's height: the map's view ends above it.
NAV_BAR = 240
LOCK_Y = -760

NODE_SPRITES = ["Map/level_locked_hard", "Map/level_locked", "Map/level_open_hard", "Map/level_current",
                "Map/level_passed", "Map/level_locked_superhard", "Map/level_open_superhard"]
NODE_LABELS = ["#B0303C", "#7E8794", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"]


def qbutton(method, path, audio="Btn"):
    return button(C, method, path, audio)


def side_button(name, pos, icon, caption, method, active=False):
    path = f"Content/{name}"
    comps = [image("Common/btn_round_orange", ray=True)]
    if method:
        comps.append(qbutton(method, path))
    return node(name, pos, [150, 150], comps, [
        node("Icon", [0, 8], [104, 104], [image(icon, preserveAspect=True)]),
        node("Caption_Shadow", [0, -66], [200, 50], [text(caption, 34, "#1B2346AA")]),
        node("Caption", [0, -62], [200, 50], [text(caption, 34)])], active=active, **TOP_RIGHT)


def instance(name, template, pos, anchors, active=False):
    return {"name": name, "template": template, "active": active,
            "transform": {**anchors, "anchoredPosition": pos}}


def sale_button(name, pos, icon, method):
    # an offer button with its count-down (Item_SaleButton), the offer's picture and the page's tap
    n = instance(name, "Prefabs/Item_SaleButton", pos, TOP_RIGHT)
    n["components"] = [qbutton(method, f"Content/{name}")]
    n["overrides"] = [{"path": "Icon", "type": "Image", "fields": {"sprite": icon}}]
    return n


def map_content():
    tiles = [node(f"Tile_{i}", [0, 400 - 7978 + 1024 * (i + 1)], [1240, 1024], [image(f"Map/tile_{i}")], **TOP)
             for i in range(6)]
    gears = [node(f"Gear_{i}", pos, [size, size], [image("Map/gear_gold" if i % 3 == 0 else "Map/gear")])
             for i, (pos, size) in enumerate([([-250, 120], 130), ([-168, 196], 96), ([168, 196], 96),
                                              ([250, 120], 130)])]
    lock = node("ChapterLock", [0, LOCK_Y], [560, 440], [anim("Animators/Map_ChapterLock")], [
        node("Yun", [0, 357], [1160, 560], [image("Map/cloud"), {"type": "CanvasGroup"},
                                           anim("Animators/Map_Cloud")]),
        node("Gate", [0, 0], [560, 440], [image("Map/lock"), {"type": "CanvasGroup"}], gears),
        node("KeyCount", [0, -190], [240, 96], [image("Map/counter_plate", sliced=True)], [
            node("Key", [-62, 2], [70, 70], [image("Common/key", preserveAspect=True)]),
            node("UTxMP_KeyCount", [30, 2], [130, 80], [text("0/3", 50)])]),
    ])
    soon = node("Comingsoon", [0, LOCK_Y + 40], [560, 360], [image("Map/coming_soon")], [
        node("Title_Shadow", [0, 92], [480, 90], [text("Coming soon", 58, "#6E3A14")]),
        node("Title", [0, 96], [480, 90], [text("Coming soon", 58)]),
        node("Note", [0, 32], [460, 60], [text("New levels are on the way!", 30, "#FFF1D6", "Body")]),
    ], active=False)
    kids = tiles + [
        node("SelectLevelEffect", [0, 0], [220, 220], [image("Map/select_ring")]),
        node("LockAnchor", [0, LOCK_ANCHOR_Y], [0, 0], children=[lock, soon], **TOP),
        node("HeadPortrait", [0, 0], [150, 180], [image("Map/portrait")]),
    ]
    return node("MapContent", [0, 0], [952, 7978], None, kids, **TOP)


def start_panel():
    base = "Content/StartGamePanel"
    return node("StartGamePanel", [0, -540], [560, 220], [anim("Animators/Map_StartGamePanel", enabled=False)], [
        node("LevelButtonEffect", [0, 0], [760, 360], [image("Effects/glow_wide")], active=False),
        node("UBtn_StartGame", [0, 0], [460, 170], [image("Common/btn_green", sliced=True, ray=True),
                                                    qbutton("OnClick_StartGame", base + "/UBtn_StartGame", audio="")], [
            node("UTxMP_CurLevel", [0, 12], [420, 100], [text("LEVEL 1", 66)])]),
        node("UBtn_HardStartGame", [0, 0], [460, 170], [qbutton("OnClick_StartGame", base + "/UBtn_HardStartGame/UImg_Background", audio="")], [
            node("UImg_Background", [0, 0], [460, 170], [image("Common/btn_orange", sliced=True, ray=True)]),
            node("UTxMP_Hard", [0, 46], [420, 50], [text("HARD", 34)]),
            node("UTxMP_CurHardLevel", [0, -4], [420, 80], [text("LEVEL 1", 56)])], active=False),
    ])


def chest(name, pos, sprite, method, extra):
    path = f"Content/{name}"
    return node(name, pos, [200, 200], [image("Map/chest_plate", ray=True), qbutton(method, path)], [
        node("effect_Change", [0, 40], [320, 320], [image("Effects/burst")], active=False),
        node("Chest", [0, 64], [170, 150], [image(sprite, preserveAspect=True),
                                            anim("Animators/Map_ChestReady", enabled=False)]),
    ] + extra)


def controls():
    words = chest("UBtn_WordsChest", [-390, -560], "Chest/WordsChest_closed", "OnClick_WordsChest", [
        node("Progress", [0, -70], [190, 44], [image("Common/progress_bg", sliced=True)], [
            node("Fill", [0, 0], [180, 34], [image("Common/progress_fill_green", type="Filled", fillMethod="Horizontal",
                                                   fillAmount=0, color="#B0B0B0")]),
            node("UTxMP_WordsChestProgress", [0, 2], [180, 44], [text("0/10", 32)])]),
    ])
    level = chest("UBtn_LevelChest", [390, -560], "Chest/LevelChest_closed", "OnClick_LevelChest", [
        node("Des", [0, -70], [230, 48], [image("Map/counter_plate", sliced=True)], [
            node("UTxMP_TargetLevelDes", [0, 2], [220, 44], [text("Reach Lv10", 30)])]),
    ])
    lucky = node("UBtn_LuckyLetter", [118, -604], [150, 150], [image("Common/btn_round_purple", ray=True),
                                                               qbutton("OnClick_LuckyLetter", "Content/UBtn_LuckyLetter")], [
        node("UImg_LuckyLetterIcon", [0, 6], [96, 110], [image("LuckyLetterIcon/Lucky-Letter_A", preserveAspect=True)]),
    ], active=False, **TOP_LEFT)
    aimer = {"name": "UBtn_Aimer", "template": "Prefabs/Item_AimerButton", "active": False,
             "transform": {**TOP_LEFT, "anchoredPosition": [118, -868]}}
    christmas = instance("UBtn_ChristmasIcon", "Prefabs/UBtn_ChristmasIcon", [118, -1162], TOP_LEFT)
    side = [
        side_button("UBtn_WatchVideo", [-118, -604], "Reward/icon_video", "Free", "OnClick_GetGems"),
        side_button("UBtn_RemoveAds", [-125, -868], "Shop/icon_noads", "No Ads", "OnClick_RemoveAds"),
        sale_button("UBtn_StarterBundle", [-125, -1162], "Shop/bundle_icon_1", "OnClick_StarterBundle"),
        sale_button("UBtn_Valentine", [-125, -1380], "Shop/bundle_icon_2", "OnClick_Valentine"),
        instance("UBtn_CoinsReserve", "Prefabs/UBtn_CoinsReserve", [-118, -1380], TOP_RIGHT),
    ]
    return [start_panel(), words, level, lucky, aimer, christmas] + side


def page():
    scroll = node("MapScrollView", comps=[
        image(None, ray=True, color="#00000000"), {"type": "RectMask2D"},
        {"type": "Qiv_SuperimpositionScroll", "fields": {
            "content": MAP, "horizontal": False, "vertical": True, "movementType": "Elastic",
            "onValueChanged": [{"target": "", "component": C, "method": "EventFunc_MapContentPosChange"}]}}],
        children=[map_content()], anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, NAV_BAR], offsetMax=[0, 0])
    fields = {
        "m_URTrans_MapScrollView": "Content/MapScrollView",
        "m_URTrans_MapContent": MAP,
        "m_UPrefab_Level": {"template": "Prefabs/Item_Map_Level"},
        "m_UTxMP_CurLevel": "Content/StartGamePanel/UBtn_StartGame/UTxMP_CurLevel",
        "m_UTxMP_CurHardLevel": "Content/StartGamePanel/UBtn_HardStartGame/UTxMP_CurHardLevel",
        "m_Array_MapBackground": [f"{MAP}/Tile_{i}" for i in range(6)],
        "m_UGObj_WatchVideo": "Content/UBtn_WatchVideo",
        "m_UImg_WordsChestProgress": "Content/UBtn_WordsChest/Progress/Fill",
        "m_UTxMP_WordsChestProgress": "Content/UBtn_WordsChest/Progress/UTxMP_WordsChestProgress",
        "m_UGObj_LevelChestButton": "Content/UBtn_LevelChest",
        "m_UGObj_LuckyLetter": "Content/UBtn_LuckyLetter",
        "m_UImg_LuckyLetterIcon": "Content/UBtn_LuckyLetter/UImg_LuckyLetterIcon",
        "m_UTxMP_TargetLevelDes": "Content/UBtn_LevelChest/Des/UTxMP_TargetLevelDes",
        "m_UTxMP_KeyCount": LOCK + "/KeyCount/UTxMP_KeyCount",
        "m_UGObj_StartBtn": "Content/StartGamePanel/UBtn_StartGame",
        "m_UGObj_HardStartBtn": "Content/StartGamePanel/UBtn_HardStartGame",
        "m_UGObj_Comingsoon": MAP + "/LockAnchor/Comingsoon",
        "m_UGObj_Aimer": "Content/UBtn_Aimer",
        "m_UGObj_Christmas": "Content/UBtn_ChristmasIcon",
        "m_URTrans_ChapterLock": LOCK,
        "m_URTrans_Yun": LOCK + "/Yun",
        "m_UGObj_KeyEffect": {"template": "Prefabs/Map_KeyEffect"},
        "m_UGObj_SelectLevelEffect": MAP + "/SelectLevelEffect",
        "m_UGObj_HeadPortrait": MAP + "/HeadPortrait",
        "m_Prefab_Card": {"template": "Prefabs/Map_Card"},
        "m_Prefab_Key": {"template": "Prefabs/Map_Key"},
        "m_Prefab_LevelChangeEffect": {"template": "Prefabs/Map_LevelChangeEffect"},
        "m_Prefab_LevelButtonEffect": "Content/StartGamePanel/LevelButtonEffect",
        "m_Animator_My": "",
        "m_Animator_WordsChest": "Content/UBtn_WordsChest/Chest",
        "m_Animator_LevelChest": "Content/UBtn_LevelChest/Chest",
        "m_Animator_StartGamePanel": "Content/StartGamePanel",
        "m_UImg_LevelChestBackground": "Content/UBtn_LevelChest",
        "m_UImg_WordChestBackground": "Content/UBtn_WordsChest",
        "starterBundle": "Content/UBtn_StarterBundle",
        "removeAds": "Content/UBtn_RemoveAds",
        "valentine": "Content/UBtn_Valentine",
        "uBtn_CoinsReserve": "Content/UBtn_CoinsReserve",
        "m_Array_ChestBackground": ["Map/chest_plate", "Map/chest_plate_ready"],
        "m_Array_StartBtnBackground": ["Common/btn_orange", "Common/btn_purple"],
        "m_Array_LockGearRTrans": [f"{LOCK}/Gate/Gear_{i}" for i in range(4)],
        "curve": "Animators/MapLevel_KeyHop",
        "curve1": "Animators/MapLevel_Scroll",
        "curve2": "Animators/MapLevel_KeySwing",
        "curve3": "Animators/MapLevel_Scroll",
    }
    root = {"root": {
        "name": C, "transform": {"anchoredPosition": [0, 0], "sizeDelta": [1080, 1920]},
        "components": [anim("Animators/SubUI_Main_MapLevel", enabled=False), {"type": C, "fields": fields}],
        "children": [
            full("Background", [image("gameBg/0")]),
            full("Content", [{"type": "CanvasGroup"}], [scroll] + controls()),
        ]}}
    write("Prefabs/SubUI_Main_MapLevel.json", root)


def level_node():
    fields = {"m_URTrans_My": "", "m_UImg_Icon": "UImg_Icon", "m_UTxMP_LevelIndex": "UImg_Icon/LevelIndex",
              "m_URTrans_LevelIndex": "UImg_Icon/LevelIndex", "m_Array_IconSprite": NODE_SPRITES,
              "m_Array_LevelIndexTextMaterial": NODE_LABELS}
    write("Prefabs/Item_Map_Level.json", {"root": {
        "name": "Item_Map_Level", "transform": {"sizeDelta": [140, 150]},
        "components": [{"type": "Item_Map_Level", "fields": fields}, anim("Animators/Item_Map_Level", enabled=False)],
        "children": [node("UImg_Icon", [0, 0], [140, 150], [
            image("Map/level_current", ray=True),
            {"type": "Button", "fields": {"onClick": [
                {"target": "", "component": "Item_Map_Level", "method": "OnClick_StartGame"}]}}], [
            node("LevelIndex", [0, 12], [120, 70], [text("1", 48)])])]}})


def icons():
    trail = node("effect_zuanshi_tuowei", [0, -70], [70, 170], [image("Game/trail")], active=False)
    write("Prefabs/Map_Key.json", {"root": {
        "name": "Map_Key", "transform": {"sizeDelta": [96, 96]},
        "components": [anim("Animators/Map_Icon")],
        "children": [trail, node("Icon", [0, 0], [96, 96], [image("Common/key", preserveAspect=True)])]}})
    write("Prefabs/Map_Card.json", {"root": {
        "name": "Map_Card", "transform": {"sizeDelta": [110, 130]},
        "components": [anim("Animators/Map_Icon")],
        "children": [trail, node("Icon", [0, 0], [110, 130], [image("Map/card_frame")]),
                     node("Img_Luck_Words", [0, 4], [84, 84], [image("ResIcon/Synonym", preserveAspect=True)])]}})
    for name, sprite, size in (("Map_LevelChangeEffect", "Map/unlock_burst", 300), ("Map_KeyEffect", "Effects/sparkle", 260)):
        write(f"Prefabs/{name}.json", {"root": {
            "name": name, "transform": {"sizeDelta": [size, size]},
            "components": [image(sprite), anim("Animators/Map_Burst")]}})


def animators():
    write("Animators/Item_Map_Level.json", {"animator": {"clips": [
        clip("Item_Map_LevelIdle", 0.1, [track("", "localScale", [[0, 1], [0.1, 1]])]),
        clip("Item_Map_LevelIn", 0.35, [track("", "localScale", [[0, 0], [0.22, 1.15], [0.35, 1]])])],
        "defaultState": "Item_Map_LevelIdle"}})
    write("Animators/Map_Icon.json", {"animator": {"clips": [
        clip("Icon_Idle", 1.6, [track("Icon", "localScale", [[0, 1], [0.8, 1.08], [1.6, 1]])], loop=True)],
        "defaultState": "Icon_Idle"}})
    write("Animators/Map_Burst.json", {"animator": {"clips": [
        clip("Burst", 1.0, [track("", "localScale", [[0, 0.3], [0.4, 1.2], [1.0, 1.4]]),
                            track("", "alpha", [[0, 1], [0.5, 0.9], [1.0, 0]])])],
        "defaultState": "Burst"}})
    write("Animators/Map_ChapterLock.json", {"animator": {"clips": [
        clip("LockAllNormal", 0.1, [track("Gate", "alpha", [[0, 1], [0.1, 1]]),
                                    track("Gate", "localScale", [[0, 1], [0.1, 1]]),
                                    track("Gate", "localEulerAngles.z", [[0, 0], [0.1, 0]])]),
        clip("LockAllIdle", 1.0, [track("Gate", "localEulerAngles.z", [[0, 0], [0.1, -6], [0.2, 6], [0.3, -5], [0.4, 4], [0.5, 0]]),
                                  track("Gate", "localScale", [[0, 1], [0.5, 1], [0.7, 1.15], [1.0, 1.3]]),
                                  track("Gate", "alpha", [[0, 1], [0.6, 1], [1.0, 0]])])],
        "defaultState": "LockAllNormal"}})
    write("Animators/Map_Cloud.json", {"animator": {"clips": [
        clip("CloudNormal", 0.1, [track("", "anchoredPosition.y", [[0, 357], [0.1, 357]]),
                                  track("", "alpha", [[0, 1], [0.1, 1]])]),
        clip("CloudOut", 1.0, [track("", "anchoredPosition.y", [[0, 357], [1.0, 900]]),
                               track("", "alpha", [[0, 1], [1.0, 0]])])],
        "defaultState": "CloudNormal"}})
    pulse = [[0, 1], [0.15, 1.12], [0.35, 0.96], [0.5, 1]]
    write("Animators/Map_StartGamePanel.json", {"animator": {"clips": [
        clip("StartGamePanelNormal", 0.5, [track("UBtn_StartGame", "localScale", pulse)]),
        clip("StartGamePanelHard", 0.5, [track("UBtn_HardStartGame", "localScale", pulse)]),
        clip("StartGamePanelNormalToHard", 0.5, [
            track("UBtn_StartGame", "localScale", [[0, 1], [0.2, 0.6], [0.5, 1]]),
            track("UBtn_HardStartGame", "localScale", [[0, 0.6], [0.2, 0.6], [0.4, 1.12], [0.5, 1]])]),
        clip("StartGamePanelHardToNormal", 0.5, [
            track("UBtn_HardStartGame", "localScale", [[0, 1], [0.2, 0.6], [0.5, 1]]),
            track("UBtn_StartGame", "localScale", [[0, 0.6], [0.2, 0.6], [0.4, 1.12], [0.5, 1]])])],
        "defaultState": "StartGamePanelNormal"}})
    write("Animators/Map_ChestReady.json", {"animator": {"clips": [
        clip("Chest_Ready", 1.2, [track("", "localEulerAngles.z", [[0, 0], [0.1, -8], [0.2, 8], [0.3, -6], [0.4, 0], [1.2, 0]]),
                                  track("", "localScale", [[0, 1], [0.2, 1.1], [0.4, 1], [1.2, 1]])], loop=True)],
        "defaultState": "Chest_Ready"}})
    # The unlock's easing curves: the key's hops (quick up, soft landing), the scrolls (ease in and out) and the
    # key's sideways swing (late).
    write("Animators/MapLevel_KeyHop.json", {"curve": [[0, 0, 0, 2.4], [1, 1, 0, 0]]})
    write("Animators/MapLevel_Scroll.json", {"curve": [[0, 0, 0, 0], [0.5, 0.5, 1.6, 1.6], [1, 1, 0, 0]]})
    write("Animators/MapLevel_KeySwing.json", {"curve": [[0, 0, 0, 0], [1, 1, 2.2, 0]]})


if __name__ == "__main__":
    page()
    level_node()
    icons()
    animators()
