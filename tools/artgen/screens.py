"""Screen pieces, at one pixel per pixel of the 1080 x 1920 UI reference (100 px per unit so a
sprite also works in the world): panels, controls, the end-of-level pieces, the boot animation,
share icons and the app icon."""

import math

import icecream
import world
from style import (BG, BLUE, CREAM, GOLD, GREEN, INK, LILAC, MINT, ORANGE, PINK, PURPLE, RED, ROSE,
                   SKY, UI_INK, WHITE, YELLOW, Svg, circle, dark, ellipse, f, flame, flat, gloss, light,
                   outlined, path, poly, rrect, rounded_star_path, shadow)

K = UI_INK
PPU = 100


def ui(w, h, comment, border=None):
    return Svg(w, h, ppu=PPU, border=border, comment=comment)


def stroke2(d, width=26, inner=None, color=WHITE, cap="round"):
    """A line drawn the way the sprite font is: an ink stroke under a lighter one."""
    inner = inner if inner is not None else width * 0.5
    common = f'fill="none" stroke-linecap="{cap}" stroke-linejoin="round"'
    return [f'<path d="{d}" {common} stroke="{INK}" stroke-width="{f(width)}"/>',
            f'<path d="{d}" {common} stroke="{color}" stroke-width="{f(inner)}"/>']


def candy(svg, x, y, w, h, r, color, lip=10):
    """The shared button/panel body: a darker lip below, a lit face and a gloss band."""
    return [outlined(rrect(x, y + lip, w, h - lip, r), dark(color, 0.3), K),
            outlined(rrect(x, y, w, h - lip, r), svg.gradient(color, 0.3, 0.12), K),
            f'<rect x="{f(x + r * 0.5)}" y="{f(y + K * 1.2)}" width="{f(w - r)}" height="{f((h - lip) * 0.32)}" '
            f'rx="{f(min(r, (h - lip) * 0.16))}" fill="#ffffff" fill-opacity="0.28"/>']


# --- Panels ------------------------------------------------------------------------------

def panel(color=CREAM, rim=None, comment="Panel background, sliced."):
    svg = ui(240, 240, comment, border=(80, 80, 80, 80))
    rim = rim or light(PURPLE, 0.35)
    svg.add(outlined(rrect(6, 16, 228, 218, 48), dark(rim, 0.35), K),
            outlined(rrect(6, 6, 228, 218, 48), svg.gradient(rim, 0.25, 0.1), K),
            outlined(rrect(24, 24, 192, 182, 32), color, K * 0.6))
    return svg


def panel_dark():
    svg = ui(240, 240, "Translucent dark panel, sliced (overlays, HUD).", border=(80, 80, 80, 80))
    svg.add(f'<rect x="4" y="4" width="232" height="232" rx="48" fill="{INK}" fill-opacity="0.62" '
            f'stroke="#ffffff" stroke-opacity="0.35" stroke-width="5"/>')
    return svg


def panel_header():
    svg = ui(240, 120, "Title ribbon, sliced horizontally.", border=(70, 0, 70, 0))
    svg.add(*candy(svg, 6, 6, 228, 108, 44, ROSE, lip=12))
    return svg


def hud_bar():
    svg = ui(240, 160, "Top bar of the in-play display, sliced.", border=(70, 40, 70, 70))
    svg.add(f'<path d="M4,0 H236 V96 Q236,156 176,156 H64 Q4,156 4,96 Z" fill="{INK}" fill-opacity="0.55" '
            f'stroke="#ffffff" stroke-opacity="0.3" stroke-width="5"/>')
    return svg


def aim_panel(color, comment):
    """A window for the lane's count above a coloured band for its aim (y 128 to 182)."""
    svg = ui(180, 200, comment, border=(56, 56, 56, 56))
    svg.add(*candy(svg, 6, 6, 168, 188, 40, color, lip=12),
            outlined(rrect(20, 20, 140, 104, 26), WHITE, K * 0.6, 'fill-opacity="0.92"'))
    return svg


def banner_brackets():
    svg = ui(760, 300, "Brackets around the ready banner's aim; sliced so the middle stays open.",
             border=(150, 100, 150, 100))
    left = "M130,26 H70 Q30,26 30,66 V234 Q30,274 70,274 H130"
    right = "M630,26 H690 Q730,26 730,66 V234 Q730,274 690,274 H630"
    for d in (left, right):
        svg.add(*stroke2(d, width=44, color=GOLD))
        svg.add(f'<path d="{d}" fill="none" stroke="#fff6b8" stroke-width="8" stroke-linecap="round" '
                f'stroke-linejoin="round" transform="translate(-6,-6)"/>')
    for x, y, r in ((30, 26, 22), (730, 26, 22), (30, 274, 16), (730, 274, 16)):
        svg.add(outlined(path(rounded_star_path(x, y, r, r * 0.45, n=4, rot=-90)), WHITE, K * 0.7))
    return svg


def credits_panel():
    svg = ui(240, 240, "Credits panel, sliced: a note card with a ribbon edge.", border=(90, 90, 90, 90))
    svg.add(outlined(rrect(6, 16, 228, 218, 40), dark(LILAC, 0.4), K),
            outlined(rrect(6, 6, 228, 218, 40), svg.gradient(LILAC, 0.2, 0.1), K),
            outlined(rrect(22, 22, 196, 186, 26), "#fffaf2", K * 0.6),
            f'<path d="M40,46 H200 M40,194 H200" stroke="{PINK}" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>')
    return svg


# --- Controls ----------------------------------------------------------------------------

def pill_button(color, icon, comment):
    svg = ui(520, 200, comment)
    svg.add(*candy(svg, 8, 8, 504, 184, 80, color, lip=16))
    svg.add(*icon(svg))
    return svg


def offer_button(color, icon, comment):
    """A pill whose icon sits in a round well on the left; the scene writes the offer beside it."""
    svg = ui(520, 200, comment)
    svg.add(*candy(svg, 8, 8, 504, 184, 80, color, lip=16),
            outlined(circle(100, 92, 64), dark(color, 0.25), K * 0.6))
    svg.add(*icon(svg))
    return svg


def play_icon(svg, cx=260, cy=92, s=1.1):
    """A rounded play triangle, centred on its visual centre."""
    cx -= 7 * s
    d = (f"M{f(cx - 26 * s)},{f(cy - 40 * s)} Q{f(cx - 26 * s)},{f(cy - 50 * s)} {f(cx - 16 * s)},{f(cy - 44 * s)} "
         f"L{f(cx + 40 * s)},{f(cy - 8 * s)} Q{f(cx + 48 * s)},{f(cy)} {f(cx + 40 * s)},{f(cy + 8 * s)} "
         f"L{f(cx - 16 * s)},{f(cy + 44 * s)} Q{f(cx - 26 * s)},{f(cy + 50 * s)} {f(cx - 26 * s)},{f(cy + 40 * s)} Z")
    return [outlined(path(d), WHITE, K)]


def continue_icon(svg, cx=260, cy=96, r=50):
    """A circular arrow, clockwise, with its gap at the top; stroke and head scale with r."""
    k = r / 50
    a0, a1 = math.radians(-55), math.radians(235)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    arc = f"M{f(p0[0])},{f(p0[1])} A{r},{r} 0 1 1 {f(p1[0])},{f(p1[1])}"
    # Arrowhead at the end, pointing on round the circle towards the gap.
    t = (-math.sin(a1), math.cos(a1))
    n = (math.cos(a1), math.sin(a1))
    tip = (p1[0] + t[0] * 34 * k, p1[1] + t[1] * 34 * k)
    head = poly([tip, (p1[0] + (n[0] * 28 - t[0] * 6) * k, p1[1] + (n[1] * 28 - t[1] * 6) * k),
                 (p1[0] - (n[0] * 28 + t[0] * 6) * k, p1[1] - (n[1] * 28 + t[1] * 6) * k)])
    return stroke2(arc, width=34 * k) + [outlined(head, WHITE, K)]


def watch_icon(svg, cx=260, cy=88, s=1.4):
    w, h = 124 * s, 88 * s
    return [outlined(path(f"M{f(cx - 20 * s)},{f(cy + h / 2)} L{f(cx - 32 * s)},{f(cy + h / 2 + 16 * s)} "
                          f"M{f(cx + 20 * s)},{f(cy + h / 2)} L{f(cx + 32 * s)},{f(cy + h / 2 + 16 * s)}"), "none", K * 1.6),
            outlined(rrect(cx - w / 2, cy - h / 2, w, h, 20 * s), WHITE, K),
            outlined(rrect(cx - w / 2 + 16 * s, cy - h / 2 + 14 * s, w - 32 * s, h - 28 * s, 12 * s), svg.gradient(PURPLE, 0.1, 0.2), K * 0.6),
            *play_icon(svg, cx + 6 * s, cy, 0.5 * s)]


def round_button(color, icon, comment, size=140):
    svg = ui(size, size, comment)
    c = size / 2
    svg.add(outlined(circle(c, c + 5, c - 8), dark(color, 0.3), K),
            outlined(circle(c, c - 3, c - 8), svg.gradient(color, 0.3, 0.12), K),
            gloss(c - c * 0.3, c - c * 0.5, c * 0.3, c * 0.14))
    svg.add(*icon(svg, c, c - 3))
    return svg


def credits_icon(svg, cx, cy):
    """A lower-case i: the dot and the stem."""
    return [outlined(circle(cx, cy - 30, 13), WHITE, K)] + stroke2(f"M{cx},{cy - 4} L{cx},{cy + 34}", width=30)


def close_icon(svg, cx, cy):
    return stroke2(f"M{cx - 22},{cy - 22} L{cx + 22},{cy + 22} M{cx + 22},{cy - 22} L{cx - 22},{cy + 22}", width=28)


def speaker(cx, cy):
    return outlined(path(f"M{cx - 36},{cy - 14} H{cx - 22} L{cx + 2},{cy - 34} V{cy + 34} L{cx - 22},{cy + 14} H{cx - 36} Z"), WHITE, K)


def sound_on_icon(svg, cx, cy):
    waves = f"M{cx + 14},{cy - 14} Q{cx + 24},{cy} {cx + 14},{cy + 14} M{cx + 26},{cy - 28} Q{cx + 46},{cy} {cx + 26},{cy + 28}"
    return [speaker(cx, cy)] + stroke2(waves, width=24)


def sound_off_icon(svg, cx, cy):
    cross = f"M{cx + 14},{cy - 14} L{cx + 40},{cy + 12} M{cx + 40},{cy - 14} L{cx + 14},{cy + 12}"
    return [speaker(cx, cy)] + stroke2(cross, width=24)


def privacy_icon(svg, cx, cy):
    shield = (f"M{cx},{cy - 40} L{cx + 34},{cy - 28} Q{cx + 34},{cy + 22} {cx},{cy + 42} "
              f"Q{cx - 34},{cy + 22} {cx - 34},{cy - 28} Z")
    return [outlined(path(shield), WHITE, K)] + stroke2(f"M{cx - 14},{cy} L{cx - 3},{cy + 12} L{cx + 16},{cy - 12}", width=24, color=SKY)


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


def settings_icon(svg, cx, cy):
    return [outlined(path(gear_path(cx, cy, 40, 30)), WHITE, K), outlined(circle(cx, cy, 12), svg.gradient(BLUE, 0.2, 0.1), K * 0.8)]


def apps_icon(svg, cx, cy):
    out = []
    for dx in (-20, 20):
        for dy in (-20, 20):
            out.append(outlined(rrect(cx + dx - 15, cy + dy - 15, 30, 30, 8), WHITE, K))
    return out


def toggle(on):
    svg = ui(200, 110, f"Toggle switch, {'on' if on else 'off'}.")
    track = GREEN if on else "#b7b0c8"
    svg.add(outlined(rrect(8, 14, 184, 88, 44), dark(track, 0.25), K),
            outlined(rrect(8, 8, 184, 86, 43), svg.gradient(track, 0.2, 0.15), K))
    kx = 146 if on else 54
    svg.add(outlined(circle(kx, 51, 34), svg.gradient(WHITE, 0.0, 0.12), K), gloss(kx - 10, 38, 12, 6))
    return svg


def hand():
    svg = ui(220, 260, "Tap-hint hand, fingertip at the top (x 100, y 16).")
    svg.add(outlined(circle(128, 122, 22), svg.gradient(WHITE, 0.0, 0.1), K),
            outlined(circle(160, 128, 21), svg.gradient(WHITE, 0.0, 0.1), K),
            outlined(circle(186, 142, 19), svg.gradient(WHITE, 0.0, 0.1), K),
            outlined(rrect(56, 118, 148, 110, 46), svg.gradient(WHITE, 0.0, 0.14), K),
            outlined(rrect(78, 12, 44, 150, 22), svg.gradient(WHITE, 0.0, 0.1), K),
            f'<path d="M86,118 Q100,126 114,118" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.5"/>',
            outlined(path("M62,160 Q28,136 34,118 Q42,104 62,120 L84,140 Z"), svg.gradient(WHITE, 0.0, 0.12), K),
            outlined(rrect(70, 214, 120, 40, 12), svg.gradient(SKY, 0.3, 0.15), K),
            gloss(94, 40, 6, 16, rot=0, alpha=0.7))
    for r, a in ((70, 0.35), (52, 0.55)):
        svg.add(f'<path d="M{f(100 - r * 0.7)},{f(16 - r * 0.1)} A{r},{r} 0 0 1 {f(100 + r * 0.7)},{f(16 - r * 0.1)}" '
                f'fill="none" stroke="#ffffff" stroke-opacity="{a}" stroke-width="6" stroke-linecap="round" '
                f'transform="translate(0,{r * 0.35 + 8})" />')
    return svg


# --- End of level ------------------------------------------------------------------------

def giftbox_body():
    svg = ui(420, 300, "End-of-level gift box body; the lid sits on its top edge.")
    svg.add(shadow(210, 288, 190, 12), *world.gift_parts(svg, PINK, GOLD, "dots", x=20, y=-60, w=380, h=340, lid=False, tag="b"))
    return svg


def giftbox_lid():
    svg = ui(460, 200, "End-of-level gift box lid with its bow; lifted while the picture grows.")
    svg.add(*world.gift_parts(svg, PINK, GOLD, "dots", x=40, y=92, w=380, h=340, body_=False, tag="l"))
    return svg


def slot_empty():
    svg = ui(180, 180, "Empty collection slot: a dashed frame around an ice-cream silhouette.")
    svg.add(f'<rect x="8" y="8" width="164" height="164" rx="32" fill="{INK}" fill-opacity="0.35" '
            f'stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" stroke-dasharray="18 12"/>',
            flat(path(icecream.scoop_path(90, 72, 34)), "#ffffff", 'fill-opacity="0.3"'),
            flat(path("M62,86 L118,86 L92,146 Q90,150 88,146 Z"), "#ffffff", 'fill-opacity="0.3"'))
    return svg


def bonus_badge():
    svg = ui(140, 140, "Bonus sticker of the bonus offer: a deluxe ice cream on a gold burst.")
    parts = icecream.gold_burst(svg) + icecream.kind_cone(svg, ["raspberry", "lemon"], "star", 21)
    svg.add('<g transform="scale(0.7)">', *parts, "</g>")
    return svg


def countdown_ring():
    svg = ui(240, 240, "Countdown ring for a radial fill image.")
    svg.add(f'<circle cx="120" cy="120" r="96" fill="none" stroke="{INK}" stroke-width="40"/>',
            f'<circle cx="120" cy="120" r="96" fill="none" stroke="{YELLOW}" stroke-width="26"/>',
            f'<circle cx="120" cy="120" r="100" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6"/>')
    return svg


def fill_bar():
    svg = ui(400, 64, "Fill bar for a draining horizontal fill, sliced.", border=(32, 0, 32, 0))
    svg.add(outlined(rrect(4, 4, 392, 56, 28), svg.gradient(YELLOW, 0.3, 0.15), K),
            f'<rect x="22" y="12" width="356" height="12" rx="6" fill="#ffffff" fill-opacity="0.5"/>')
    return svg


def donate():
    svg = ui(240, 240, "Donate picture: shown once the rewarded row is complete.")
    heart = "M120,212 C64,176 28,146 28,98 C28,62 54,40 82,40 C100,40 112,50 120,64 C128,50 140,40 158,40 C186,40 212,62 212,98 C212,146 176,176 120,212 Z"
    svg.add(flat(path(rounded_star_path(120, 124, 118, 84, n=12)), "#fff2a0", 'fill-opacity="0.7"'),
            outlined(path(heart), svg.gradient(ROSE, 0.3, 0.15), K),
            gloss(78, 82, 22, 12),
            outlined(circle(158, 150, 36), svg.gradient(GOLD, 0.3, 0.15), K),
            outlined(path(rounded_star_path(158, 151, 20, 9)), "#fff3b0", K * 0.5),
            icecream.sparkle(40, 40, 16, "#fffbe0"), icecream.sparkle(206, 196, 12, "#fffbe0"))
    return svg


# --- Boot animation ----------------------------------------------------------------------

def boot_phoenix(kind):
    """hop: wings down, as it lands on a step; ignite: dashing right on a flame trail;
    climb: rising up and to the right."""
    if kind == "ignite":
        svg = ui(360, 240, "Boot phoenix dashing right on its flame trail.")
        svg.radial("trail", [(0, YELLOW, 0.9), (0.6, ORANGE, 0.4), (1, ORANGE, 0)])
        svg.add(flat(ellipse(110, 130, 110, 40), "url(#trail)"))
        for y, x0 in ((100, 40), (128, 10), (156, 50)):
            svg.add(*stroke2(f"M{x0},{y} H150", width=18, color=YELLOW))
        svg.add('<g transform="translate(140,10)">', *world.phoenix_parts(svg), "</g>")
        return svg
    svg = ui(240, 240, f"Boot phoenix ({kind}).")
    if kind == "climb":
        svg.add(*stroke2("M40,230 L64,196 M78,236 L98,206", width=16, color=YELLOW))
        svg.add('<g transform="rotate(-30 120 120) translate(16,0)">', *world.phoenix_parts(svg), "</g>")
    else:
        svg.add('<g transform="translate(14,4)">', *world.phoenix_parts(svg, wing_up=False), "</g>")
    return svg


def boot_logo():
    svg = ui(400, 400, "Studio logo mark for the boot screen: a flame in a badge.")
    svg.radial("flameglow", [(0, YELLOW, 0.55), (0.6, ORANGE, 0.2), (1, ORANGE, 0)])
    svg.add(outlined(circle(200, 208, 176), dark(PURPLE, 0.3), K),
            outlined(circle(200, 200, 176), svg.gradient(PURPLE, 0.3, 0.12), K),
            outlined(circle(200, 200, 140), svg.gradient(BG, 0.1, 0.2), K * 0.7),
            gloss(130, 100, 50, 20))
    svg.add(*flame(svg, 200, 300, 150, 210, K * 1.4, glow=False))
    return svg


def boot_decoration(i):
    svg = ui(160, 160, f"Boot screen decoration {i} (spins).")
    if i == 0:
        svg.add(outlined(path(rounded_star_path(80, 82, 72, 32)), svg.gradient(GOLD, 0.35, 0.1), K), gloss(62, 58, 10, 6))
    elif i == 1:
        for k in range(8):
            a = math.radians(k * 45)
            svg.add(outlined(circle(80 + 58 * math.cos(a), 80 + 58 * math.sin(a), 14 if k % 2 else 9),
                             svg.gradient([PINK, SKY, MINT, YELLOW][k % 4], 0.3, 0.1), K * 0.7))
    else:
        svg.add(icecream.sparkle(80, 80, 70, "#fffbe0"), icecream.sparkle(80, 80, 30, WHITE))
    return svg


def boot_step():
    svg = ui(200, 100, "A step of the column the boot phoenix hops up.")
    svg.add(*candy(svg, 6, 6, 188, 88, 24, SKY, lip=14))
    return svg


# --- Share icons and app icon -------------------------------------------------------------

def share_icon(kind):
    svg = ui(160, 160, f"Neutral share icon: {kind}.")
    color = {"chat": GREEN, "moments": ORANGE, "social": BLUE}[kind]
    svg.add(*candy(svg, 8, 8, 144, 144, 36, color, lip=10))
    if kind == "chat":
        svg.add(outlined(path("M34,54 Q34,34 56,34 H104 Q126,34 126,54 V82 Q126,102 104,102 H70 L48,122 L52,102 Q34,100 34,82 Z"), WHITE, K))
        for x in (60, 80, 100):
            svg.add(flat(circle(x, 68, 6), color))
    elif kind == "moments":
        svg.add(outlined(rrect(44, 34, 84, 72, 10), light(color, 0.5), K),
                outlined(rrect(32, 46, 84, 72, 10), WHITE, K),
                outlined(path("M40,110 L62,82 L78,98 L90,86 L108,110 Z"), svg.gradient(MINT, 0.2, 0.1), K * 0.6),
                outlined(circle(94, 66, 9), svg.gradient(YELLOW, 0.2, 0.1), K * 0.6))
    else:
        pts = ((50, 78), (108, 46), (108, 110))
        svg.add(*stroke2(f"M{pts[0][0]},{pts[0][1]} L{pts[1][0]},{pts[1][1]} M{pts[0][0]},{pts[0][1]} L{pts[2][0]},{pts[2][1]}", width=26))
        for x, y in pts:
            svg.add(outlined(circle(x, y, 17), WHITE, K))
    return svg


def app_icon():
    svg = ui(512, 512, "App icon.")
    svg.radial("flameglow", [(0, YELLOW, 0.55), (0.6, ORANGE, 0.2), (1, ORANGE, 0)])
    svg.defs["bgg"] = (f'<linearGradient id="bgg" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="{light(SKY, 0.3)}"/>'
                       f'<stop offset="1" stop-color="{BLUE}"/></linearGradient>')
    svg.add(flat(rrect(0, 0, 512, 512, 112), "url(#bgg)"),
            flat(path(rounded_star_path(256, 250, 250, 180, n=14)), "#ffffff", 'fill-opacity="0.08"'))
    svg.add('<g transform="translate(56,110) scale(2)">', *icecream.kind_cone(svg, ["strawberry"], "sprinkles", 900), "</g>")
    # The phoenix perches on the scoop.
    svg.add('<g transform="translate(124,-5) scale(1.25)">', *world.phoenix_parts(svg), "</g>")
    return svg


# --- Stand-in ad creatives -----------------------------------------------------------------

def ad_banner():
    svg = ui(320, 100, "Stand-in banner ad strip, sliced (320 x 50 and 728 x 90 placements).", border=(40, 40, 40, 40))
    svg.add(f'<rect x="3" y="3" width="314" height="94" rx="18" fill="#fffaf0" stroke="{INK}" stroke-width="{K * 0.8}"/>',
            f'<rect x="12" y="12" width="296" height="76" rx="12" fill="none" stroke="{GOLD}" stroke-width="4"/>')
    return svg


def ad_badge():
    svg = ui(120, 70, "The 'AD' badge of stand-in ads.")
    svg.add(*candy(svg, 4, 4, 112, 62, 18, GOLD, lip=8))
    svg.add(*stroke2("M24,50 L38,16 L52,50 M30,38 H46", width=14, inner=7))
    svg.add(*stroke2("M66,16 V50 H76 Q96,50 96,33 Q96,16 76,16 Z", width=14, inner=7))
    return svg


def ad_card():
    svg = ui(480, 480, "Stand-in full-screen ad card (interstitial and rewarded), sliced.", border=(120, 120, 120, 120))
    svg.add(outlined(rrect(8, 20, 464, 452, 60), dark(SKY, 0.35), K),
            outlined(rrect(8, 8, 464, 452, 60), svg.gradient(SKY, 0.25, 0.1), K),
            outlined(rrect(30, 30, 420, 408, 40), "#fffaf0", K * 0.6))
    return svg


def build():
    uiatlas = {
        "aim_panel": aim_panel(SKY, "Lane aim panel of the in-play display, sliced."),
        "aim_panel_done": aim_panel(GREEN, "Lane aim panel once the aim is reached, sliced."),
        "banner_brackets": banner_brackets(),
        "button_blank": None,
        "button_close": round_button(RED, close_icon, "Close control."),
        "bonus_badge": bonus_badge(),
        "button_continue": offer_button(ORANGE, lambda s: continue_icon(s, cx=100, cy=96, r=34),
                                        "Continue button (the lost screen); its label sits on the right."),
        "button_credits": round_button(GREEN, credits_icon, "Credits button."),
        "button_more_apps": round_button(PINK, apps_icon, "More-apps button.", size=160),
        "button_privacy": round_button(SKY, privacy_icon, "Privacy button."),
        "button_settings": round_button(BLUE, settings_icon, "Settings wheel (turns when switched)."),
        "button_sound_off": round_button("#a99fc4", sound_off_icon, "Sound toggle, muted."),
        "button_sound_on": round_button(ORANGE, sound_on_icon, "Sound toggle, sound on."),
        "button_start": pill_button(GREEN, play_icon, "Start button."),
        "button_video": round_button(RED, lambda s, cx, cy: play_icon(s, cx + 4, cy, 0.75), "Promotion video button.", size=160),
        "button_watchad": offer_button(PURPLE, lambda s: watch_icon(s, cx=100, cy=88, s=0.8),
                                       "Watch-ad offer (rewarded continue and bonus); its label sits on the right."),
        "countdown_ring": countdown_ring(),
        "credits_panel": credits_panel(),
        "donate": donate(),
        "fill_bar": fill_bar(),
        "giftbox_body": giftbox_body(),
        "giftbox_lid": giftbox_lid(),
        "hand": hand(),
        "hud_bar": hud_bar(),
        "panel": panel(),
        "panel_dark": panel_dark(),
        "panel_header": panel_header(),
        "slot_empty": slot_empty(),
        "toggle_off": toggle(False),
        "toggle_on": toggle(True),
    }
    blank = ui(240, 200, "Blank pill button for labelled buttons, sliced.", border=(90, 40, 90, 40))
    blank.add(*candy(blank, 8, 8, 224, 184, 80, GREEN, lip=16))
    uiatlas["button_blank"] = blank
    boot = {"boot_decoration_0": boot_decoration(0), "boot_decoration_1": boot_decoration(1),
            "boot_decoration_2": boot_decoration(2), "boot_logo": boot_logo(),
            "boot_phoenix_climb": boot_phoenix("climb"), "boot_phoenix_hop": boot_phoenix("hop"),
            "boot_phoenix_ignite": boot_phoenix("ignite"), "boot_step": boot_step()}
    share = {f"share_{k}": share_icon(k) for k in ("chat", "moments", "social")}
    ads = {"ad_badge": ad_badge(), "ad_banner": ad_banner(), "ad_card": ad_card()}
    return {"UIAtlas": uiatlas, "BootAtlas": boot, "ShareAtlas": share, "AdAtlas": ads,
            "AppIcon": {"app_icon": app_icon()}}
