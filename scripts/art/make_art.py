"""Writes every generated picture family into the asset root given on the command line."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import editor  # noqa: E402
import events  # noqa: E402
import cards  # noqa: E402
import complete  # noqa: E402
import game_screen  # noqa: E402
import game_widgets  # noqa: E402
import hints  # noqa: E402
import icons  # noqa: E402
import letters  # noqa: E402
import map as map_art  # noqa: E402
import lucky  # noqa: E402
import menus  # noqa: E402
import minigames  # noqa: E402
import offers  # noqa: E402
import pause  # noqa: E402
import props  # noqa: E402
import rewards  # noqa: E402
import settings  # noqa: E402
import shop  # noqa: E402
import sort  # noqa: E402
import ui  # noqa: E402
import wordsearch  # noqa: E402
from kit import Glyphs  # noqa: E402


def main():
    root = os.path.abspath(sys.argv[1])
    glyphs = Glyphs()
    names = []
    names += backgrounds.build(root, glyphs)
    names += ui.build(root, glyphs)
    names += letters.build(root, glyphs)
    names += icons.build(root, glyphs)
    names += props.build(root, glyphs)
    names += game_widgets.build(root, glyphs)
    names += game_screen.build(root, glyphs)
    names += menus.build(root, glyphs)
    names += editor.build(root, glyphs)
    names += rewards.build(root, glyphs)
    names += shop.build(root, glyphs)
    names += cards.build(root, glyphs)
    names += complete.build(root, glyphs)
    names += pause.build(root, glyphs)
    names += map_art.build(root, glyphs)
    names += minigames.build(root, glyphs)
    names += wordsearch.build(root, glyphs)
    names += lucky.build(root, glyphs)
    names += events.build(root, glyphs)
    names += offers.build(root, glyphs)
    names += settings.build(root, glyphs)
    names += hints.build(root, glyphs)
    names += sort.build(root, glyphs)
    print(f"make-art: {len(names)} pictures under {root}")


if __name__ == "__main__":
    main()
