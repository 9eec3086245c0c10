"""World pieces, at 200 px per world unit: the environment, the blocks, particles, gift boxes
and the digit sprite font."""

import math
import random

from style import (BG, BLUE, CREAM, GOLD, GREEN, INK, LILAC, LIME, MINT, ORANGE, PINK, PURPLE, RED,
                   ROSE, SKY, WAFFLE, WHITE, WORLD_INK, YELLOW, Svg, body, circle, dark, ellipse, f,
                   flame, flame_path, flat, gloss, light, outlined, path, poly, rrect,
                   rounded_star_path, shadow)

INKW = WORLD_INK


# --- Environment -------------------------------------------------------------------------

def background():
    """Seamless in both directions: every element near an edge is drawn again one tile over."""
    size = 1024
    svg = Svg(size, size, ppu=102.4, comment="Seamless tile; one repeat spans the view height.")
    svg.add(flat(f'rect width="{size}" height="{size}"', BG))
    # Soft diagonal bands; the period divides the tile, so they meet across the seams.
    bands = []
    for k in range(-8, 9):
        o = k * 256
        bands.append(f"M{o},0 L{o + 128},0 L{o + 128 + size},{size} L{o + size},{size} Z")
    svg.add(f'<path d="{" ".join(bands)}" fill="#ffffff" fill-opacity="0.035"/>')
    rnd = random.Random(7)

    def wrapped(x, y, r, make):
        out = []
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                if -r <= x + dx <= size + r and -r <= y + dy <= size + r:
                    out.append(make(x + dx, y + dy))
        return out

    for _ in range(14):
        x, y, r = rnd.uniform(0, size), rnd.uniform(0, size), rnd.uniform(40, 120)
        svg.add(*wrapped(x, y, r, lambda a, b, r=r: flat(circle(a, b, r), "#ffffff", 'fill-opacity="0.045"')))
    for _ in range(36):
        x, y, r = rnd.uniform(0, size), rnd.uniform(0, size), rnd.uniform(3, 6)
        svg.add(*wrapped(x, y, r, lambda a, b, r=r: flat(circle(a, b, r), "#ffffff", 'fill-opacity="0.22"')))
    for _ in range(16):
        x, y, r = rnd.uniform(0, size), rnd.uniform(0, size), rnd.uniform(10, 18)

        def twinkle(a, b, r=r):
            d = (f"M{f(a)},{f(b - r)} Q{f(a + r * 0.2)},{f(b - r * 0.2)} {f(a + r)},{f(b)} "
                 f"Q{f(a + r * 0.2)},{f(b + r * 0.2)} {f(a)},{f(b + r)} Q{f(a - r * 0.2)},{f(b + r * 0.2)} {f(a - r)},{f(b)} "
                 f"Q{f(a - r * 0.2)},{f(b - r * 0.2)} {f(a)},{f(b - r)} Z")
            return flat(path(d), "#ffffff", 'fill-opacity="0.3"')
        svg.add(*wrapped(x, y, r, twinkle))
    return svg


def frame(rim):
    """A group frame: 1.08 units wide at scale 1, nine-sliced so the rounded corners keep their
    size when the frame is stretched to a column of rows."""
    svg = Svg(216, 216, border=(48, 48, 48, 48),
              comment="Group frame, sliced: 48 px corners; drawn 1.08 by N+0.05 units.")
    svg.add(outlined(rrect(5, 5, 206, 206, 38), svg.gradient(rim, 0.3, 0.2), INKW),
            f'<path d="M44,13 H172" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>',
            outlined(rrect(22, 22, 172, 172, 24), CREAM, INKW * 0.6, 'fill-opacity="0.92"'),
            f'<rect x="27" y="27" width="162" height="162" rx="20" fill="none" stroke="{dark(rim, 0.1)}" '
            f'stroke-opacity="0.25" stroke-width="5"/>')
    return svg


def lane():
    svg = Svg(200, 200, border=(60, 60, 60, 60), comment="Lane strip, sliced; stretched to the lane's width and the field's height.")
    svg.add(f'<rect x="8" y="4" width="184" height="192" rx="40" fill="#ffffff" fill-opacity="0.16" '
            f'stroke="#ffffff" stroke-opacity="0.4" stroke-width="6"/>')
    return svg


def rope_segment():
    svg = Svg(120, 240, comment="Rope segment: a braided triangle, apex up; the rope thins upwards.")
    tri = "M60,8 Q66,8 68,18 L108,222 Q110,232 100,232 L20,232 Q10,232 12,222 L52,18 Q54,8 60,8 Z"
    clip = svg.clip("tri", f'<path d="{tri}"/>')
    twists = " ".join(f"M0,{y} L120,{y - 40}" for y in range(20, 300, 26))
    svg.add(outlined(path(tri), svg.gradient(WAFFLE, 0.35, 0.15), INKW),
            f'<path d="{twists}" stroke="{dark(WAFFLE, 0.35)}" stroke-width="7" clip-path="{clip}"/>',
            outlined(path(tri), "none", INKW),
            f'<path d="M46,70 L30,200" stroke="#ffffff" stroke-opacity="0.45" stroke-width="6" stroke-linecap="round"/>')
    return svg


def mask(rx, comment):
    svg = Svg(200, 200, comment=comment)
    svg.add(flat(rrect(0, 0, 200, 200, rx), WHITE))
    return svg


# --- Blocks ------------------------------------------------------------------------------

def fuse_block():
    svg = Svg(200, 200, comment="Fuse block: a lit firecracker; the countdown digits sit on it.")
    svg.add(shadow(100, 186, 52, 9),
            f'<path d="M100,70 Q98,50 112,38" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>',
            f'<path d="M100,70 Q98,50 112,38" fill="none" stroke="{WAFFLE}" stroke-width="5" stroke-linecap="round"/>',
            outlined(rrect(48, 66, 104, 118, 22), svg.gradient(RED, 0.3, 0.2), INKW))
    clip = svg.clip("tube", f'<{rrect(48, 66, 104, 118, 22)}/>')
    stripes = " ".join(f"M{x},60 L{x + 60},190" for x in range(-20, 160, 36))
    svg.add(f'<path d="{stripes}" stroke="#ffffff" stroke-opacity="0.28" stroke-width="12" clip-path="{clip}"/>',
            outlined(rrect(42, 80, 116, 18, 9), svg.gradient(GOLD, 0.3, 0.15), INKW * 0.75),
            outlined(rrect(42, 154, 116, 18, 9), svg.gradient(GOLD, 0.3, 0.15), INKW * 0.75),
            gloss(70, 118, 9, 24, rot=0, alpha=0.4))
    svg.add(*flame(svg, 114, 44, 34, 44, INKW * 0.8, lean=0.1))
    return svg


def end_block():
    svg = Svg(200, 200, comment="End block: the freezer the finished ice creams fly into.")
    svg.add(shadow(100, 186, 70, 10),
            outlined(rrect(30, 78, 140, 104, 20), svg.gradient(SKY, 0.3, 0.2), INKW),
            outlined(rrect(22, 54, 156, 38, 16), svg.gradient(WHITE, 0.0, 0.14), INKW),
            f'<path d="M38,90 Q46,106 54,92 Q62,110 72,92 Q80,104 90,92" fill="{WHITE}" stroke="{INK}" stroke-width="{f(INKW * 0.6)}" stroke-linejoin="round"/>',
            outlined(rrect(82, 86, 36, 12, 6), svg.gradient(GOLD, 0.3, 0.1), INKW * 0.7),
            gloss(56, 64, 22, 6, rot=0, alpha=0.7))
    # Snowflake emblem.
    arms = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        x, y = 100 + 30 * math.cos(a), 136 + 30 * math.sin(a)
        arms.append(f"M100,136 L{f(x)},{f(y)}")
        for s in (-1, 1):
            b = a + s * math.radians(40)
            mx, my = 100 + 18 * math.cos(a), 136 + 18 * math.sin(a)
            arms.append(f"M{f(mx)},{f(my)} L{f(mx + 10 * math.cos(b))},{f(my + 10 * math.sin(b))}")
    d = " ".join(arms)
    svg.add(f'<path d="{d}" stroke="{INK}" stroke-width="13" stroke-linecap="round" fill="none"/>',
            f'<path d="{d}" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" fill="none"/>')
    return svg


def fireball(svg, cx, cy, r):
    tongues = rounded_star_path(cx, cy, r, r * 0.72, n=9, rot=-90)
    return [flat(circle(cx, cy, r * 1.25), "url(#flameglow)"),
            outlined(path(tongues), svg.gradient(ORANGE, 0.1, 0.2), INKW),
            flat(circle(cx, cy, r * 0.62), YELLOW),
            flat(circle(cx - r * 0.08, cy - r * 0.08, r * 0.34), "#fff8d0")]


def relay_block():
    svg = Svg(200, 200, comment="Relay sprite: the fireball that flies from fuse to fuse.")
    svg.radial("flameglow", [(0, YELLOW, 0.6), (0.6, ORANGE, 0.25), (1, ORANGE, 0)])
    svg.add(*fireball(svg, 100, 100, 66))
    return svg


def phoenix_parts(svg, cx=100, cy=110, facing=1, wing_up=True):
    """The little fire bird, facing right (facing=1) or left (-1)."""
    s = facing
    tf = f' transform="translate({f(2 * cx)},0) scale(-1,1)"' if s < 0 else ""
    parts = [f"<g{tf}>"]
    # Tail: three flame tongues to the back.
    for i, (dy, rot) in enumerate(((-10, -70), (8, -95), (26, -120))):
        parts.append(f'<g transform="rotate({rot} {f(cx - 30)} {f(cy + dy)})">')
        parts.append(outlined(path(flame_path(cx - 30, cy + dy, 28, 64, 0.15)), svg.gradient([RED, ORANGE, YELLOW][i], 0.2, 0.1), INKW * 0.8))
        parts.append("</g>")
    # Crest.
    for x, h, lean in ((cx + 8, 34, -0.3), (cx + 22, 42, 0.0), (cx + 36, 30, 0.35)):
        parts.append(outlined(path(flame_path(x, cy - 38, 18, h, lean)), svg.gradient(ORANGE, 0.3, 0.1), INKW * 0.7))
    parts += [outlined(circle(cx + 6, cy, 46), svg.gradient(ORANGE, 0.3, 0.15), INKW),
              flat(ellipse(cx + 14, cy + 18, 26, 20), "#ffe49a"),
              gloss(cx - 14, cy - 22, 14, 8),
              flat(circle(cx + 26, cy - 10, 11), WHITE, f'stroke="{INK}" stroke-width="{f(INKW * 0.6)}"'),
              flat(circle(cx + 29, cy - 9, 5.5), INK),
              outlined(poly([(cx + 46, cy - 4), (cx + 66, cy + 4), (cx + 46, cy + 12)]), svg.gradient(YELLOW, 0.2, 0.1), INKW * 0.7),
              flat(ellipse(cx + 20, cy + 8, 7, 4), PINK, 'fill-opacity="0.7"')]
    # The wing is one more flame tongue, folded back along the body (or beating down).
    rot = -62 if wing_up else -118
    parts += [f'<g transform="rotate({rot} {f(cx + 4)} {f(cy + 14)})">',
              outlined(path(flame_path(cx + 4, cy + 14, 34, 76, -0.12)), svg.gradient(YELLOW, 0.35, 0.1), INKW * 0.8),
              flat(path(flame_path(cx + 4, cy + 8, 14, 44, -0.1)), "#fff3b0"),
              "</g>", "</g>"]
    return parts


def phoenix():
    svg = Svg(200, 200, comment="Phoenix: shakes on burning fuses and on the relay sprite.")
    svg.add(*phoenix_parts(svg))
    return svg


def flame_sprite():
    svg = Svg(160, 200, pivot=(0.5, 0.1), comment="Flame standing on its pivot.")
    svg.add(*flame(svg, 80, 186, 100, 170, INKW))
    return svg


# --- Particles ---------------------------------------------------------------------------

def particle_soft(name, stops, size=64):
    svg = Svg(size, size, comment=f"{name}: soft round particle, white-based so particle colours tint it.")
    fill = svg.radial("soft", stops)
    svg.add(flat(circle(size / 2, size / 2, size / 2), fill))
    return svg


def particle_star():
    svg = Svg(64, 64, comment="Win particle: a gold star.")
    svg.add(outlined(path(rounded_star_path(32, 34, 28, 13)), svg.gradient(GOLD, 0.35, 0.1), 4),
            gloss(24, 26, 5, 3))
    return svg


def particle_confetti():
    svg = Svg(48, 24, comment="Win particle: confetti, white so particle colours tint it.")
    svg.add(outlined(rrect(3, 3, 42, 18, 6), svg.gradient(WHITE, 0.0, 0.12), 3.5))
    return svg


def particle_heart():
    svg = Svg(64, 64, comment="Win particle: a heart.")
    d = "M32,56 C12,42 4,32 4,20 C4,10 12,4 20,4 C26,4 30,8 32,12 C34,8 38,4 44,4 C52,4 60,10 60,20 C60,32 52,42 32,56 Z"
    svg.add(outlined(path(d), svg.gradient(ROSE, 0.35, 0.1), 4), gloss(18, 16, 6, 4))
    return svg


# --- Gift boxes --------------------------------------------------------------------------

GIFTS = [
    (PINK, YELLOW, "dots"),
    (SKY, RED, "plain"),
    (MINT, PINK, "stripes"),
    (PURPLE, GOLD, "stars"),
    (ORANGE, BLUE, "dots"),
    (RED, LIME, "stripes"),
    (YELLOW, PURPLE, "stars"),
    (GREEN, ROSE, "zigzag"),
]


def gift_parts(svg, box, ribbon, pattern, x=30, y=58, w=140, h=124, lid=True, body_=True, tag="g"):
    """A gift box in a box (x, y, w, h): lid on top, ribbon and bow. The lid and the body can be
    drawn alone (the end-of-level box opens)."""
    parts = []
    lid_h = h * 0.3
    body_y = y + lid_h * 0.7
    if body_:
        bshape = rrect(x, body_y, w, h - lid_h * 0.7, w * 0.09)
        parts.append(outlined(bshape, svg.gradient(box, 0.3, 0.2), INKW))
        clip = svg.clip(f"{tag}body", f"<{bshape}/>")
        pat = []
        if pattern == "dots":
            step = w * 0.21
            for row in range(8):
                for col in range(8):
                    px = x + w * 0.08 + col * step + (step / 2 if row % 2 else 0)
                    py = body_y + step * 0.5 + row * step * 0.95
                    pat.append(flat(circle(px, py, w * 0.045), WHITE, 'fill-opacity="0.55"'))
        elif pattern == "stripes":
            d = " ".join(f"M{f(x + i * w * 0.18)},{f(body_y)} l{f(-w * 0.35)},{f(h)}" for i in range(0, 9))
            pat.append(f'<path d="{d}" stroke="#ffffff" stroke-opacity="0.4" stroke-width="{f(w * 0.06)}"/>')
        elif pattern == "stars":
            for px, py in ((x + w * 0.2, body_y + h * 0.22), (x + w * 0.78, body_y + h * 0.5), (x + w * 0.22, body_y + h * 0.58), (x + w * 0.8, body_y + h * 0.16)):
                pat.append(flat(path(rounded_star_path(px, py, w * 0.075, w * 0.035)), WHITE, 'fill-opacity="0.6"'))
        elif pattern == "zigzag":
            zz = " ".join(f"L{f(x + i * w / 10)},{f(body_y + h * (0.3 if i % 2 else 0.22))}" for i in range(11))
            zz2 = " ".join(f"L{f(x + i * w / 10)},{f(body_y + h * (0.55 if i % 2 else 0.47))}" for i in range(11))
            pat.append(f'<path d="M{f(x)},{f(body_y + h * 0.22)} {zz} M{f(x)},{f(body_y + h * 0.47)} {zz2}" fill="none" '
                       f'stroke="#ffffff" stroke-opacity="0.5" stroke-width="{f(w * 0.045)}"/>')
        parts.append(f'<g clip-path="{clip}">' + "".join(pat) +
                     f'<rect x="{f(x + w / 2 - w * 0.1)}" y="{f(body_y)}" width="{f(w * 0.2)}" height="{f(h)}" fill="{svg.gradient(ribbon, 0.3, 0.15)}"/>'
                     f'<path d="M{f(x + w / 2 - w * 0.1)},{f(body_y)} v{f(h)} M{f(x + w / 2 + w * 0.1)},{f(body_y)} v{f(h)}" stroke="{INK}" stroke-width="{f(INKW * 0.6)}"/></g>')
        parts.append(outlined(bshape, "none", INKW))
    if lid:
        lx, lw = x - w * 0.06, w * 1.12
        lshape = rrect(lx, y, lw, lid_h, w * 0.07)
        # Bow: two loops and a knot, above the lid.
        for sgn in (-1, 1):
            loop = (f"M{f(x + w / 2)},{f(y + 2)} C{f(x + w / 2 + sgn * w * 0.05)},{f(y - h * 0.34)} "
                    f"{f(x + w / 2 + sgn * w * 0.42)},{f(y - h * 0.3)} {f(x + w / 2 + sgn * w * 0.3)},{f(y - h * 0.04)} "
                    f"C{f(x + w / 2 + sgn * w * 0.22)},{f(y + h * 0.06)} {f(x + w / 2 + sgn * w * 0.08)},{f(y + 2)} {f(x + w / 2)},{f(y + 2)} Z")
            parts.append(outlined(path(loop), svg.gradient(ribbon, 0.3, 0.15), INKW))
        parts.append(outlined(lshape, svg.gradient(light(box, 0.12), 0.3, 0.15), INKW))
        parts.append(outlined(rrect(x + w / 2 - w * 0.1, y, w * 0.2, lid_h, 2), svg.gradient(ribbon, 0.3, 0.15), INKW * 0.6))
        parts.append(outlined(lshape, "none", INKW))
        parts.append(outlined(ellipse(x + w / 2, y + 1, w * 0.09, w * 0.07), svg.gradient(ribbon, 0.3, 0.2), INKW * 0.8))
        parts.append(gloss(lx + lw * 0.2, y + lid_h * 0.32, lw * 0.11, lid_h * 0.16, rot=0, alpha=0.6))
    return parts


def giftbox(i):
    box, ribbon, pattern = GIFTS[i]
    svg = Svg(200, 200, comment=f"Gift box {i}: {pattern}; shown at half scale in the field.")
    svg.add(shadow(100, 184, 70, 9), *gift_parts(svg, box, ribbon, pattern))
    return svg


# --- Digit sprite font -------------------------------------------------------------------

DIGITS = {
    "0": ("ellipse", (60, 80, 31, 54)),
    "1": ("path", "M42,42 L64,26 V134"),
    "2": ("path", "M32,50 Q32,26 60,26 Q89,26 89,53 Q89,72 66,94 L33,134 H91"),
    "3": ("path", "M33,36 Q44,26 60,26 Q89,26 89,52 Q89,78 60,78 Q91,78 91,106 Q91,134 60,134 Q43,134 31,123"),
    "4": ("path", "M78,134 V28 L30,104 H94"),
    "5": ("path", "M87,28 H41 L37,74 Q47,66 60,66 Q91,66 91,100 Q91,134 58,134 Q43,134 31,124"),
    "6": ("path", "M84,34 Q74,26 62,26 Q30,26 30,84 Q30,134 61,134 Q91,134 91,105 Q91,76 62,76 Q41,76 31,94"),
    "7": ("path", "M30,28 H91 L53,134"),
    "8": ("path", "M60,78 Q34,78 34,52 Q34,26 60,26 Q86,26 86,52 Q86,78 60,78 Q30,78 30,106 Q30,134 60,134 Q90,134 90,106 Q90,78 60,78 Z"),
    "9": ("path", "M36,126 Q46,134 58,134 Q90,134 90,76 Q90,26 59,26 Q29,26 29,55 Q29,84 58,84 Q79,84 89,66"),
    "inf": ("path", "M90,80 C72,52 32,48 32,80 C32,112 72,108 90,80 C108,52 148,48 148,80 C148,112 108,108 90,80 Z"),
    "sign": ("path", "M60,52 V108 M32,80 H88"),
}


def digit(key):
    kind, geo = DIGITS[key]
    w = 180 if key == "inf" else 120
    svg = Svg(w, 160, ppu=100, comment=f"Sprite-font glyph '{key}'.")
    svg.defs["dg"] = ('<linearGradient id="dg" gradientUnits="userSpaceOnUse" x1="0" y1="20" x2="0" y2="140">'
                      f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#fff6d6"/>'
                      f'<stop offset="1" stop-color="{YELLOW}"/></linearGradient>')
    if kind == "ellipse":
        shape = f'ellipse cx="{geo[0]}" cy="{geo[1]}" rx="{geo[2]}" ry="{geo[3]}"'
    else:
        shape = f'path d="{geo}"'
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    svg.add(f'<{shape} {common} stroke="{INK}" stroke-opacity="0.35" stroke-width="30" transform="translate(0,6)"/>',
            f'<{shape} {common} stroke="{INK}" stroke-width="30"/>',
            f'<{shape} {common} stroke="url(#dg)" stroke-width="16"/>')
    return svg


def build():
    env = {"background": background(), "frame_0": frame("#3fc4ea"), "frame_1": frame("#ff8cc6"),
           "lane": lane(), "rope_segment": rope_segment(),
           "mask_fillet": mask(38, "Fillet mask: the frame's rounded outline, for the reveal."),
           "mask_rect": mask(0, "Rect mask: one row of the reveal.")}
    blocks = {"end_block": end_block(), "flame": flame_sprite(), "fuse_block": fuse_block(),
              "phoenix": phoenix(), "relay_block": relay_block()}
    particles = {
        "particle_confetti": particle_confetti(),
        "particle_flame": particle_soft("particle_flame", [(0, "#fffbe8", 1), (0.45, "#ffd86a", 0.85), (1, ORANGE, 0)]),
        "particle_glow": particle_soft("particle_glow", [(0, "#ffffff", 0.9), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0)]),
        "particle_heart": particle_heart(),
        "particle_spark": particle_soft("particle_spark", [(0, "#ffffff", 1), (0.3, "#fff2a8", 1), (1, YELLOW, 0)], size=32),
        "particle_star": particle_star(),
    }
    gifts = {f"giftbox_{i}": giftbox(i) for i in range(len(GIFTS))}
    keys = [str(i) for i in range(10)] + ["inf", "sign"]
    digits = {f"digit_{i}": digit(k) for i, k in enumerate(keys)}
    return {"EnvironmentAtals": env, "BlockAtlas": blocks, "ParticleAtlas": particles,
            "GiftBoxAtlas": gifts, "DigitAtlas": digits}
