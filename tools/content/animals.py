"""Drawn animals and birds for the cards the icon set has no fitting picture of, as SVG bodies on a 256 view box.

Each drawing gives the animal the outline a child knows it by, so deck-mates differ in shape and not only in
colour: the mongoose long and low with a tapering tail, the donkey standing with its long ears, the lynx with
its ear tufts and short black-tipped tail, the sparrow
hopping with its tail cocked, the tit slim on a twig, the bullfinch round as a ball on a snowy branch, the
pigeon walking. Flat style like the icons: plain fills, a soft highlight, no outlines."""


def _clip(cid, d):
    return f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'


def _eye(x, y, r=5.0, colour="#2B211B"):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>'
            f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#FFFFFF"/>')


def _dashes(x0, x1, y0, y1, step_x, step_y, colours, length=7, width=2.6):
    """Short slanted strokes on a staggered grid: grizzled fur or streaked feathers (clip them to the shape)."""
    out = []
    row = 0
    y = y0
    while y <= y1:
        x = x0 + (step_x / 2 if row % 2 else 0)
        k = row
        while x <= x1:
            colour = colours[k % len(colours)]
            out.append(f'<path d="M{x:.1f},{y:.1f} l{length * 0.8:.1f},{-length * 0.45:.1f}" stroke="{colour}" '
                       f'stroke-width="{width}" stroke-linecap="round"/>')
            x += step_x
            k += 1
        y += step_y
        row += 1
    return "".join(out)


def mongoose():
    # long low body on short legs, small round ears, pointed snout, a long tail tapering to a dark tip
    fur, dark, light = "#8C7B66", "#5E5142", "#B5A792"
    body = "M56,120 C84,104 150,104 180,118 C200,128 202,152 188,164 C166,178 96,178 66,168 C46,160 42,134 56,120 Z"
    tail = "M178,122 C208,124 232,128 252,112 C248,138 222,160 184,162 Z"
    head = ("M76,112 C62,100 38,104 30,118 C24,128 12,134 4,140 C10,148 24,152 40,152 C60,154 80,144 84,130 Z")
    legs = "".join(f'<rect x="{x - 7}" y="148" width="14" height="46" rx="7" fill="{dark}"/>'
                   f'<ellipse cx="{x - 4}" cy="194" rx="10" ry="5" fill="{dark}"/>' for x in (72, 94, 150, 174))
    return (f'<defs>{_clip("mg-body", body + " " + tail)}{_clip("mg-tail", tail)}</defs>'
            f'<ellipse cx="128" cy="202" rx="96" ry="7" fill="#000000" opacity="0.1"/>'
            f'{legs}<path d="{tail}" fill="{fur}"/><path d="{body}" fill="{fur}"/>'
            f'<g clip-path="url(#mg-tail)"><circle cx="252" cy="116" r="22" fill="{dark}"/></g>'
            f'<g clip-path="url(#mg-body)">{_dashes(54, 250, 104, 176, 13, 9, [light, dark, light])}'
            f'<ellipse cx="120" cy="172" rx="70" ry="10" fill="{dark}" opacity="0.35"/></g>'
            f'<path d="{head}" fill="{fur}"/>'
            f'<ellipse cx="44" cy="142" rx="22" ry="8" fill="{light}" opacity="0.7"/>'
            f'<circle cx="68" cy="106" r="10" fill="{dark}"/><circle cx="68" cy="107" r="5" fill="#C9A98C"/>'
            f'<circle cx="6" cy="141" r="5.5" fill="#3B302A"/>{_eye(44, 124, 5)}')


def donkey():
    # a standing grey donkey: long ears, pale muzzle and belly, a short upright mane, a thin tail with a tuft
    coat, far, pale, mane, hoof = "#9C9792", "#7E7974", "#E8E3DC", "#4A4541", "#3A3633"
    body = "M84,118 C96,100 190,98 206,116 C218,130 214,162 196,172 C170,182 110,182 94,172 C78,160 74,132 84,118 Z"
    head = ("M94,60 C82,50 62,52 50,66 C38,80 26,98 22,112 C18,126 32,134 46,130 C60,126 70,112 80,100 "
            "C92,88 102,72 94,60 Z")
    neck = "M84,136 C78,112 68,92 62,76 L96,62 C104,86 112,108 124,126 Z"
    legs = ""
    for x, colour in ((112, far), (168, far), (96, coat), (186, coat)):
        legs += (f'<rect x="{x - 7}" y="150" width="14" height="68" rx="6" fill="{colour}"/>'
                 f'<rect x="{x - 8}" y="212" width="16" height="12" rx="4" fill="{hoof}"/>')
    mane_points = [(92, 56), (104, 56), (100, 68), (112, 70), (106, 82), (118, 86), (112, 96), (124, 102),
                   (118, 110), (126, 116)]
    mane_path = "M88,64 " + " ".join(f"L{x},{y}" for x, y in mane_points) + " L112,114 C104,96 98,80 88,64 Z"
    return (f'<defs>{_clip("dk-body", body)}{_clip("dk-head", head)}</defs>'
            f'<ellipse cx="142" cy="226" rx="86" ry="7" fill="#000000" opacity="0.1"/>'
            f'<path d="M206,122 C218,136 224,160 222,184" fill="none" stroke="{coat}" stroke-width="6" '
            f'stroke-linecap="round"/><ellipse cx="222" cy="194" rx="8" ry="15" fill="{mane}"/>'
            f'{legs}<path d="{body}" fill="{coat}"/>'
            f'<g clip-path="url(#dk-body)"><ellipse cx="146" cy="180" rx="52" ry="16" fill="{pale}"/>'
            f'<path d="M110,104 C140,96 180,98 206,112" fill="none" stroke="{mane}" stroke-width="5" opacity="0.6"/></g>'
            f'<path d="{mane_path}" fill="{mane}"/><path d="{neck}" fill="{coat}"/>'
            f'<path d="M90,62 C96,38 102,20 112,8 C118,26 108,50 100,68 Z" fill="{far}"/>'
            f'<path d="M72,62 C64,40 62,18 68,2 C82,14 88,38 86,60 Z" fill="{coat}"/>'
            f'<path d="M74,54 C70,38 70,22 72,12 C78,22 80,38 80,52 Z" fill="{pale}"/>'
            f'<path d="M68,2 C72,6 76,10 79,16 C74,14 70,12 66,12 Z" fill="{mane}"/>'
            f'<path d="{head}" fill="{coat}"/>'
            f'<g clip-path="url(#dk-head)"><ellipse cx="34" cy="116" rx="22" ry="20" fill="{pale}"/></g>'
            f'<ellipse cx="26" cy="114" rx="3" ry="4" fill="{mane}"/>'
            f'<path d="M28,126 C34,128 40,127 44,124" fill="none" stroke="{mane}" stroke-width="2.5" stroke-linecap="round"/>'
            f'{_eye(64, 80, 5.5)}')


def sparrow():
    # a plump brown sparrow hopping on the ground, tail cocked: grey cap, chestnut band, streaked back, black bib
    brown, streak, chestnut, cap, pale, breast = "#8B5A2B", "#4A2E17", "#A0522D", "#8E9AA6", "#E2DCD2", "#C9C0B2"
    body = "M64,120 C70,90 120,80 160,96 C190,108 200,130 186,156 C170,182 120,190 92,176 C70,164 60,144 64,120 Z"
    wing = "M100,120 C126,100 178,104 200,130 C186,152 152,162 116,152 C102,144 96,132 100,120 Z"
    head = "M78,58 A38,38 0 1,0 78.01,58 Z"
    return (f'<defs>{_clip("sp-wing", wing)}{_clip("sp-head", head)}{_clip("sp-body", body)}</defs>'
            f'<ellipse cx="124" cy="218" rx="70" ry="6" fill="#000000" opacity="0.12"/>'
            f'<path d="M104,176 L98,214 M98,214 L86,218 M98,214 L106,220 M128,178 L130,214 M130,214 L118,218 '
            f'M130,214 L140,218" fill="none" stroke="#B8896A" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M168,124 L228,62 C236,62 246,72 246,80 L190,150 Z" fill="{streak}"/>'
            f'<path d="{body}" fill="{breast}"/>'
            f'<g clip-path="url(#sp-body)"><ellipse cx="160" cy="112" rx="60" ry="34" fill="{brown}"/></g>'
            f'<path d="{wing}" fill="{brown}"/>'
            f'<g clip-path="url(#sp-wing)">'
            f'{_dashes(100, 200, 112, 152, 16, 10, [streak], 12, 5)}'
            f'<path d="M104,128 C130,116 160,118 180,126" fill="none" stroke="#F5F0E6" stroke-width="6"/></g>'
            f'<path d="{head}" fill="{pale}"/>'
            f'<g clip-path="url(#sp-head)"><ellipse cx="88" cy="66" rx="44" ry="26" fill="{cap}"/>'
            f'<path d="M80,92 C96,84 112,80 120,70 L124,104 C110,104 94,102 80,96 Z" fill="{chestnut}"/></g>'
            f'<path d="M46,108 C48,132 62,150 82,152 C84,136 76,120 62,110 Z" fill="#2B2B2B"/>'
            f'<path d="M46,92 L22,102 L46,110 Z" fill="#3A3A3A"/>{_eye(64, 90, 5.5)}')


def great_tit():
    # a slim tit upright on a twig: black head with white cheeks, yellow breast with a black stripe, long tail
    black, yellow, olive, blue = "#1F1F1F", "#F9D423", "#7A9A3A", "#6F8FAF"
    body = "M88,84 C112,74 150,92 160,128 C170,166 150,196 124,196 C98,196 82,170 80,136 C78,110 78,92 88,84 Z"
    return (f'<defs>{_clip("gt-body", body)}</defs>'
            f'<path d="M150,176 L204,236 L188,248 L136,186 Z" fill="#5E7A96"/>'
            f'<path d="M20,210 C90,196 170,194 244,168" fill="none" stroke="#7B5B3A" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M176,188 C190,176 196,164 196,150" fill="none" stroke="#7B5B3A" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="{body}" fill="{yellow}"/>'
            f'<g clip-path="url(#gt-body)"><ellipse cx="164" cy="128" rx="34" ry="74" fill="{olive}" '
            f'transform="rotate(-16 164 128)"/>'
            f'<ellipse cx="168" cy="140" rx="24" ry="60" fill="{blue}" transform="rotate(-16 168 140)"/>'
            f'<path d="M150,116 C156,130 162,146 166,164" fill="none" stroke="#FFFFFF" stroke-width="6"/>'
            f'<path d="M96,94 C110,96 118,104 118,116 C120,140 126,168 132,200 L112,200 C108,170 100,140 96,118 Z" '
            f'fill="{black}"/></g>'
            f'<path d="M116,192 L110,212 M132,192 L134,210" stroke="#5E6E80" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="100" cy="66" r="36" fill="{black}"/>'
            f'<ellipse cx="106" cy="74" rx="21" ry="14" transform="rotate(-12 106 74)" fill="#FFFFFF"/>'
            f'<ellipse cx="124" cy="52" rx="7" ry="5" fill="#F4F1DE"/>'
            f'<path d="M68,56 L48,62 L68,68 Z" fill="#2E2E2E"/>'
            f'<circle cx="84" cy="54" r="5" fill="#000000"/><circle cx="82.5" cy="52.5" r="1.8" fill="#FFFFFF"/>')


def bullfinch():
    # a plump round bullfinch on a snowy branch: black cap and face, rose-red breast, grey back, black wings
    red, grey, black = "#E9634E", "#8A97A3", "#1E1E1E"
    ball = "M128,52 A76,76 0 1,0 128.01,52 Z"
    snow = 'fill="#F4FAFF" stroke="#B9D3E6" stroke-width="3" stroke-linejoin="round"'
    return (f'<defs>{_clip("bf-ball", ball)}</defs>'
            f'<path d="M176,150 L236,178 L224,198 L164,172 Z" fill="{black}"/>'
            f'<path d="M14,204 L242,204" stroke="#6D4C41" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M190,204 L222,236" stroke="#6D4C41" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="{ball}" fill="{red}"/>'
            f'<g clip-path="url(#bf-ball)"><ellipse cx="176" cy="86" rx="74" ry="56" fill="{grey}"/>'
            f'<path d="M134,116 C170,104 212,124 216,164 C190,184 150,180 134,160 Z" fill="{black}"/>'
            f'<path d="M142,128 C170,120 194,130 208,144" fill="none" stroke="#CFD8DC" stroke-width="9"/>'
            f'<ellipse cx="190" cy="196" rx="30" ry="16" fill="#FFFFFF"/>'
            f'<ellipse cx="86" cy="68" rx="60" ry="40" fill="{black}"/>'
            f'<ellipse cx="98" cy="168" rx="34" ry="22" fill="#FFFFFF" opacity="0.18"/></g>'
            f'<path d="M62,92 C50,92 44,100 48,108 C54,106 60,104 66,102 Z" fill="{black}"/>'
            f'<path d="M104,200 L100,212 M124,200 L124,212" stroke="#4E342E" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M10,202 C28,186 60,186 86,194 C70,200 40,202 10,202 Z" {snow}/>'
            f'<path d="M150,199 C170,186 212,186 244,197 C220,202 180,203 150,201 Z" {snow}/>'
            f'<circle cx="80" cy="84" r="5.5" fill="#000000"/><circle cx="78" cy="82" r="2" fill="#FFFFFF"/>')


def pigeon():
    # a grey pigeon walking on the ground: small head, shining green and purple neck, two dark wing bars
    grey, dark, light = "#9AA5B1", "#55606B", "#C3CBD3"
    body = "M70,104 C90,90 150,92 188,116 C214,132 222,150 214,160 C190,176 130,182 100,172 C72,160 58,128 70,104 Z"
    wing = "M104,116 C140,104 196,116 224,146 C200,160 150,162 120,150 C106,142 100,128 104,116 Z"
    return (f'<defs>{_clip("pg-wing", wing)}</defs>'
            f'<ellipse cx="128" cy="222" rx="74" ry="6" fill="#000000" opacity="0.12"/>'
            f'<path d="M112,168 L104,214 M104,214 L90,218 M104,214 L114,220 M140,170 L148,214 M148,214 L136,218 '
            f'M148,214 L160,218" fill="none" stroke="#E0707A" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M196,132 L250,150 L246,170 L200,160 Z" fill="{dark}"/>'
            f'<path d="{body}" fill="{grey}"/>'
            f'<path d="M56,52 C80,48 94,68 96,96 C98,116 88,134 70,136 C56,120 52,100 54,84 Z" fill="#5B8C7A"/>'
            f'<path d="M64,92 C76,100 90,112 94,128 C86,136 74,136 68,130 C64,118 62,104 64,92 Z" fill="#8A5C9E"/>'
            f'<path d="{wing}" fill="{light}"/>'
            f'<g clip-path="url(#pg-wing)">'
            f'<path d="M140,116 C150,130 156,144 158,160 M170,118 C180,132 186,146 188,160" fill="none" '
            f'stroke="{dark}" stroke-width="9"/><path d="M206,130 L230,150 L200,160 Z" fill="{dark}"/></g>'
            f'<circle cx="60" cy="58" r="24" fill="{grey}"/>'
            f'<path d="M38,58 L20,66 L38,68 Z" fill="#4E4A48"/><ellipse cx="38" cy="59" rx="4" ry="3" fill="#F4F1EE"/>'
            f'<circle cx="56" cy="54" r="6" fill="#E07A2E"/>{_eye(56, 54, 3.5, "#1B1B1B")}')


def lynx():
    # a lynx standing on long legs with big paws: black tufts on pointed ears, a ruff on the cheeks, a short tail
    # with a black tip, a spotted tawny coat
    coat, far, pale, spot, black = "#C9A06A", "#A8834F", "#F1E3CB", "#7A5530", "#2B2118"
    body = "M78,112 C100,96 170,94 196,110 C214,122 214,156 198,166 C170,180 110,180 88,168 C70,156 64,124 78,112 Z"
    legs = ""
    for x, colour in ((100, far), (184, far), (84, coat), (166, coat)):
        legs += (f'<rect x="{x - 10}" y="148" width="20" height="66" rx="9" fill="{colour}"/>'
                 f'<ellipse cx="{x - 3}" cy="214" rx="16" ry="9" fill="{colour}"/>')
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="4.5" fill="{spot}" opacity="0.75"/>' for x, y in
                    [(112, 120), (136, 114), (160, 118), (184, 126), (124, 140), (150, 138), (176, 146), (104, 150),
                     (140, 158), (196, 140), (84, 190), (166, 192), (88, 168)])
    ruff = ("M30,112 L22,136 L36,130 L34,152 L48,140 L56,158 L64,142 L76,154 L80,136 L92,140 L90,118 Z")
    return (f'<defs>{_clip("lx-body", body)}</defs>'
            f'<ellipse cx="134" cy="222" rx="92" ry="7" fill="#000000" opacity="0.1"/>'
            f'<path d="M196,114 C212,104 222,94 228,82 C236,88 236,98 230,106 C222,116 212,124 200,128 Z" fill="{coat}"/>'
            f'<path d="M222,88 C226,84 229,82 230,80 C236,86 236,96 232,102 Z" fill="{black}"/>'
            f'{legs}<path d="{body}" fill="{coat}"/>'
            f'<g clip-path="url(#lx-body)"><ellipse cx="140" cy="178" rx="60" ry="16" fill="{pale}"/>{spots}</g>'
            f'<path d="M38,70 L40,26 L66,56 Z" fill="{coat}"/><path d="M44,62 L42,36 L58,56 Z" fill="{black}" opacity="0.8"/>'
            f'<path d="M78,58 L96,20 L104,64 Z" fill="{far}"/><path d="M84,58 L95,32 L100,60 Z" fill="{black}" opacity="0.8"/>'
            f'<path d="M40,26 L40,8 M96,20 L100,4" stroke="{black}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="{ruff}" fill="{pale}"/>'
            f'<circle cx="64" cy="96" r="38" fill="{coat}"/>'
            f'<ellipse cx="52" cy="114" rx="22" ry="15" fill="{pale}"/>'
            f'<path d="M30,108 C36,112 40,112 44,110" fill="none" stroke="{spot}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M34,102 L44,102 L39,108 Z" fill="#8D4B3E"/>'
            f'<path d="M39,108 L39,116 M39,116 C35,120 31,120 28,118 M39,116 C43,121 48,121 52,118" fill="none" '
            f'stroke="{black}" stroke-width="2.5" stroke-linecap="round"/>'
            f'<ellipse cx="50" cy="88" rx="7" ry="6" fill="#C8D84A"/><ellipse cx="51" cy="88" rx="2.5" ry="5" fill="{black}"/>'
            f'<ellipse cx="78" cy="86" rx="7" ry="6" fill="#C8D84A"/><ellipse cx="79" cy="86" rx="2.5" ry="5" fill="{black}"/>'
            f'<path d="M56,70 L58,80 M66,68 L66,78 M76,70 L74,78" stroke="{spot}" stroke-width="3" stroke-linecap="round"/>')


DRAWINGS = {"lynx": lynx, "mongoose": mongoose, "donkey": donkey, "sparrow": sparrow, "great-tit": great_tit,
            "bullfinch": bullfinch, "pigeon": pigeon}
