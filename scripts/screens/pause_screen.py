"""Writes the pause pop-up's template: resume, retry and quit, the three switches, contact and follow.
Run by scripts/make-pause-screen; the output is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (INK, big_button, button, close_button, dim, image, node, panel, popup_root, screen_ui,  # noqa: E402
                            text, write)

C = "PopUI_Pause"


def round_icon(name, pos, sprite, method, caption):
    return node(name, pos, [150, 150], [image(sprite, ray=True, preserveAspect=True),
                                        button(C, method, f"Panel/{name}")], [
        node("Caption", [0, -112], [220, 60], [text(caption, 38, INK, "Body")])])


def pause():
    switches = [
        round_icon("UBtn_Music", [-250, 300], "Pause/icon_music_on", "OnClick_Music", "Music"),
        round_icon("UBtn_Sound", [0, 300], "Pause/icon_sound_on", "OnClick_Sound", "Sound"),
        round_icon("UBtn_Vibration", [250, 300], "Pause/icon_vibration_on", "OnClick_Vibration", "Vibration"),
    ]
    links = [
        round_icon("UBtn_ContactUs", [-130, -370], "Pause/icon_mail", "OnClick_ContactUs", "Contact"),
        round_icon("UBtn_FollowUs", [130, -370], "Pause/icon_follow", "OnClick_FollowUs", "Follow"),
    ]
    kids = [*switches,
            big_button("UBtn_Resume", "Panel", [0, 40], "green", "Resume", C, "OnClick_CloseUI", size=(520, 150)),
            big_button("UBtn_Retry", "Panel", [-135, -140], "blue", "Retry", C, "OnClick_Retry", size=(250, 140)),
            big_button("UBtn_Quit", "Panel", [135, -140], "orange", "Quit", C, "OnClick_Quit", size=(250, 140)),
            *links, close_button("Panel", [410, 500], C, "OnClick_CloseUI")]
    fields = {
        "m_UImg_MusicIcon": "Panel/UBtn_Music", "m_UImg_SoundIcon": "Panel/UBtn_Sound",
        "m_UImg_VibrationIcon": "Panel/UBtn_Vibration",
        "m_Array_MusicSpriteIcon": ["Pause/icon_music_off", "Pause/icon_music_on"],
        "m_Array_SoundSpriteIcon": ["Pause/icon_sound_off", "Pause/icon_sound_on"],
        "m_Array_VibrationSpriteIcon": ["Pause/icon_vibration_off", "Pause/icon_vibration_on"],
    }
    write("Canvas_UI/Canvas_Pause.json", popup_root("Canvas_Pause", C, fields, [
        dim(), panel([880, 1180], "Paused", children=kids)], ui=screen_ui(C, out_hook=False)))


if __name__ == "__main__":
    pause()
