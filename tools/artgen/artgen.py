#!/usr/bin/env python3
"""Writes the game's SVG art sources into assets/art/<Atlas>/<sprite>.svg.

    python3 tools/artgen/artgen.py [ART_DIR [DOC_FILE]]    (defaults: assets/art, docs/art.md)

Deterministic: the same script gives the same bytes, so the committed SVGs are its output and
the build needs only rsvg-convert. It also writes docs/art.md, the list of atlases and sprites
the scene builders use, which the art tests check against the built atlases. Each atlas folder it owns is rewritten whole (stale sprites
are removed); other folders under assets/art are left alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import docs  # noqa: E402
import icecream  # noqa: E402
import screens  # noqa: E402
import world  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.join(here, "..", "..")
    out_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "assets", "art")
    doc_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(repo, "docs", "art.md")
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
    os.makedirs(os.path.dirname(os.path.abspath(doc_path)), exist_ok=True)
    with open(doc_path, "w", encoding="utf-8", newline="\n") as fp:
        fp.write(docs.render(atlases))


if __name__ == "__main__":
    main()
