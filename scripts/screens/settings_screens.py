"""Writes the settings and save-progress pop-ups' templates. Run by scripts/make-settings-screens; the output
is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (INK, big_button, button, close_button, dim, image, label, node, panel,  # noqa: E402
                            popup_root, screen_ui, text, write)

FOLLOW_URL = "https://www.facebook.com/groups/qivwords"


def round_icon(c, name, pos, sprite, method, caption, parent="Panel", back=None):
    # back: a round button under a plain white symbol
    kids = [node("Symbol", [0, 6], [96, 96], [image(sprite, preserveAspect=True)])] if back else []
    kids.append(node("Caption", [0, -104], [220, 56], [text(caption, 34, INK, "Body")]))
    return node(name, pos, [140, 140], [image(back or sprite, ray=True, preserveAspect=True),
                                        button(c, method, f"{parent}/{name}")], kids)


def wide_icon_button(b, width, size=48):
    # a long caption beside the icon: the icon at the left end, the caption right of it
    for k in b["children"]:
        if k["name"] == "Icon":
            k["transform"]["anchoredPosition"] = [-width / 2 + 80, 8]
        elif k["name"].startswith("Label"):
            k["components"][0]["fields"]["fontSize"] = size
            k["transform"]["sizeDelta"] = [width - 180, 100]
            k["transform"]["anchoredPosition"][0] = 50
    return b


def setting():
    c = "PopUI_Setting"
    kids = [
        round_icon(c, "UBtn_Music", [-250, 330], "Pause/icon_music_on", "OnClick_Music", "Music"),
        round_icon(c, "UBtn_Sound", [0, 330], "Pause/icon_sound_on", "OnClick_Sound", "Sound"),
        round_icon(c, "UBtn_Vibration", [250, 330], "Pause/icon_vibration_on", "OnClick_Vibration", "Vibration"),
        round_icon(c, "UBtn_PrivacyPolicy", [-250, 70], "Setting/icon_privacy", "OnClick_PrivacyPolicy", "Privacy"),
        round_icon(c, "UBtn_ContactUs", [0, 70], "Pause/icon_mail", "OnClick_ContactUs", "Contact"),
        round_icon(c, "UBtn_RateUs", [250, 70], "Setting/icon_rate", "OnClick_RateUs", "Rate Us"),
        round_icon(c, "UBtn_Share", [-125, -170], "Complete/icon_share", "OnClick_Share", "Share",
                   back="Common/btn_round_blue"),
        round_icon(c, "UBtn_FollowUs", [125, -170], "Pause/icon_follow", "OnClick_FollowUs", "Follow"),
        big_button("UBtn_RestorePurchase", "Panel", [0, -390], "blue", "Restore Purchase", c, "OnClick_RestorePurchase",
                   size=(600, 140)),
        node("UGObj_SaveProgress", [0, -560], [600, 140], children=[wide_icon_button(
            big_button("UBtn_SaveProgress", "Panel/UGObj_SaveProgress", [0, 0], "orange", "Save Progress", c,
                       "OnClick_SaveProgress", size=(600, 140), icon="Main/icon_cloud"), 600)]),
        close_button("Panel", [410, 620], c, "OnClick_CloseUI")]
    # the restore label is long: a smaller caption
    for k in kids:
        if k["name"] == "UBtn_RestorePurchase":
            for lab in k["children"]:
                lab["components"][0]["fields"]["fontSize"] = 48
    fields = {
        "m_UGObj_SaveProgress": "Panel/UGObj_SaveProgress",
        "m_UImg_MusicIcon": "Panel/UBtn_Music", "m_UImg_SoundIcon": "Panel/UBtn_Sound",
        "m_UImg_VibrationIcon": "Panel/UBtn_Vibration",
        "m_Array_MusicSpriteIcon": ["Pause/icon_music_off", "Pause/icon_music_on"],
        "m_Array_SoundSpriteIcon": ["Pause/icon_sound_off", "Pause/icon_sound_on"],
        "m_Array_VibrationSpriteIcon": ["Pause/icon_vibration_off", "Pause/icon_vibration_on"],
        "m_Str_FollowUrl": FOLLOW_URL,
    }
    write("Canvas_UI/Canvas_Setting.json", popup_root("Canvas_Setting", c, fields, [
        dim(), panel([880, 1400], "Settings", ribbon="blue", children=kids, pos=(0, -20))],
        ui=screen_ui(c, out_hook=False)))


def save_progress():
    c = "PopUI_SaveProgress"
    kids = [node("Glow", [0, 170], [420, 420], [image("Effects/glow_soft", color="#BFE6FFC0")]),
            node("Girl", [0, 170], [260, 260], [image("Common/narrator", preserveAspect=True)]),
            node("Des", [0, -60], [740, 150], [text("Sign in to keep your progress safe in the cloud and play on "
                                                    "any device.", 38, INK, "Body")]),
            wide_icon_button(big_button("UBtn_SignIn", "Panel", [0, -250], "blue", "Sign in with Apple", c,
                                        "OnClick_SignInWithApple", size=(620, 150), icon="Main/icon_cloud"), 620, 44),
            close_button("Panel", [410, 400], c, "OnClick_CloseUI")]
    write("Canvas_UI/Canvas_SaveProgress.json", popup_root(
        "Canvas_SaveProgress", c, {"m_Sprite_GirlIcon": "Common/narrator"},
        [dim(), panel([880, 940], "Save Progress", ribbon="green", children=kids)], ui=screen_ui(c, ready=False,
                                                                                                  out_hook=False)))


if __name__ == "__main__":
    setting()
    save_progress()
