#!/usr/bin/env python3
"""Writes the game's SVG art sources into assets/art/<Atlas>/<sprite>.svg.

    python3 tools/artgen/artgen.py [assets/art]

Deterministic: the same script gives the same bytes, so the committed SVGs are its output and
the build needs only rsvg-convert. Each atlas folder it owns is rewritten whole (stale sprites
are removed); other folders under assets/art are left alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icecream  # noqa: E402
import screens  # noqa: E402
import world  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "art")
    atlases = {}
    for module in (world, icecream, screens):
        for name, sprites in module.build().items():
            assert name not in atlases, name
            atlases[name] = sprites
    for name, sprites in atlases.items():
        folder = os.path.join(out_root, name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".svg") and old[:-4] not in sprites:
                os.remove(os.path.join(folder, old))
        for sprite, svg in sprites.items():
            with open(os.path.join(folder, sprite + ".svg"), "w", encoding="ascii", newline="\n") as fp:
                fp.write(svg.text())
        print(f"{name}: {len(sprites)} sprites")


if __name__ == "__main__":
    main()
