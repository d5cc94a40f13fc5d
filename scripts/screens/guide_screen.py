"""Writes the tutorial's guide screen: the dark background that lifted parts of the level screen sit in, the
narrator panel with its typed line, the tap-anywhere area, the pointing arrow over a lifted card, the tapping
and dragging hands, the highlight ring and the target-words tip with its countdown button; with their
animators and hand figures. Run by scripts/make-guide-screen; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (INK, STRETCH, button, clip, full, image, label, node, panel, text, track,  # noqa: E402
                            write)

C = "Component_Game_Guide"
DIM = "#141B3A"

# Where the narrator panel stands in each in-state: clear of what the step lifts.
PANEL_Y = {"HowtoplayIn1": 560, "HowtoplayIn2": -560, "HowtoplayIn3": 560, "HowtoplayInSecond": -600}


def panel_in(name, y):
    return clip(name, 0.5, [
        track("Bg_Background/Dim", "active", [[0, 1]]),
        track("Bg_Background/Dim", "alpha", [[0, 0], [0.25, 1]]),
        track("Panel", "active", [[0, 1]]),
        track("Panel", "anchoredPosition.y", [[0, y - 140], [0.3, y + 12], [0.45, y]]),
        track("Panel", "alpha", [[0, 0], [0.2, 1]]),
        track("Panel/Owl", "localScale", [[0, 0.6], [0.3, 1.08], [0.45, 1]]),
    ], events=[{"time": 0.5, "function": "UpdatePlayGameStateUI"}])


def animators():
    clips = [panel_in(n, y) for n, y in PANEL_Y.items()]
    clips.append(clip("HowtoplayOut", 0.5, [
        track("Panel", "alpha", [[0, 1], [0.3, 0]]),
        track("Panel", "active", [[0, 1], [0.45, 0]]),
        track("Bg_Background/Dim", "alpha", [[0, 1], [0.4, 0]]),
        track("Bg_Background/Dim", "active", [[0, 1], [0.45, 0]]),
    ]))
    clips.append(clip("Guide_Idle", 0.1, [track("Panel", "active", [[0, 0]])]))
    write("Animators/GameGuide.json", {"animator": {"clips": clips, "defaultState": "Guide_Idle"}})
    write("Animators/Guide_Circle.json", {"animator": {"clips": [clip("Circle_Click", 0.9, [
        track("", "localScale", [[0, 0.5], [0.6, 1.35], [0.9, 1.35]]),
        track("", "alpha", [[0, 0.9], [0.6, 0], [0.9, 0]])], loop=True)], "defaultState": "Circle_Click"}})
    write("Animators/Guide_Ring.json", {"animator": {"clips": [clip("Game_Word_Quan_An", 1.2, [
        track("", "localScale", [[0, 0.9], [0.6, 1.04], [1.2, 0.9]]),
        track("", "alpha", [[0, 0.55], [0.6, 1], [1.2, 0.55]])], loop=True)], "defaultState": "Game_Word_Quan_An"}})
    write("Animators/Guide_Hand.json", {"animator": {"clips": [clip("Guide_HandTap", 0.9, [
        track("Img", "localPosition.y", [[0, -96], [0.3, -70], [0.45, -70], [0.9, -96]]),
        track("Img", "localScale", [[0, 1], [0.3, 0.92], [0.45, 0.92], [0.9, 1]])], loop=True)],
        "defaultState": "Guide_HandTap"}})
    write("Animators/Guide_MoveHand.json", {"animator": {"clips": [clip("Hand_Drag", 1.8, [
        track("Img", "localPosition.x", [[0, -50], [0.3, -50], [1.3, -110], [1.8, -110]]),
        track("Img", "localPosition.y", [[0, 110], [0.3, 110], [1.3, 720], [1.8, 720]]),
        track("Img", "alpha", [[0, 0], [0.15, 1], [1.3, 1], [1.7, 0], [1.8, 0]]),
        track("Img", "localScale", [[0, 1], [0.3, 0.9], [1.3, 0.9], [1.8, 1]])], loop=True)],
        "defaultState": "Hand_Drag"}})
    write("Animators/Guide_Next.json", {"animator": {"clips": [clip("Next_Bob", 0.8, [
        track("", "localPosition.x", [[0, 0], [0.4, 14], [0.8, 0]])], loop=True)], "defaultState": "Next_Bob"}})
    write("Animators/Guide_Arrow.json", {"animator": {"clips": [clip("Arrow_Bob", 0.8, [
        track("", "localPosition.y", [[0, 0], [0.4, 26], [0.8, 0]])], loop=True)], "defaultState": "Arrow_Bob"}})
    write("Animators/Guide_Tip.json", {"animator": {"clips": [
        clip("Fade_In", 0.35, [track("", "alpha", [[0, 0], [0.2, 1]]),
                               track("Panel", "localScale", [[0, 0.7], [0.25, 1.05], [0.35, 1]])]),
        clip("Fade_Out", 0.3, [track("", "alpha", [[0, 1], [0.3, 0]]),
                               track("Panel", "localScale", [[0, 1], [0.3, 0.85]])])]}})
    write("Skeletons/Guide_Hand.json", {"skeleton": [{"name": "ClickIdle", "duration": 0.9},
                                                     {"name": "ClickHold", "duration": 1.8}]})


def animator(controller, enabled=True):
    # this screen's form: "enabled" always written, before the fields
    return {"type": "Animator", "enabled": enabled, "fields": {"controller": controller}}


def figure(data):
    return {"type": "SkeletonAnimation", "fields": {"data": data, "startingAnimation": ""}}


def narrator_panel():
    # the owl peeks over the top left corner of a bubble as wide as the screen
    return node("Panel", [0, 560], [1040, 420], [{"type": "CanvasGroup"}], [
        node("Bubble", [0, -40], [1010, 330], [image("Common/panel", sliced=True)], [
            node("Des", [20, 4], [930, 270], [text("", 36, INK, "Body", "MiddleLeft", lineSpacing=1.1)]),
            node("Next", [452, -138], [64, 52], [image("Game/step_arrow", preserveAspect=True),
                                                 animator("Animators/Guide_Next")]),
        ]),
        node("Owl", [-400, 170], [150, 170], [image("Common/narrator", preserveAspect=True)]),
    ], active=False)


def target_tip():
    words = node("Words", [0, 90], [700, 150], children=[
        node("Fat", [-200, 0], [230, 120], [image("Common/btn_purple", sliced=True)],
             label("Label", "FAT", 60, [0, 6], [200, 100])),
        node("Arrow", [0, 0], [90, 70], [image("Game/step_arrow", preserveAspect=True)]),
        node("Thin", [210, 0], [250, 120], [image("Common/btn_green", sliced=True)],
             label("Label", "THIN", 60, [0, 6], [220, 100])),
    ])
    got_it = node("UBtn_GotIt", [0, -250], [440, 150], [
        image(None, ray=True, color="#FFFFFF00"),
        {"type": "Qiv_Button", "fields": {
            "m_Str_AudioName": "Btn", "m_Array_Background": ["TipTargetWords/Panel/UBtn_GotIt/Face"],
            "m_ClickedEvent_OnClick": [{"target": "TipTargetWords", "component": "Guide_TargetWords",
                                        "method": "OnClick_GotIt"}]}}], [
        node("Face", [0, 0], [440, 150], [image("Common/btn_green", sliced=True)], [
            node("Label", [0, 8], [400, 110], [text("Got it", 56, "#FFFFFF")])]),
    ])
    body = node("Body", [0, -70], [720, 160], [text(
        "Cards change the typed word. Letters of the new word that the puzzle needs are collected.", 38, INK,
        "Body", lineSpacing=1.1)])
    return full("TipTargetWords", [
        {"type": "CanvasGroup"}, animator("Animators/Guide_Tip"),
        {"type": "Guide_TargetWords", "fields": {
            "countDownTx": "TipTargetWords/Panel/UBtn_GotIt/Face/Label",
            "btnBackground": "TipTargetWords/Panel/UBtn_GotIt/Face",
            "grayMaterial": "Shader/Materials/Gray"}}],
        [panel([860, 760], "Target words", ribbon="blue", children=[words, body, got_it], pos=(0, -260))],
        active=False)


def guide():
    hand = node("GuidHand", [0, 0], [160, 200], children=[
        node("Circle", [0, 0], [160, 160], [image("Game/tap_circle", preserveAspect=True),
                                            animator("Animators/Guide_Circle")]),
        node("Hand", [0, 0], [160, 200], [image(None, ray=True, color="#FFFFFF00"), figure("Skeletons/Guide_Hand"),
                                          button(C, "OnClick_Hand", "GuidHand/Hand", audio=""),
                                          animator("Animators/Guide_Hand")], [
            node("Img", [4, -96], [160, 200], [image("Common/guide_hand", preserveAspect=True)])]),
    ], active=False)
    move_hand = node("MoveHand", [0, 0], [160, 200], [figure("Skeletons/Guide_Hand"),
                                                       animator("Animators/Guide_MoveHand")], [
        node("Img", [-50, 110], [160, 200], [image("Common/guide_hand", preserveAspect=True)])], active=False)
    arrow = node("ArrowHolder", [0, 0], [10, 10], children=[
        node("UBtn_Prop", [0, 0], [240, 300], [image(None, ray=True, color="#FFFFFF00"),
                                               button(C, "OnClick_Prop", "ArrowHolder/UBtn_Prop", audio="")]),
        node("UImg_Jiantou", [0, 0], [120, 150], [image("Game/hint_arrow", preserveAspect=True),
                                                 animator("Animators/Guide_Arrow")]),
    ], active=False)
    kids = [
        full("Bg_Background", children=[full("Dim", [image(None, ray=True, color=DIM + "C8"), {"type": "CanvasGroup"}],
                                               active=False)]),
        full("MaskTouchLayer", [image(None, color=DIM + "70")], active=False),
        full("Bg_Mask", [image(None, ray=True, color=DIM + "00")], active=False),
        full("UImg_Ok", [image(None, ray=True, color="#FFFFFF00"), button(C, "OnClick_Ok", "UImg_Ok", audio="")]),
        narrator_panel(),
        node("Quan", [0, 0], [1060, 300], [image("Common/guide_ring"), animator("Animators/Guide_Ring")],
             active=False),
        full("Navigation"),
        arrow, move_hand, hand, target_tip(),
    ]
    fields = {
        "m_Animator_My": "", "m_UTrans_Bg": "Bg_Background", "m_UTrans_MaskBg": "MaskTouchLayer",
        "m_UTxMP_Des": "Panel/Bubble/Des", "m_URTrans_Jiantou": "ArrowHolder/UImg_Jiantou", "m_UImg_Ok": "UImg_Ok",
        "m_UImg_Next": "Panel/Bubble/Next", "m_tipTargetWords": "TipTargetWords", "m_UGObj_GuidHand": "GuidHand",
        "m_USkeGra_Hand": "GuidHand/Hand", "m_Animator_Circle": "GuidHand/Circle", "m_USkeGra_MoveHand": "MoveHand",
        "m_Animator_Quan": "Quan", "navigationRTrans": "Navigation", "isABTest": False,
    }
    ui = {"type": "Qiv_Component_UI", "fields": {
        "m_Animator_UI": "", "m_Str_InUIAnimationName": "", "m_Str_OutUiAnimationName": "",
        "m_ClickedEvent_ReadyInUI": [{"target": "", "component": "HelpUI_GameGuide", "method": "ReadyInUI",
                                      "mode": "dynamic"}],
        "m_ClickedEvent_SuccessInUI": [{"target": "", "component": "HelpUI_GameGuide", "method": "SuccessInUI"}]}}
    write("Canvas_UI/Canvas_GameGuide.json", {"root": {
        "name": "Canvas_GameGuide", "active": False, "transform": dict(STRETCH),
        "components": [{"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
                       animator("Animators/GameGuide"), {"type": C, "fields": fields},
                       {"type": "HelpUI_GameGuide", "fields": {"m_Script_Guide": ""}}, ui],
        "children": kids}})


if __name__ == "__main__":
    animators()
    guide()
