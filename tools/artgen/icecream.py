"""The ice-cream pictures: ten kinds, each drawn from flavours and a topping.

The level-up row takes every kind twice with different flavours; the rewarded row takes every
kind once in a deluxe form (gold burst behind, rainbow or gold accents), so the two rows never
share a picture. All pictures are 200 x 200 px (one world unit at 200 px per unit).
"""

import math
import random

from style import (CHOCO, CREAM, GOLD, INK, LIME, MINT, ORANGE, PINK, PURPLE, RED, SKY, WAFFLE,
                   WHITE, WORLD_INK, YELLOW, Svg, body, circle, dark, ellipse, f, flat, gloss, light,
                   outlined, path, poly, rrect, rounded_star_path, shadow)

INKW = WORLD_INK

FLAVOURS = {
    "strawberry": PINK,
    "mint": "#7fe6c8",
    "vanilla": "#fff0c4",
    "chocolate": "#9a6244",
    "lemon": "#ffe25e",
    "blueberry": "#8ea6ff",
    "orange": "#ffae5a",
    "grape": "#b98cff",
    "pistachio": "#b7e27a",
    "bubblegum": "#7fd4ff",
    "raspberry": "#ff5f8f",
    "caramel": "#e8a24e",
}


def scoop_path(cx, cy, r, drips=4):
    """A scoop: round on top, a wavy dripping rim at the bottom."""
    d = f"M{f(cx - r)},{f(cy)} A{f(r)},{f(r)} 0 0 1 {f(cx + r)},{f(cy)} "
    w = 2 * r / drips
    for i in range(drips):
        x0 = cx + r - i * w
        x1 = x0 - w
        depth = r * (0.5 if i % 2 == 0 else 0.3)
        d += f"Q{f((x0 + x1) / 2)},{f(cy + depth)} {f(x1)},{f(cy + r * 0.08)} "
    return d + "Z"


def scoop(svg, cx, cy, r, color):
    return [outlined(path(scoop_path(cx, cy, r)), svg.gradient(color, 0.3, 0.14), INKW),
            gloss(cx - r * 0.38, cy - r * 0.45, r * 0.3, r * 0.16)]


def sprinkles(svg, cx, cy, r, seed, colors=(RED, YELLOW, SKY, LIME, WHITE, PURPLE)):
    rnd = random.Random(seed)
    out = []
    for i in range(9):
        a = rnd.uniform(math.pi * 1.08, math.pi * 1.92)
        d = rnd.uniform(0.25, 0.78) * r
        x, y = cx + d * math.cos(a), cy + d * math.sin(a) + r * 0.05
        rot = rnd.uniform(0, 180)
        out.append(f'<rect x="{f(x - 6)}" y="{f(y - 2.5)}" width="12" height="5" rx="2.5" '
                   f'fill="{colors[i % len(colors)]}" transform="rotate({f(rot)} {f(x)} {f(y)})"/>')
    return out


def chips(cx, cy, r, seed):
    rnd = random.Random(seed)
    out = []
    for _ in range(6):
        a = rnd.uniform(math.pi * 1.1, math.pi * 1.9)
        d = rnd.uniform(0.3, 0.75) * r
        out.append(flat(ellipse(cx + d * math.cos(a), cy + d * math.sin(a) + r * 0.1, 5, 4), CHOCO))
    return out


def drizzle(svg, cx, cy, r, color=CHOCO):
    d = (f"M{f(cx - r * 0.92)},{f(cy - r * 0.3)} "
         f"Q{f(cx - r * 0.6)},{f(cy - r * 0.95)} {f(cx - r * 0.2)},{f(cy - r * 0.55)} "
         f"Q{f(cx + r * 0.15)},{f(cy - r * 0.2)} {f(cx + r * 0.35)},{f(cy - r * 0.7)} "
         f"Q{f(cx + r * 0.62)},{f(cy - r * 1.1)} {f(cx + r * 0.92)},{f(cy - r * 0.3)} "
         f"L{f(cx + r * 0.92)},{f(cy - r * 0.1)} "
         f"Q{f(cx + r * 0.62)},{f(cy - r * 0.75)} {f(cx + r * 0.35)},{f(cy - r * 0.4)} "
         f"Q{f(cx + r * 0.05)},{f(cy + r * 0.05)} {f(cx - r * 0.25)},{f(cy - r * 0.3)} "
         f"Q{f(cx - r * 0.6)},{f(cy - r * 0.62)} {f(cx - r * 0.92)},{f(cy - r * 0.1)} Z")
    return [flat(path(d), color), ]


def cherry(svg, cx, cy, r=13):
    return [f'<path d="M{f(cx)},{f(cy - r * 0.6)} Q{f(cx + r * 0.3)},{f(cy - r * 2)} {f(cx + r * 1.3)},{f(cy - r * 2.4)}" '
            f'fill="none" stroke="{INK}" stroke-width="{f(INKW * 0.7)}" stroke-linecap="round"/>',
            outlined(circle(cx, cy, r), svg.gradient(RED, 0.3, 0.15), INKW),
            gloss(cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.2)]


def wafer(svg, x, y, rot):
    return [f'<g transform="rotate({rot} {f(x)} {f(y)})">',
            outlined(rrect(x - 9, y - 46, 18, 56, 6), svg.gradient(WAFFLE, 0.3, 0.1), INKW * 0.8),
            f'<path d="M{f(x - 9)},{f(y - 30)} H{f(x + 9)} M{f(x - 9)},{f(y - 14)} H{f(x + 9)}" '
            f'stroke="{dark(WAFFLE, 0.35)}" stroke-width="3"/>', "</g>"]


def star_candy(svg, cx, cy, r, color=YELLOW):
    return [outlined(path(rounded_star_path(cx, cy, r, r * 0.5)), svg.gradient(color, 0.3, 0.1), INKW * 0.75)]


def topping(svg, kind, cx, cy, r, seed):
    if kind == "sprinkles":
        return sprinkles(svg, cx, cy, r, seed)
    if kind == "chips":
        return chips(cx, cy, r, seed)
    if kind == "drizzle":
        return drizzle(svg, cx, cy, r)
    if kind == "cherry":
        return cherry(svg, cx + r * 0.1, cy - r * 0.95)
    if kind == "wafer":
        return wafer(svg, cx + r * 0.45, cy - r * 0.5, 25)
    if kind == "star":
        return star_candy(svg, cx + r * 0.05, cy - r * 0.9, r * 0.38)
    if kind == "white":
        return drizzle(svg, cx, cy, r, WHITE)
    return []


def cone(svg, top_y, width=96, color=WAFFLE, seed=0):
    left, right = 100 - width / 2, 100 + width / 2
    shape = f"M{f(left)},{f(top_y)} L{f(right)},{f(top_y)} L105,185 Q100,193 95,185 Z"
    cid = f"cone{seed}"
    clip = svg.clip(cid, f'<path d="{shape}"/>')
    lines = []
    for i in range(-6, 8):
        x = 60 + i * 16
        lines.append(f"M{x},{f(top_y)} L{x + 60},{f(top_y + 90)} M{x + 60},{f(top_y)} L{x},{f(top_y + 90)}")
    return [outlined(path(shape), svg.gradient(color, 0.25, 0.2), INKW),
            f'<path d="{" ".join(lines)}" stroke="{dark(color, 0.3)}" stroke-width="4" fill="none" clip-path="{clip}"/>',
            outlined(path(shape), "none", INKW),
            outlined(rrect(left - 6, top_y - 10, width + 12, 20, 10), svg.gradient(light(color, 0.15), 0.3, 0.15), INKW)]


def kind_cone(svg, flavours, top, seed, cone_color=WAFFLE):
    n = len(flavours)
    layouts = {1: (116, [(100, 84, 50)]),
               2: (126, [(100, 98, 44), (100, 56, 38)]),
               3: (136, [(100, 112, 40), (100, 78, 35), (100, 46, 30)])}
    cone_top, scoops = layouts[n]
    parts = cone(svg, cone_top, seed=seed, color=cone_color)
    for (cx, cy, r), fl in zip(scoops, flavours):
        parts += scoop(svg, cx, cy, r, FLAVOURS[fl])
    cx, cy, r = scoops[-1]
    return parts + topping(svg, top, cx, cy, r, seed)


def kind_cup(svg, flavours, top, seed, cup_color=SKY):
    parts = []
    parts += wafer(svg, 140, 86, 30) if top != "wafer" else []
    cup = "M34,118 L166,118 L150,186 Q149,190 144,190 L56,190 Q51,190 50,186 Z"
    cid = f"cup{seed}"
    clip = svg.clip(cid, f'<path d="{cup}"/>')
    a, b = flavours[0], flavours[-1]
    parts += scoop(svg, 74, 112, 38, FLAVOURS[a]) + scoop(svg, 126, 112, 38, FLAVOURS[b])
    if len(flavours) > 2:
        parts += scoop(svg, 100, 78, 34, FLAVOURS[flavours[1]])
    stripes = " ".join(f"M{x},118 L{x - 14},190" for x in range(44, 190, 30))
    parts += [outlined(path(cup), svg.gradient(cup_color, 0.25, 0.2), INKW),
              f'<path d="{stripes}" stroke="{WHITE}" stroke-opacity="0.7" stroke-width="10" clip-path="{clip}"/>',
              outlined(path(cup), "none", INKW),
              outlined(rrect(28, 110, 144, 18, 9), svg.gradient(light(cup_color, 0.35), 0.3, 0.1), INKW)]
    cy = 78 if len(flavours) > 2 else 100
    return parts + topping(svg, top, 100, cy, 36, seed)


def stick(svg):
    return [outlined(rrect(88, 136, 24, 56, 12), svg.gradient("#f3d19c", 0.3, 0.15), INKW)]


def kind_pop(svg, flavours, top, seed, style="bite"):
    color = FLAVOURS[flavours[0]]
    parts = stick(svg)
    bar = "M56,64 A44,44 0 0 1 144,64 L144,150 Q144,158 136,158 L64,158 Q56,158 56,150 Z"
    if style == "bite":
        parts.append(f'<mask id="bite{seed}"><rect width="200" height="200" fill="#fff"/>'
                     f'<circle cx="146" cy="44" r="20" fill="#000"/><circle cx="150" cy="70" r="14" fill="#000"/></mask>')
        clip = svg.clip(f"barb{seed}", f'<path d="{bar}"/>')
        # The bite's own outline: circle strokes twice as wide, of which the mask keeps the half
        # outside the bite and the clip the part inside the bar.
        parts += [f'<g mask="url(#bite{seed})">', outlined(path(bar), svg.gradient(color, 0.3, 0.15), INKW),
                  f'<g clip-path="{clip}" fill="none" stroke="{INK}" stroke-width="{2 * INKW}">',
                  '<circle cx="146" cy="44" r="20"/><circle cx="150" cy="70" r="14"/></g>', "</g>"]
    else:
        parts.append(outlined(path(bar), svg.gradient(color, 0.3, 0.15), INKW))
    if style == "dipped" and len(flavours) > 1:
        dip = FLAVOURS[flavours[1]]
        cid = f"bar{seed}"
        clip = svg.clip(cid, f'<path d="{bar}"/>')
        wave = "M40,96 Q56,110 72,96 Q88,84 104,100 Q120,114 136,98 Q150,86 160,96 L160,10 L40,10 Z"
        parts += [f'<path d="{wave}" fill="{svg.gradient(dip, 0.3, 0.2)}" clip-path="{clip}"/>',
                  f'<path d="M56,98 Q64,104 72,96 Q88,84 104,100 Q120,114 136,98 L144,94" fill="none" '
                  f'stroke="{INK}" stroke-width="{f(INKW * 0.6)}" stroke-linecap="round" clip-path="{clip}"/>',
                  outlined(path(bar), "none", INKW)]
    parts.append(gloss(76, 60, 12, 26, rot=0, alpha=0.5))
    return parts + (topping(svg, top, 100, 96, 44, seed) if top in ("sprinkles", "chips", "white") else [])


def kind_rocket(svg, flavours, top, seed):
    cols = [FLAVOURS[x] for x in flavours] + [WHITE] * 3
    parts = stick(svg)
    shape = "M100,14 Q140,40 142,80 L142,148 Q142,158 132,158 L68,158 Q58,158 58,148 L58,80 Q60,40 100,14 Z"
    cid = f"rocket{seed}"
    clip = svg.clip(cid, f'<path d="{shape}"/>')
    parts += [outlined(path(shape), svg.gradient(cols[0], 0.3, 0.15), INKW),
              f'<rect x="40" y="74" width="120" height="40" fill="{svg.gradient(cols[1], 0.3, 0.1)}" clip-path="{clip}"/>',
              f'<rect x="40" y="114" width="120" height="50" fill="{svg.gradient(cols[2], 0.3, 0.15)}" clip-path="{clip}"/>',
              f'<path d="M50,74 H150 M50,114 H150" stroke="{INK}" stroke-width="{f(INKW * 0.6)}" clip-path="{clip}"/>',
              outlined(path(shape), "none", INKW),
              outlined(path("M58,120 L38,150 L58,148 Z"), svg.gradient(cols[0], 0.3, 0.1), INKW),
              outlined(path("M142,120 L162,150 L142,148 Z"), svg.gradient(cols[0], 0.3, 0.1), INKW),
              gloss(78, 62, 10, 24, rot=15, alpha=0.5)]
    return parts


def kind_softserve(svg, flavours, top, seed):
    color = FLAVOURS[flavours[0]]
    second = FLAVOURS[flavours[-1]]
    parts = cone(svg, 124, width=92, seed=seed)
    tiers = [(100, 108, 58, 20, color), (100, 84, 46, 18, second), (100, 62, 34, 16, color)]
    for cx, cy, rx, ry, c in tiers:
        parts += [outlined(ellipse(cx, cy, rx, ry), svg.gradient(c, 0.3, 0.15), INKW),
                  gloss(cx - rx * 0.45, cy - ry * 0.35, rx * 0.28, ry * 0.3, rot=-10)]
    parts += [outlined(path("M86,52 Q92,24 114,18 Q104,32 112,46 Z"), svg.gradient(color, 0.3, 0.1), INKW)]
    return parts + topping(svg, top, 100, 80, 40, seed)


def kind_sundae(svg, flavours, top, seed):
    parts = [outlined(ellipse(100, 184, 40, 10), svg.gradient("#cfefff", 0.3, 0.2), INKW),
             outlined(rrect(92, 150, 16, 36, 6), svg.gradient("#cfefff", 0.3, 0.2), INKW)]
    for i, fl in enumerate(flavours[:3]):
        cx = [70, 130, 100][i]
        cy = [104, 104, 76][i]
        parts += scoop(svg, cx, cy, 34 if i < 2 else 32, FLAVOURS[fl])
    glass = "M28,112 L172,112 Q170,160 100,160 Q30,160 28,112 Z"
    parts += [outlined(path(glass), "#d6f2ff", INKW, 'fill-opacity="0.9"'),
              f'<path d="M44,124 Q52,146 80,150" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.8"/>',
              outlined(path("M30,108 Q44,92 60,106 Q76,92 92,106 Q108,92 124,106 Q140,92 156,106 Q168,98 172,110 L172,116 L28,116 Z"),
                       svg.gradient(WHITE, 0.0, 0.12), INKW)]
    return parts + topping(svg, top, 100, 76, 32, seed)


def kind_sandwich(svg, flavours, top, seed):
    cream = FLAVOURS[flavours[0]]
    cookie = FLAVOURS[flavours[1]] if len(flavours) > 1 else "#6e4330"
    parts = ['<g transform="rotate(-12 100 100)">',
             outlined(rrect(26, 112, 148, 36, 16), svg.gradient(cookie, 0.2, 0.2), INKW),
             outlined(rrect(34, 82, 132, 40, 12), svg.gradient(cream, 0.3, 0.1), INKW),
             outlined(rrect(26, 52, 148, 36, 16), svg.gradient(cookie, 0.3, 0.2), INKW)]
    for x in range(48, 170, 24):
        parts += [flat(circle(x, 70, 4.5), dark(cookie, 0.35)), flat(circle(x - 4, 130, 4.5), dark(cookie, 0.35))]
    parts += [gloss(56, 62, 18, 6, rot=0, alpha=0.4), "</g>"]
    if top == "sprinkles":
        parts += sprinkles(svg, 100, 118, 52, seed)
    return parts


KINDS = {
    "cone1": lambda s, fl, t, seed: kind_cone(s, fl[:1], t, seed),
    "cone2": lambda s, fl, t, seed: kind_cone(s, fl[:2], t, seed),
    "cone3": lambda s, fl, t, seed: kind_cone(s, fl[:3], t, seed),
    "cup": kind_cup,
    "popbite": lambda s, fl, t, seed: kind_pop(s, fl, t, seed, "bite"),
    "popdipped": lambda s, fl, t, seed: kind_pop(s, fl, t, seed, "dipped"),
    "softserve": kind_softserve,
    "sundae": kind_sundae,
    "sandwich": kind_sandwich,
    "rocket": kind_rocket,
}

# (kind, flavours, topping): every entry distinct in kind or flavours.
LEVEL_UP = [
    ("cone1", ["strawberry"], "sprinkles"),
    ("popbite", ["orange"], None),
    ("cone2", ["vanilla", "chocolate"], "cherry"),
    ("cup", ["mint", "strawberry"], "wafer"),
    ("softserve", ["vanilla"], "sprinkles"),
    ("popdipped", ["strawberry", "chocolate"], "sprinkles"),
    ("sandwich", ["vanilla", "chocolate"], None),
    ("cone1", ["mint"], "chips"),
    ("rocket", ["raspberry", "vanilla", "bubblegum"], None),
    ("sundae", ["strawberry", "vanilla", "chocolate"], "cherry"),
    ("cone3", ["lemon", "strawberry", "mint"], "star"),
    ("popbite", ["grape"], "white"),
    ("cup", ["chocolate", "vanilla"], "drizzle"),
    ("softserve", ["strawberry", "vanilla"], "cherry"),
    ("cone2", ["blueberry", "lemon"], "wafer"),
    ("popdipped", ["pistachio", "chocolate"], None),
    ("sandwich", ["strawberry", "caramel"], "sprinkles"),
    ("rocket", ["lemon", "orange", "raspberry"], None),
    ("sundae", ["mint", "grape", "vanilla"], "drizzle"),
    ("cone3", ["chocolate", "caramel", "vanilla"], "drizzle"),
]

REWARD = [
    ("cone3", ["raspberry", "lemon", "bubblegum"], "star"),
    ("sundae", ["grape", "mint", "strawberry"], "cherry"),
    ("softserve", ["bubblegum", "grape"], "star"),
    ("cup", ["lemon", "blueberry", "raspberry"], "cherry"),
    ("rocket", ["grape", "bubblegum", "lemon"], None),
    ("popdipped", ["bubblegum", "raspberry"], "sprinkles"),
    ("cone2", ["pistachio", "raspberry"], "star"),
    ("sandwich", ["mint", "chocolate"], "sprinkles"),
    ("popbite", ["lemon"], "sprinkles"),
    ("cone1", ["grape"], "star"),
]


def gold_burst(svg):
    fill = svg.radial("burst", [(0, "#fff6b0", 1), (0.7, GOLD, 0.55), (1, GOLD, 0)])
    rays = rounded_star_path(100, 100, 98, 62, n=12, rot=-90)
    return [flat(path(rays), fill), flat(circle(100, 100, 70), "#fff3b8", 'fill-opacity="0.75"')]


def sparkle(cx, cy, r, color=WHITE):
    d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + r * 0.18)},{f(cy - r * 0.18)} {f(cx + r)},{f(cy)} "
         f"Q{f(cx + r * 0.18)},{f(cy + r * 0.18)} {f(cx)},{f(cy + r)} "
         f"Q{f(cx - r * 0.18)},{f(cy + r * 0.18)} {f(cx - r)},{f(cy)} "
         f"Q{f(cx - r * 0.18)},{f(cy - r * 0.18)} {f(cx)},{f(cy - r)} Z")
    return outlined(path(d), color, WORLD_INK * 0.5)


def picture(kind, flavours, top, seed, deluxe=False):
    svg = Svg(200, 200, comment=f"{kind}: {', '.join(flavours)}" + (f", {top}" if top else "") +
              (" (deluxe)" if deluxe else ""))
    if deluxe:
        svg.add(*gold_burst(svg))
    else:
        svg.add(shadow(100, 188, 44, 8, 0.18))
    svg.add(*KINDS[kind](svg, flavours, top, seed))
    if deluxe:
        svg.add(sparkle(30, 40, 14, "#fffbe0"), sparkle(172, 64, 10, "#fffbe0"), sparkle(160, 170, 12, "#fffbe0"))
    return svg


def build():
    atlases = {"IceCreamAtlas": {}, "RewardIceCreamAtlas": {}}
    for i, (kind, fl, top) in enumerate(LEVEL_UP):
        atlases["IceCreamAtlas"][f"icecream_{i}"] = picture(kind, fl, top, i)
    for i, (kind, fl, top) in enumerate(REWARD):
        atlases["RewardIceCreamAtlas"][f"rewardicecream_{i}"] = picture(kind, fl, top, 100 + i, deluxe=True)
    return atlases
