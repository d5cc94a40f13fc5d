"""Writes the offer pop-ups' templates: the starter and valentine bundle offers, the remove-ads offer, the
coin-reserve pop-up and its map button, the offer buttons' count-down, the holiday screen and its icon.
Run by scripts/make-offer-screens; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (INK, big_button, button, clip, close_button, dim, image, label, node,  # noqa: E402
                            panel, popup_root, screen_ui, text, track, write)


def timer_box(name, pos, width, label_name, value, size=46):
    # the count-down capsule; its label's parent is the box the screens hide
    return node(name, pos, [width, 80], [image("Reward/time_pill", sliced=True)], [
        node("Clock", [-width / 2 + 46, 0], [56, 56], [image("Common/star", preserveAspect=True)]),
        node(label_name, [24, 2], [width - 100, 70], [text(value, size, "#FFE27A")])])


def goods_row(y, coin_path, hint_path, lucky_path):
    # coins, hints and lucky cards of a bundle on a cream strip
    def cell(name, x, icon, label_name, value):
        return node(name, [x, 0], [230, 170], children=[
            node("Icon", [0, 24], [110, 110], [image(icon, preserveAspect=True)]),
            node(label_name, [0, -58], [220, 64], [text(value, 52, INK)])])
    return node("Goods", [0, y], [760, 200], [image("Common/panel_inner", sliced=True)], [
        cell("Gem", -250, "ResIcon/coin_L", coin_path, "500"),
        cell("Hint", 0, "ResIcon/btn_Hints_Chest", hint_path, "+5"),
        cell("Lucky", 250, "ResIcon/Lucky Letter", lucky_path, "+3")])


def buy_button(parent, component, price_name, pos, size=(460, 170)):
    return node("UBtn_Buy", pos, list(size), [image("Common/btn_green", sliced=True, ray=True),
                                             button(component, "OnClick_Buy", f"{parent}/UBtn_Buy")],
                label(price_name, "$0.99", 64, [0, 10], [size[0] - 40, 100]))


# ---- the bundle offers -----------------------------------------------------------------------------------------

def sale_popup(screen, title, ribbon, art, decoration, title_size=70):
    c = "PopUI_Sale"
    kids = [node("Glow", [0, 250], [520, 520], [image("Effects/glow_soft", color="#FFE9A0C0")]),
            node("Art", [0, 250], [440, 360], [image(art, preserveAspect=True)])]
    kids += decoration
    kids += [goods_row(-20, "UTxMP_GemCount", "UTxMP_HintCount", "UTxMP_LuckyCount"),
             timer_box("TimeBox", [0, -190], 360, "UTxMP_Time", "2 Day"),
             buy_button("Panel", c, "UTxMP_Price", [0, -360]),
             close_button("Panel", [420, 480], c, "OnClick_Close")]
    fields = {"priceTx": "Panel/UBtn_Buy/UTxMP_Price", "gemTx": "Panel/Goods/Gem/UTxMP_GemCount",
              "hintCountTx": "Panel/Goods/Hint/UTxMP_HintCount", "luckyLetterCountTx": "Panel/Goods/Lucky/UTxMP_LuckyCount",
              "timeTx": "Panel/TimeBox/UTxMP_Time"}
    write(f"Canvas_UI/Canvas_{screen}.json", popup_root(f"Canvas_{screen}", c, fields,
                                                       [dim(), panel([900, 1100], title, ribbon=ribbon, children=kids, title_size=title_size)]))


def remove_ads_popup():
    c = "PopUI_RemoveAds"
    kids = [node("Glow", [0, 150], [440, 440], [image("Effects/glow_soft", color="#BFE6FFC0")]),
            node("Icon", [0, 150], [260, 260], [image("Shop/icon_noads", preserveAspect=True)]),
            node("Des", [0, -60], [740, 140], [text("No more banner and pop-up ads, for good.", 40, INK, "Body")]),
            buy_button("Panel", c, "UTxMP_Price", [0, -250]),
            close_button("Panel", [410, 380], c, "OnClick_Close")]
    write("Canvas_UI/Canvas_RemoveAds.json", popup_root("Canvas_RemoveAds", c, {"priceTx": "Panel/UBtn_Buy/UTxMP_Price"},
                                                        [dim(), panel([880, 900], "No More Ads", ribbon="blue",
                                                                      children=kids)], ui=screen_ui(c, out_hook=False)))


# ---- the coin reserve --------------------------------------------------------------------------------------------

BAR_Y = -80


def coins_reserve_popup():
    c = "PopUI_CoinsReserve"
    bar = node("Bar", [0, BAR_Y], [492, 48], [image("Common/progress_bg", sliced=True)], [
        node("UImg_Progress", [0, 0], [480, 36], [image("Common/progress_fill", type="Filled", fillMethod="Horizontal",
                                                        fillOrigin=0, fillAmount=0.5)]),
        node("UImg_Arrow", [0, 22.5 + 30], [48, 44], [image("Offer/arrow", preserveAspect=True)])])
    # the minimum's tag hangs under the bar: its container puts y = -175 just below it
    marks = node("Marks", [0, BAR_Y + 130], [492, 10], children=[
        node("UImg_MinCoin", [0, -175], [130, 64], [image("Offer/min_marker", sliced=True)], [
            node("UTxMP_Min", [0, 2], [120, 56], [text("600", 36, "#FFFFFF")])])])
    counts = [node("UTxMP_Zero", [-246, BAR_Y - 60], [120, 50], [text("0", 36, INK)]),
              node("UTxMP_Max", [246, BAR_Y - 60], [160, 50], [text("2000", 36, INK)])]
    buy = node("UBtn_Buy", [0, -370], [460, 170], [image(None, ray=True, color="#FFFFFF00"),
                                                    button(c, "OnClick_Buy", "Panel/UBtn_Buy")], [
        node("UImg_Buy", [0, 0], [460, 170], [image("Common/btn_green", sliced=True)],
             label("UTxMP_Price", "$1.99", 64, [0, 10], [420, 100]))])
    kids = [node("Glow", [0, 250], [440, 440], [image("Effects/glow_soft", color="#FFD6E6C0")]),
            node("Jar", [0, 250], [240, 260], [image("Offer/reserve_jar", preserveAspect=True)]),
            node("Count", [0, 70], [400, 90], children=[
                node("Coin", [-110, 0], [80, 80], [image("ResIcon/coin_L", preserveAspect=True)]),
                node("UTxMP_CurCoin", [40, 2], [220, 90], [text("0", 72, INK)])]),
            bar, marks] + counts + [
            node("DesBack", [0, -250], [780, 84], [image("Common/panel_dark", sliced=True)], [
                node("UTxMP_Des", [0, 0], [760, 80], [text("Collect coins to the contents", 36, "#FFFFFF", "Body")])]),
            buy, close_button("Panel", [420, 430], c, "OnClick_CloseUI")]
    fields = {"curCoinCount": "Panel/Count/UTxMP_CurCoin", "progress": "Panel/Bar/UImg_Progress",
              "minCoinRTrans": "Panel/Marks/UImg_MinCoin", "jiantouRTrans": "Panel/Bar/UImg_Arrow",
              "buyButtonImg": "Panel/UBtn_Buy/UImg_Buy", "priceTxMP": "Panel/UBtn_Buy/UImg_Buy/UTxMP_Price",
              "desTxMP": "Panel/DesBack/UTxMP_Des", "grayMaterial": "Shader/Materials/Gray",
              "progressCounts": ["Panel/UTxMP_Zero", "Panel/Marks/UImg_MinCoin/UTxMP_Min", "Panel/UTxMP_Max"]}
    write("Canvas_UI/Canvas_CoinsReserve.json", popup_root("Canvas_CoinsReserve", c, fields,
                                                           [dim(), panel([900, 1000], "Coin Reserve", ribbon="purple",
                                                                         children=kids)]))
    # the map page's button; the count's holder pulses while the reserve is full
    write("Animators/UBtn_CoinsReserve_Full.json", {"animator": {"clips": [
        clip("Full", 1.0, [track("", "localScale", [[0, 1], [0.5, 1.12], [1, 1]])], loop=True)],
        "defaultState": "Full"}})
    root = node("UBtn_CoinsReserve", [0, 0], [150, 150], [
        image("Common/btn_round_purple", ray=True),
        {"type": "UBtn_CoinsReserve", "fields": {"smallCoinIcon": "Count/Coin", "coinCountTxMP": "Count/UTxMP_Count",
                                                 "myAnimator": "Count"}},
        button("UBtn_CoinsReserve", "OnClick_OpenCoinsReserve", "")], [
        node("Jar", [0, 8], [104, 112], [image("Offer/reserve_jar", preserveAspect=True)]),
        node("Count", [0, -70], [170, 50], [image("Reward/time_pill", sliced=True),
                                            {"type": "Animator", "enabled": False,
                                             "fields": {"controller": "Animators/UBtn_CoinsReserve_Full"}}], [
            node("Coin", [-56, 0], [38, 38], [image("ResIcon/coin_L", preserveAspect=True)]),
            node("UTxMP_Count", [14, 1], [120, 44], [text("0", 30, "#FFE27A")])])])
    write("Prefabs/UBtn_CoinsReserve.json", {"root": root})


# ---- the offer buttons' count-down ------------------------------------------------------------------------------

def sale_button():
    # an offer button of the map page: a gift, the offer's name or its time left under it
    root = node("Item_SaleButton", [0, 0], [150, 150], [
        image("Common/btn_round_orange", ray=True),
        {"type": "Item_SaleButton", "fields": {"m_UTxMP_Time": "Time/UTxMP_Time", "m_UGObj_Name": "Name"}}], [
        node("Icon", [0, 6], [110, 110], [image("Common/gift", preserveAspect=True)]),
        node("Name", [0, -70], [170, 50], [image("Reward/time_pill", sliced=True)], [
            node("Label", [0, 1], [160, 44], [text("Offer", 30, "#FFFFFF")])]),
        node("Time", [0, -70], [170, 50], [image("Reward/time_pill", sliced=True)], [
            node("UTxMP_Time", [0, 1], [160, 44], [text("2 Day", 30, "#FFE27A")])], active=False)])
    write("Prefabs/Item_SaleButton.json", {"root": root})


# ---- the holiday sale -------------------------------------------------------------------------------------------

def christmas():
    c = "UI_Christmas"
    flakes = [node(f"Snow{i}", [x, y], [s, s], [image("Offer/snowflake", color="#7FD3FFC0")])
              for i, (x, y, s) in enumerate([(-340, 420, 60), (330, 360, 46), (-300, 120, 40), (350, 80, 54)])]
    kids = flakes + [
        node("Glow", [0, 240], [560, 560], [image("Effects/glow_soft", color="#FFF3C0C0")]),
        node("Figure", [0, 240], [420, 380], [image("Offer/holiday_bundle", preserveAspect=True),
                                              {"type": "SkeletonAnimation", "fields": {"data": "Skeletons/Christmas_Bundle",
                                                                                       "startingAnimation": ""}}]),
        goods_row(-40, "UTxMP_GemCount", "UTxMP_HintCount", "UTxMP_LuckyCount"),
        timer_box("TimeBox", [0, -200], 380, "UTxMP_Time", "05:29:45"),
        buy_button("Panel", c, "UTxMP_Price", [0, -370]),
        close_button("Panel", [420, 480], c, "OnClick_Close")]
    data = popup_root("Canvas_Christmas", c, {"m_UTxMP_Time": "Panel/TimeBox/UTxMP_Time", "m_USkeGra": "Panel/Figure"},
                      [dim(), panel([900, 1100], "Holiday Sale", ribbon="red", children=kids)],
                      ui={"type": "Qiv_Component_UI", "fields": {
                          "m_Animator_UI": "", "m_Str_InUIAnimationName": "Popup_In", "m_Str_OutUiAnimationName": "Popup_Out",
                          "m_ClickedEvent_ReadyInUI": [{"target": "", "component": c, "method": "ReadyInUI", "mode": "dynamic"}],
                          "m_ClickedEvent_SuccessOutUI": [{"target": "", "component": c, "method": "SuccessOut"}]}})
    # the bundle's fixed goods and price
    goods = data["root"]["children"][1]["children"]
    for n in goods:
        if n["name"] == "Goods":
            for cell, value in zip(n["children"], ["300", "x8", "x4"]):
                cell["children"][1]["components"][0]["fields"]["text"] = value
        if n["name"] == "UBtn_Buy":
            for lab in n["children"]:
                lab["components"][0]["fields"]["text"] = "$2.99"
    write("Canvas_UI/Canvas_Christmas.json", data)
    write("Skeletons/Christmas_Bundle.json", {"skeleton": [{"name": "animation", "duration": 1.2},
                                                           {"name": "Idle", "duration": 2.0}]})
    icon = node("UBtn_ChristmasIcon", [0, 0], [150, 150], [
        image("Offer/icon_holiday", ray=True),
        {"type": "UBtn_ChristmasIcon", "fields": {"m_UGObj_Sale": "Sale", "m_UGObj_TimeBox": "TimeBox",
                                                  "m_UTxMP_Time": "TimeBox/UTxMP_Time"}},
        button("UBtn_ChristmasIcon", "OnClick_OpenSale", "")], [
        node("Sale", [0, -62], [120, 56], [image("Offer/sale_badge", preserveAspect=True)]),
        node("TimeBox", [0, -70], [190, 50], [image("Reward/time_pill", sliced=True)], [
            node("UTxMP_Time", [0, 1], [180, 44], [text("05:29:45", 30, "#FFE27A")])], active=False)])
    write("Prefabs/UBtn_ChristmasIcon.json", {"root": icon})


if __name__ == "__main__":
    sale_popup("StarterBundle", "Starter Bundle", "red", "Shop/bundle_icon_1", [])
    sale_popup("Valentine", "Valentine Bundle", "purple", "Shop/bundle_icon_2",
               [node(f"Heart{i}", [x, y], [s, s], [image("Offer/heart", preserveAspect=True)])
                for i, (x, y, s) in enumerate([(-300, 380, 90), (300, 330, 70), (-250, 170, 56), (290, 150, 80)])],
               title_size=62)
    remove_ads_popup()
    coins_reserve_popup()
    sale_button()
    christmas()
