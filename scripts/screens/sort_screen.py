"""Writes Words Sort's screen: four trays of six word chips (the fourth in a container of its own, shown for
four-row boards) in a column that centres what is shown, the title block above them, the pause button and the
shared heads-up part (hearts, level label, celebration); and the chip with its home mark. Run by
scripts/make-sort-screen; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from minigame_screens import CHIP_FONT, inst, pause_button, screen_root  # noqa: E402
from reward_screens import INK, STRETCH, full, image, label, node, write  # noqa: E402

BOX = [1020, 250]
BOX_GAP = 50
# chip centres in a tray: three across, two down
SLOTS = [(x, y) for y in (56, -56) for x in (-330, 0, 330)]
TINTS = ["#D3ECFF", "#DDF5C8", "#FFE3C2", "#FFD9E8"]


def chip():
    c = "Item_SortGame_Text"
    hook = lambda m: [{"target": "", "component": c, "method": m}]  # noqa: E731
    write("Prefabs/Item_SortGame.json", {"root": node("Item_SortGame", [0, 0], [220, 90], [
        {"type": c, "fields": {"background": "Background", "text": "Text", "okIcon": "OkIcon"}}], [
        node("Plate", None, None, [image("MiniGame/chip_plate", sliced=True)], **STRETCH),
        node("Background", [0, 0], [220, 90], [image("MiniGame/chip", sliced=True, color="#F9B021")], active=False),
        node("Text", [0, 4], [180, 90], [
            {"type": "Text", "fields": {"text": "Word", "font": "Display", "fontSize": CHIP_FONT, "color": INK,
                                        "alignment": "MiddleCenter", "raycastTarget": True,
                                        "horizontalOverflow": "Overflow"}},
            {"type": "MiniGame_PointerHooks", "fields": {"m_OnPointerDown": hook("OnClick_PointerDown"),
                                                         "m_OnCancel": hook("OnClick_Cancel"),
                                                         "m_OnClick": hook("OnClick")}}]),
        node("OkIcon", [100, -33.3], [56, 56], [image("Sort/home_mark", preserveAspect=True)], active=False)])})


def tray(name, tint, size=None, **transform):
    return node(name, None, size, [image("Sort/row_box", sliced=True, color=tint)],
                [inst(f"Item_SortGame_Text{i + 1}", "Prefabs/Item_SortGame", list(p)) for i, p in enumerate(SLOTS)],
                **transform)


def sort_game():
    c = "SortGame"
    boxes = [tray(f"Box{r + 1}", TINTS[r], BOX) for r in range(3)]
    boxes.append(node("Box4Container", None, BOX, children=[tray("Box4", TINTS[3], **STRETCH)]))
    board = node("Board", [0, -40], [BOX[0], 4 * BOX[1] + 3 * BOX_GAP], [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": BOX_GAP, "childAlignment": "MiddleCenter",
                                                   "childForceExpandWidth": False, "childForceExpandHeight": False,
                                                   "childControlWidth": False, "childControlHeight": False}}], boxes)
    title = node("TitleBox", [0, 532], [820, 130], [image("Common/ribbon_purple", sliced=True)],
                 label("UTxMP_Title", "Sort the words", 60, [0, 14], [700, 96]))
    content = full("Content", children=[pause_button(c), title, board,
                                        inst("MiniGameTemplate", "Prefabs/MiniGameTemplate")])
    fields = {"sortAlgorithm": "", "miniGameTemplateScript": "Content/MiniGameTemplate",
              "titleBox": "Content/TitleBox",
              "boxs": [f"Content/Board/Box{r}" for r in (1, 2, 3)] + ["Content/Board/Box4Container/Box4"]}
    root = screen_root("Canvas_SortGame", c, fields, [content], background=True)
    root["root"]["components"].insert(2, {"type": "SortAlgorithm"})
    write("Canvas_UI/Canvas_SortGame.json", root)


if __name__ == "__main__":
    chip()
    sort_game()
