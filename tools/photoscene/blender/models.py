# The geometry of every kind of kinds.py, built from a few parametric shapes: lathed
# profiles (cups, bottles, fruit, tops), bevelled boxes (books, blocks, soap) and spheres.
# Each builder takes an entry (its "shape" stretches proportions, "count" and "open" where
# the kind has them) and returns its parts as (part name, object), standing on z = 0 and
# centred on the origin, the front towards -y.
import math

import bmesh
import bpy

TAU = 2 * math.pi


def _object(name, bm, smooth=True):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    if smooth:
        me.polygons.foreach_set("use_smooth", [True] * len(me.polygons))
        me.use_auto_smooth = True
        me.auto_smooth_angle = math.radians(50)
    obj = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def lathe(prof, segs=40, loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    """Spins a (radius, height) profile round the z axis."""
    bm = bmesh.new()
    vs = [bm.verts.new((max(r, 0.0), 0.0, z)) for r, z in prof]
    es = [bm.edges.new((vs[i], vs[i + 1])) for i in range(len(vs) - 1)]
    bmesh.ops.spin(bm, geom=vs + es, cent=(0, 0, 0), axis=(0, 0, 1), angle=TAU, steps=segs,
                   use_merge=True)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-7)
    o = _object("lathe", bm)
    o.location, o.rotation_euler, o.scale = loc, rot, scale
    return o


def cyl(r, h, z0=0.0, segs=36, **kw):
    return lathe([(0, z0), (r, z0), (r, z0 + h), (0, z0 + h)], segs, **kw)


def ring(R, r, segs=36, rsegs=14, **kw):
    """A torus round the z axis: handles, rims, donuts."""
    prof = [(R + r * math.cos(TAU * i / rsegs), r * math.sin(TAU * i / rsegs)) for i in range(rsegs + 1)]
    return lathe(prof, segs, **kw)


def sphere(r, loc=(0, 0, 0), scale=(1, 1, 1), segs=24):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segs, v_segments=segs // 2, radius=r)
    o = _object("sphere", bm)
    o.location, o.scale = loc, scale
    return o


def box(w, d, h, loc=(0, 0, 0), rot=(0, 0, 0), bevel=0.004):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.translate(bm, verts=bm.verts, vec=(0, 0, 0.5))
    bmesh.ops.scale(bm, verts=bm.verts, vec=(w, d, h))
    o = _object("box", bm, smooth=False)
    if bevel > 0:
        m = o.modifiers.new("bevel", "BEVEL")
        m.width = min(bevel, 0.45 * min(w, d, h))
        m.segments = 3
        o.data.polygons.foreach_set("use_smooth", [True] * len(o.data.polygons))
        o.data.use_auto_smooth = True
        o.data.auto_smooth_angle = math.radians(35)
    o.location, o.rotation_euler = loc, rot
    return o


def handle(x, z, size, thick=0.006):
    """A cup's handle: a ring standing on its edge at the side."""
    return ring(size, thick, segs=24, rsegs=10, loc=(x, 0, z), rot=(math.pi / 2, 0, 0))


def cup_profile(r, h, wall=0.004, flare=1.0, foot=0.8):
    return [(0, 0), (r * foot, 0), (r, h * 0.15), (r * flare, h), (r * flare - wall, h),
            (r - wall, h * 0.15), (0, wall * 2)]


def flame(z):
    return sphere(0.006, loc=(0, 0, z + 0.01), scale=(1, 1, 2.2), segs=12)


def b_mug(e):
    s = e["shape"]
    h = 0.095 * s
    return [("body", lathe(cup_profile(0.042, h, flare=1.0, foot=0.95))),
            ("handle", handle(0.05, h * 0.5, 0.022))]


def _saucer(r):
    return lathe([(0, 0), (r * 0.6, 0), (r, 0.012), (r * 0.97, 0.014), (r * 0.55, 0.006), (0, 0.006)])


def b_teacup(e):
    s = e["shape"]
    h = 0.055 * s
    body = lathe(cup_profile(0.035, h, flare=1.35, foot=0.6), loc=(0, 0, 0.006))
    return [("saucer", _saucer(0.075)), ("body", body), ("handle", handle(0.05, 0.006 + h * 0.55, 0.016, 0.005))]


def b_espresso(e):
    h = 0.045 * e["shape"]
    return [("saucer", _saucer(0.055)), ("body", lathe(cup_profile(0.027, h, 1.1, 0.8), loc=(0, 0, 0.006))),
            ("handle", handle(0.034, 0.006 + h * 0.5, 0.011, 0.004))]


def b_tumbler(e):
    h = 0.10 * e["shape"]
    return [("glass", lathe(cup_profile(0.032, h, 1.12, 1.0, ) )),
            ("drink", cyl(0.032, h * 0.6, 0.006))]


def b_wine_glass(e):
    h = 0.17 * e["shape"]
    prof = [(0, 0), (0.035, 0), (0.035, 0.003), (0.005, 0.006), (0.004, h * 0.5), (0.03, h * 0.62),
            (0.04, h * 0.8), (0.035, h), (0.033, h), (0.037, h * 0.8), (0.028, h * 0.64), (0, h * 0.56)]
    return [("glass", lathe(prof)), ("drink", lathe([(0, h * 0.57), (0.028, h * 0.65), (0.035, h * 0.72), (0, h * 0.72)]))]


def _bowl(r, h):
    return lathe([(0, 0), (r * 0.45, 0), (r * 0.5, 0.006), (r * 0.85, h * 0.45), (r, h), (r - 0.005, h),
                  (r * 0.8, h * 0.45), (0, 0.01)], 48)


def b_bowl(e):
    return [("body", _bowl(0.085, 0.065 * e["shape"]))]


def b_cereal_bowl(e):
    h = 0.07 * e["shape"]
    return [("body", _bowl(0.08, h)), ("filling", cyl(0.07, 0.001, h * 0.7))]


def _plate(r, h):
    return lathe([(0, 0), (r * 0.6, 0), (r * 0.65, 0.006), (r * 0.7, h * 0.5), (r, h), (r - 0.006, h),
                  (r * 0.7, h * 0.6), (0, h * 0.5)], 56)


def b_plate(e):
    return [("body", _plate(0.13, 0.022))]


def b_side_plate(e):
    return [("body", _plate(0.095, 0.018)), ("rim", ring(0.09, 0.003, 56, 8, loc=(0, 0, 0.017)))]


def b_bottle(e):
    h = 0.26 * e["shape"]
    prof = [(0, 0), (0.035, 0), (0.036, 0.01), (0.036, h * 0.62), (0.014, h * 0.8), (0.012, h * 0.97), (0, h * 0.97)]
    return [("glass", lathe(prof)), ("label", cyl(0.0365, h * 0.25, h * 0.25)),
            ("cap", cyl(0.0135, h * 0.05, h * 0.95))]


def b_jar(e):
    h = 0.12 * e["shape"]
    parts = [("glass", lathe([(0, 0), (0.045, 0), (0.047, 0.01), (0.047, h * 0.85), (0.04, h * 0.92),
                              (0.04, h), (0.036, h), (0.036, h * 0.9), (0.043, h * 0.84), (0, 0.004)])),
             ("contents", lathe([(0, 0.005), (0.043, 0.005), (0.043, h * 0.7), (0, h * 0.72)])),
             ("label", cyl(0.0475, h * 0.35, h * 0.2))]
    lid = cyl(0.043, 0.018, h)
    if e.get("open"):
        lid.location, lid.rotation_euler = (0.085, -0.02, -h + 0.018), (math.pi, 0, 0)
    parts.append(("lid", lid))
    return parts


def b_milk_jug(e):
    h = 0.13 * e["shape"]
    body = lathe([(0, 0), (0.045, 0), (0.048, h * 0.3), (0.036, h * 0.75), (0.042, h), (0.038, h),
                  (0.032, h * 0.75), (0.042, h * 0.3), (0, 0.006)])
    return [("body", body), ("handle", handle(0.045, h * 0.55, 0.028))]


def b_teapot(e):
    s = e["shape"]
    body = lathe([(0, 0), (0.06, 0), (0.085, 0.04), (0.085 * s, 0.07), (0.06, 0.115), (0.04, 0.12), (0, 0.12)])
    spout = lathe([(0.014, 0), (0.008, 0.085), (0, 0.085)], 16, loc=(-0.07, 0, 0.04), rot=(0, -0.8, 0))
    lid = lathe([(0, 0.12), (0.045, 0.12), (0.035, 0.135), (0.008, 0.14), (0.012, 0.16), (0, 0.16)])
    if e.get("open"):
        lid.location, lid.rotation_euler = (0.14, 0.05, -0.12), (0, 0, 0)
    return [("body", body), ("spout", spout), ("lid", lid), ("handle", handle(0.085, 0.075, 0.035, 0.008))]


def b_egg_cup(e):
    return [("body", lathe([(0, 0), (0.028, 0), (0.012, 0.02), (0.012, 0.035), (0.026, 0.06), (0.024, 0.06),
                            (0.01, 0.04), (0, 0.04)])),
            ("egg", sphere(0.02, loc=(0, 0, 0.07), scale=(1, 1, 1.3 * e["shape"])))]


def b_candle(e):
    h = 0.14 * e["shape"]
    return [("wax", cyl(0.025, h)), ("flame", flame(h))]


def b_candlestick(e):
    n = e.get("count", 1)
    parts = [("base", lathe([(0, 0), (0.06, 0), (0.05, 0.01), (0.012, 0.02), (0.012, 0.05), (0, 0.05)]))]
    xs = [0.0] if n == 1 else [(-0.045 + 0.09 * i / (n - 1)) for i in range(n)]
    if n > 1:
        parts.append(("base", box(0.11, 0.015, 0.01, loc=(0, 0, 0.05), bevel=0.003)))
    for x in xs:
        h = 0.12 * e["shape"] * (1 - 0.15 * abs(x) / 0.045)
        parts.append(("wax", cyl(0.011, h, 0.06, loc=(x, 0, 0))))
        f = flame(0.06 + h)
        f.location.x = x
        parts.append(("flame", f))
    return parts


def b_vase_flowers(e):
    s = e["shape"]
    parts = [("vase", lathe([(0, 0), (0.045, 0), (0.055, 0.05), (0.03, 0.14 * s), (0.035, 0.16 * s),
                             (0.03, 0.16 * s), (0, 0.02)]))]
    n = e.get("count", 3)
    for i in range(n):
        a = TAU * i / n + 0.4
        lean = 0.25 + 0.1 * (i % 2)
        top = (math.sin(lean) * math.cos(a) * 0.15, math.sin(lean) * math.sin(a) * 0.15, 0.16 * s + 0.14)
        st = cyl(0.003, 0.16, 0, 8, loc=(0, 0, 0.14 * s), rot=(-lean * math.sin(a), lean * math.cos(a), 0))
        parts.append(("stems", st))
        parts.append(("flowers", sphere(0.022, loc=top, scale=(1, 1, 0.55))))
    return parts


def b_potted_plant(e):
    s = e["shape"]
    parts = [("pot", lathe([(0, 0), (0.05, 0), (0.065, 0.1), (0.07, 0.11), (0.06, 0.11), (0, 0.09)]))]
    for i in range(7):
        a = TAU * i / 7
        parts.append(("leaves", sphere(0.04, loc=(0.05 * math.cos(a), 0.05 * math.sin(a), 0.14 + 0.05 * s + 0.02 * (i % 3)),
                                       scale=(1.2, 0.5, 0.35 + 0.1 * (i % 2)))))
        parts[-1][1].rotation_euler = (0.5 * math.cos(a), -0.5 * math.sin(a), a)
    parts.append(("leaves", sphere(0.045, loc=(0, 0, 0.2 * s), scale=(1, 1, 0.8))))
    return parts


def b_cactus(e):
    n = e.get("count", 1)
    parts = [("pot", lathe([(0, 0), (0.04, 0), (0.05, 0.07), (0.045, 0.07), (0, 0.06)]))]
    parts.append(("cactus", sphere(0.028, loc=(0, 0, 0.11), scale=(1, 1, 2.2 * e["shape"]))))
    for i in range(n - 1):
        x = 0.03 if i == 0 else -0.028
        parts.append(("cactus", sphere(0.012, loc=(x, 0, 0.12 + 0.02 * i), scale=(1, 1, 2.0))))
    return parts


def _fruit(r, squash=1.0, top=0.0):
    prof = []
    for i in range(17):
        t = math.pi * i / 16
        rr = r * math.sin(t) * (1 + top * (1 - math.cos(t)) / 2)
        prof.append((rr, r * squash * (1 - math.cos(t))))
    prof[0] = (0, r * squash * 0.12)  # the dimple at the bottom
    prof[-1] = (0, 2 * r * squash - r * 0.15)
    return lathe(prof, 32)


def b_apple(e):
    r = 0.04
    return [("skin", _fruit(r, 0.9 * e["shape"], 0.15)), ("stalk", cyl(0.002, 0.018, r * 1.6, 8))]


def b_orange(e):
    return [("skin", _fruit(0.042, 0.95 * e["shape"]))]


def b_lemon(e):
    o = sphere(0.03, loc=(0, 0, 0.03), scale=(1.4 * e["shape"], 1, 1))
    return [("skin", o)]


def b_pear(e):
    s = e["shape"]
    prof = [(0, 0.004), (0.03, 0.005), (0.04, 0.03), (0.036, 0.055), (0.022, 0.08 * s), (0.014, 0.1 * s), (0, 0.106 * s)]
    return [("skin", lathe(prof, 32)), ("stalk", cyl(0.002, 0.02, 0.104 * s, 8))]


def b_tomato(e):
    return [("skin", _fruit(0.035, 0.8 * e["shape"])), ("calyx", cyl(0.012, 0.003, 0.055, 10))]


def b_onion(e):
    s = e["shape"]
    return [("skin", lathe([(0, 0), (0.02, 0.003), (0.04, 0.03), (0.035, 0.055), (0.012, 0.075 * s),
                            (0.003, 0.095 * s), (0, 0.095 * s)], 32))]


def b_bell_pepper(e):
    s = e["shape"]
    parts = []
    for i in range(4):
        a = TAU * i / 4
        parts.append(("skin", sphere(0.026, loc=(0.016 * math.cos(a), 0.016 * math.sin(a), 0.045 * s), scale=(1, 1, 1.6 * s))))
    parts.append(("stalk", cyl(0.005, 0.02, 0.085 * s, 10)))
    return parts


def b_carrot(e):
    L = 0.16 * e["shape"]
    root = lathe([(0, 0), (0.018, 0.01), (0.012, L * 0.7), (0, L)], 24, loc=(-L / 2, 0, 0.016), rot=(0, math.pi / 2, 0))
    top = sphere(0.015, loc=(-L / 2 - 0.02, 0, 0.02), scale=(2.0, 0.6, 0.6))
    return [("root", root), ("top", top)]


def b_eggplant(e):
    return [("skin", sphere(0.03, loc=(0, 0, 0.03), scale=(2.6 * e["shape"], 1, 1))),
            ("cap", cyl(0.014, 0.02, 0, 12, loc=(-0.08 * e["shape"], 0, 0.03), rot=(0, -math.pi / 2, 0)))]


def b_egg(e):
    return [("shell", sphere(0.022, loc=(0, 0, 0.022), scale=(1, 1, 1.3 * e["shape"])))]


def b_cheese(e):
    bm = bmesh.new()
    r, h = 0.09 * e["shape"], 0.055
    pts = [(0, 0), (r, -0.03), (r, 0.03)]
    bot = [bm.verts.new((x, y, 0)) for x, y in pts]
    top = [bm.verts.new((x, y, h)) for x, y in pts]
    bm.faces.new(bot[::-1])
    bm.faces.new(top)
    for i in range(3):
        j = (i + 1) % 3
        bm.faces.new((bot[i], bot[j], top[j], top[i]))
    o = _object("cheese", bm, smooth=False)
    o.location.x = -r / 2
    return [("cheese", o), ("rind", box(0.006, 0.062, h, loc=(r / 2, 0, 0), bevel=0.002))]


def b_bread_loaf(e):
    s = e["shape"]
    return [("crust", box(0.22 * s, 0.11, 0.075, bevel=0.03))]


def b_bun(e):
    return [("crust", sphere(0.05, loc=(0, 0, 0.0), scale=(1, 1, 0.9 * e["shape"]))),
            ("seeds", sphere(0.02, loc=(0, 0, 0.044 * e["shape"]), scale=(1, 1, 0.12)))]


def b_baguette(e):
    L = 0.36 * e["shape"]
    return [("crust", sphere(0.03, loc=(0, 0, 0.022), scale=(L / 0.06, 1, 0.8)))]


def b_donut(e):
    return [("dough", ring(0.032, 0.017, 32, 14, loc=(0, 0, 0.017))),
            ("icing", ring(0.032, 0.0175, 32, 14, loc=(0, 0, 0.021), scale=(1, 1, 0.6)))]


def b_cupcake(e):
    s = e["shape"]
    return [("case", lathe([(0, 0), (0.028, 0), (0.036, 0.04), (0, 0.04)], 24)),
            ("cake", sphere(0.036, loc=(0, 0, 0.04), scale=(1, 1, 0.5))),
            ("icing", lathe([(0, 0.05), (0.032, 0.05), (0.02, 0.07 * s), (0.004, 0.09 * s), (0, 0.09 * s)], 24))]


def b_cookie(e):
    n = e.get("count", 4)
    parts = [("dough", cyl(0.04, 0.01, 0, 28))]
    for i in range(n):
        a = TAU * i / n + 0.3
        parts.append(("chips", sphere(0.006, loc=(0.022 * math.cos(a), 0.022 * math.sin(a), 0.01))))
    return parts


def b_croissant(e):
    parts = []
    for i in range(5):
        a = -1.0 + 0.5 * i
        w = 0.022 * (1.0 - abs(i - 2) * 0.22)
        parts.append(("crust", sphere(w, loc=(0.06 * math.sin(a), 0.04 * math.cos(a) - 0.02, w * 0.8), scale=(1, 1.2, 0.85 * e["shape"]))))
    return parts


def b_pie(e):
    return [("dish", lathe([(0, 0), (0.09, 0), (0.11, 0.035), (0.105, 0.035), (0.085, 0.008), (0, 0.008)], 48)),
            ("crust", lathe([(0, 0.03), (0.1, 0.03), (0.1, 0.04), (0.06, 0.045 * e["shape"]), (0, 0.048 * e["shape"])], 48))]


def _book(w, d, h, open_=False):
    if open_:
        return [("cover", box(w * 2.05, d * 1.02, 0.004, bevel=0.001)),
                ("pages", box(w * 0.98, d * 0.95, h * 0.5, loc=(-w * 0.5, 0, 0.004), rot=(0, 0.04, 0), bevel=0.002)),
                ("pages", box(w * 0.98, d * 0.95, h * 0.5, loc=(w * 0.5, 0, 0.004), rot=(0, -0.04, 0), bevel=0.002))]
    return [("cover", box(w, d, h, bevel=0.002)),
            ("pages", box(w * 0.96, d * 1.005, h * 0.8, loc=(0.004, 0, h * 0.1), bevel=0.0))]


def b_book(e):
    return _book(0.15 * e["shape"], 0.21, 0.028, e.get("open"))


def b_standing_book(e):
    h = 0.22 * e["shape"]
    return [("cover", box(0.035, 0.16, h, bevel=0.003)),
            ("pages", box(0.03, 0.155, h * 0.96, loc=(0, 0.004, h * 0.02), bevel=0.0))]


def b_book_stack(e):
    parts = []
    z = 0.0
    for i in range(e.get("count", 3)):
        th = 0.025 + 0.008 * (i % 2)
        w = 0.2 - 0.02 * (i % 3)
        for name, o in _book(w * e["shape"], 0.15 - 0.01 * (i % 2), th):
            o.location.z += z
            o.rotation_euler.z += 0.08 * ((i * 7) % 3 - 1)
            parts.append((name, o))
        z += th
    return parts


def b_notebook(e):
    return [("cover", box(0.14 * e["shape"], 0.2, 0.012, bevel=0.002)),
            ("pages", box(0.135 * e["shape"], 0.195, 0.01, loc=(0, 0, 0.001), bevel=0.0)),
            ("band", box(0.006, 0.202, 0.0125, loc=(0.05, 0, 0), bevel=0.0))]


def b_pencil(e):
    L = 0.17 * e["shape"]
    rot = (0, math.pi / 2, 0)
    body = lathe([(0, 0), (0.0038, 0), (0.0038, L), (0, L)], 6, loc=(-L / 2, 0, 0.004), rot=rot)
    tip = lathe([(0.0038, 0), (0.0, 0.02), (0, 0)], 12, loc=(L / 2, 0, 0.004), rot=rot)
    er = lathe([(0, 0), (0.0038, 0), (0.0038, 0.012), (0, 0.012)], 12, loc=(-L / 2 - 0.012, 0, 0.004), rot=rot)
    return [("wood", body), ("tip", tip), ("eraser", er)]


def b_pen(e):
    L = 0.14 * e["shape"]
    rot = (0, math.pi / 2, 0)
    return [("barrel", lathe([(0.0, 0), (0.002, 0), (0.0048, 0.015), (0.0048, L), (0, L)], 16, loc=(-L / 2, 0, 0.005), rot=rot)),
            ("cap", lathe([(0, 0), (0.0052, 0), (0.0052, 0.05), (0, 0.052)], 16, loc=(L / 2 - 0.05, 0, 0.005), rot=rot))]


def b_eraser(e):
    return [("rubber", box(0.05 * e["shape"], 0.022, 0.011, bevel=0.003)),
            ("sleeve", box(0.028, 0.0225, 0.0115, loc=(0.008, 0, 0), bevel=0.001))]


def b_ruler(e):
    L = 0.3 * e["shape"]
    parts = [("body", box(L, 0.03, 0.003, bevel=0.001))]
    for i in range(11):
        parts.append(("marks", box(0.0015, 0.008 if i % 5 else 0.014, 0.0003, loc=(-L * 0.45 + L * 0.09 * i, -0.011, 0.003), bevel=0)))
    return parts


def b_scissors(e):
    s = e["shape"]
    parts = []
    for side in (-1, 1):
        parts.append(("blades", box(0.09 * s, 0.008, 0.003, loc=(0.04 * s, side * 0.004, 0.003), rot=(0, 0, side * 0.12), bevel=0.001)))
        parts.append(("grips", ring(0.013, 0.004, 20, 8, loc=(-0.025, side * 0.018, 0.004))))
    return parts


def b_desk_lamp(e):
    s = e["shape"]
    parts = [("base", cyl(0.07, 0.02, 0, 36))]
    parts.append(("arm", cyl(0.006, 0.2 * s, 0.02, 12, rot=(0, 0.35, 0))))
    top = (0.2 * s * math.sin(0.35), 0, 0.02 + 0.2 * s * math.cos(0.35))
    parts.append(("arm", cyl(0.006, 0.16, 0, 12, loc=top, rot=(0, -0.9, 0))))
    head = (top[0] - 0.16 * math.sin(0.9), 0, top[2] + 0.16 * math.cos(0.9))
    parts.append(("shade", lathe([(0.012, 0), (0.02, 0.005), (0.055, 0.08), (0.052, 0.08), (0.018, 0.008), (0.0, 0.008)], 32,
                                 loc=head, rot=(0, math.pi - 0.6, 0))))
    return parts


def b_table_lamp(e):
    s = e["shape"]
    return [("base", lathe([(0, 0), (0.055, 0), (0.065, 0.06), (0.04, 0.16 * s), (0.012, 0.2 * s), (0.008, 0.26 * s), (0, 0.26 * s)])),
            ("shade", lathe([(0.11, 0.2 * s), (0.07, 0.36 * s), (0.068, 0.36 * s), (0.108, 0.2 * s)], 48))]


def _clock_face(r, z, depth):
    face = cyl(r * 0.86, 0.002, 0, 40, loc=(0, -depth / 2 - 0.001, z), rot=(math.pi / 2, 0, 0))
    hh = box(0.004, 0.001, r * 0.5, loc=(0, -depth / 2 - 0.003, z), rot=(0, 0.9, 0), bevel=0)
    mh = box(0.003, 0.001, r * 0.75, loc=(0, -depth / 2 - 0.004, z), rot=(0, -0.5, 0), bevel=0)
    return [("face", face), ("hands", hh), ("hands", mh)]


def b_clock(e):
    r = 0.07 * e["shape"]
    case = cyl(r, 0.04, 0, 40, loc=(0, 0.02, r + 0.01), rot=(math.pi / 2, 0, 0))
    return [("case", case)] + _clock_face(r, r + 0.01, 0.04)


def b_alarm_clock(e):
    r = 0.05 * e["shape"]
    parts = [("case", cyl(r, 0.035, 0, 40, loc=(0, 0.0175, r + 0.012), rot=(math.pi / 2, 0, 0)))]
    parts += _clock_face(r, r + 0.012, 0.035)
    for side in (-1, 1):
        parts.append(("bells", sphere(0.02, loc=(side * r * 0.7, 0, 2 * r + 0.012), scale=(1, 1, 0.7))))
        parts.append(("case", cyl(0.003, 0.015, 0, 8, loc=(side * r * 0.6, 0, 0), rot=(0, side * 0.3, 0))))
    return parts


def b_picture_frame(e):
    h = 0.18 * e["shape"]
    return [("frame", box(0.14, 0.015, h, loc=(0, 0, 0), rot=(-0.2, 0, 0), bevel=0.004)),
            ("picture", box(0.11, 0.002, h * 0.78, loc=(0, -0.0085 * math.cos(0.2) - 0.002, h * 0.11 * math.cos(0.2) + 0.002), rot=(-0.2, 0, 0), bevel=0))]


def b_spool(e):
    h = 0.05 * e["shape"]
    return [("reel", lathe([(0, 0), (0.025, 0), (0.025, 0.005), (0.012, 0.006), (0.012, h - 0.006), (0.025, h - 0.005), (0.025, h), (0, h)])),
            ("thread", cyl(0.02, h - 0.012, 0.006))]


def b_button(e):
    n = e.get("count", 4)
    body = lathe([(0, 0.002), (0.018, 0), (0.022, 0.004), (0.02, 0.008), (0.015, 0.006), (0, 0.005)], 32)
    if n:  # the holes, as dark dents: small spheres sunk into the face
        pass
    parts = [("button", body)]
    for i in range(n):
        a = TAU * i / n + 0.7
        parts.append(("button", cyl(0.003, 0.0025, 0.0045, 10, loc=(0.007 * math.cos(a), 0.007 * math.sin(a), 0))))
    return parts


def b_yarn_ball(e):
    r = 0.045 * e["shape"]
    parts = [("yarn", sphere(r, loc=(0, 0, r)))]
    for i in range(3):
        parts.append(("yarn", ring(r * 0.98, 0.004, 36, 6, loc=(0, 0, r), rot=(0.6 * i, 1.0 * i, 0))))
    return parts


def b_tape_roll(e):
    w = 0.02 * e["shape"]
    return [("tape", lathe([(0.025, 0), (0.045, 0), (0.045, w), (0.025, w), (0.025, 0)], 40)),
            ("core", lathe([(0.02, 0), (0.025, 0), (0.025, w), (0.02, w), (0.02, 0)], 40))]


def b_pin_cushion(e):
    parts = [("cushion", sphere(0.04, loc=(0, 0, 0.02), scale=(1, 1, 0.7 * e["shape"])))]
    n = e.get("count", 5)
    for i in range(n):
        a = TAU * i / n
        p = (0.022 * math.cos(a), 0.022 * math.sin(a), 0.045)
        parts.append(("pins", sphere(0.005, loc=(p[0], p[1], p[2] + 0.012))))
        parts.append(("pins", cyl(0.0008, 0.02, 0, 6, loc=p)))
    return parts


def b_paint_pot(e):
    h = 0.04 * e["shape"]
    lid = cyl(0.029, 0.01, h)
    if e.get("open"):
        lid.location, lid.rotation_euler = (0.06, 0.01, -h), (0, 0, 0)
    return [("jar", lathe([(0, 0), (0.027, 0), (0.028, h), (0.025, h), (0.024, 0.003), (0, 0.003)])),
            ("paint", cyl(0.024, h * 0.75, 0.003)), ("lid", lid)]


def b_toy_block(e):
    a = 0.055 * e["shape"]
    return [("block", box(a, a, a, bevel=0.004))]


def b_block_tower(e):
    parts = []
    z = 0
    for i in range(e.get("count", 3)):
        a = 0.05 - 0.006 * i
        parts.append(("blocks", box(a, a, a, loc=(0, 0, z), rot=(0, 0, 0.3 * ((i * 5) % 3 - 1)), bevel=0.003)))
        z += a
    return parts


def b_ball(e):
    r = 0.055 * e["shape"]
    return [("ball", sphere(r, loc=(0, 0, r), segs=32))]


def b_toy_car(e):
    s = e["shape"]
    parts = [("body", box(0.14 * s, 0.06, 0.035, loc=(0, 0, 0.014), bevel=0.01)),
             ("body", box(0.07 * s, 0.052, 0.03, loc=(-0.01, 0, 0.048), bevel=0.01)),
             ("windows", box(0.072 * s, 0.054, 0.02, loc=(-0.01, 0, 0.052), bevel=0.006))]
    for x in (-0.045 * s, 0.045 * s):
        for y in (-0.03, 0.03):
            parts.append(("wheels", cyl(0.015, 0.012, -0.006, 20, loc=(x, y, 0.015), rot=(math.pi / 2, 0, 0))))
    return parts


def b_spinning_top(e):
    s = e["shape"]
    return [("top", lathe([(0, 0), (0.01, 0.01), (0.045, 0.04 * s), (0.042, 0.05 * s), (0.012, 0.06 * s), (0, 0.06 * s)], 40)),
            ("spindle", cyl(0.005, 0.035, 0.058 * s, 12))]


def b_ring_stack(e):
    n = e.get("count", 4)
    parts = [("pole", cyl(0.05, 0.012, 0, 32)), ("pole", cyl(0.008, 0.04 + 0.028 * 5, 0.012, 12))]
    for i in range(n):
        R = 0.04 - 0.005 * i
        parts.append(("rings", ring(R * e["shape"], 0.013, 32, 12, loc=(0, 0, 0.025 + 0.026 * i))))
    return parts


def b_dice(e):
    a = 0.035 * e["shape"]
    parts = [("die", box(a, a, a, bevel=0.005))]
    for x, y in ((0, 0), (0.25, 0.25), (-0.25, -0.25)):
        parts.append(("pips", sphere(a * 0.09, loc=(x * a, y * a, a), scale=(1, 1, 0.3))))
    for x, z in ((0.25, 0.25), (-0.25, 0.75)):
        parts.append(("pips", sphere(a * 0.09, loc=(x * a, -a / 2, z * a + a * 0.25), scale=(1, 0.3, 1))))
    return parts


def b_rubber_duck(e):
    s = e["shape"]
    return [("duck", sphere(0.045, loc=(0, 0, 0.035), scale=(1.3, 1, 0.8))),
            ("duck", sphere(0.027 * s, loc=(-0.03, 0, 0.08))),
            ("beak", sphere(0.012, loc=(-0.058, 0, 0.078), scale=(1.4, 1, 0.5)))]


def b_drum(e):
    h = 0.08 * e["shape"]
    return [("shell", cyl(0.075, h, 0, 40)), ("skin", cyl(0.078, 0.006, h, 40)), ("skin", cyl(0.078, 0.006, 0, 40))]


def b_soap_bar(e):
    return [("soap", box(0.09 * e["shape"], 0.055, 0.025, bevel=0.01))]


def b_soap_pump(e):
    h = 0.15 * e["shape"]
    return [("body", lathe([(0, 0), (0.035, 0), (0.038, h * 0.2), (0.036, h * 0.85), (0.014, h), (0, h)])),
            ("pump", cyl(0.008, 0.03, h)), ("pump", box(0.04, 0.014, 0.01, loc=(-0.012, 0, h + 0.03), bevel=0.003))]


def b_toothbrush_cup(e):
    parts = [("cup", lathe(cup_profile(0.035, 0.1, 1.05, 1.0)))]
    n = e.get("count", 2)
    for i in range(n):
        a = -0.2 + 0.2 * i
        parts.append(("brushes", box(0.008, 0.006, 0.17, loc=(0.01 * i - 0.01, 0.005 * i, 0.01), rot=(0, a, 0), bevel=0.002)))
        parts.append(("brushes", box(0.01, 0.012, 0.025, loc=(0.01 * i - 0.01 + 0.17 * math.sin(a), 0.005 * i - 0.006, 0.17 * math.cos(a)), rot=(0, a, 0), bevel=0.002)))
    return parts


def b_towel_roll(e):
    L = 0.2 * e["shape"]
    return [("towel", lathe([(0.0, 0), (0.04, 0), (0.04, L), (0.0, L)], 32, loc=(-L / 2, 0, 0.04), rot=(0, math.pi / 2, 0))),
            ("towel", ring(0.04, 0.003, 32, 6, loc=(0, 0, 0.04), rot=(0, math.pi / 2, 0)))]


def b_cream_jar(e):
    h = 0.045 * e["shape"]
    lid = cyl(0.046, 0.015, h)
    if e.get("open"):
        lid.location, lid.rotation_euler = (0.085, 0.0, -h), (0, 0, 0)
    return [("jar", lathe([(0, 0), (0.044, 0), (0.045, h), (0, h)], 40)), ("lid", lid)]


def b_sponge(e):
    return [("sponge", box(0.1 * e["shape"], 0.065, 0.035, bevel=0.006))]


def _box_with_lid(w, d, h, e, ribbon=False):
    parts = [("box", box(w, d, h - 0.015, bevel=0.003))]
    lid = box(w + 0.006, d + 0.006, 0.02, loc=(0, 0, h - 0.02), bevel=0.003)
    if e.get("open"):
        lid.location = (0.0, d * 0.5 + 0.015, h - 0.015)
        lid.rotation_euler = (1.2, 0, 0)
    parts.append(("lid", lid))
    if ribbon:
        parts.append(("ribbon", box(0.012, d + 0.008, h - 0.014, bevel=0.001)))
        parts.append(("ribbon", box(w + 0.008, 0.012, h - 0.014, bevel=0.001)))
        if not e.get("open"):
            parts.append(("ribbon", ring(0.018, 0.005, 20, 8, loc=(0, 0, h + 0.01), rot=(math.pi / 2, 0, 0.4))))
    return parts


def b_gift_box(e):
    a = 0.12 * e["shape"]
    return _box_with_lid(a, a * 0.9, 0.09, e, ribbon=True)


def b_storage_box(e):
    return _box_with_lid(0.22 * e["shape"], 0.16, 0.1, e)


def b_tin_can(e):
    h = 0.11 * e["shape"]
    return [("can", cyl(0.037, h, 0, 36)), ("label", cyl(0.0375, h * 0.78, h * 0.11, 36))]


BUILDERS = {name[2:]: f for name, f in globals().items() if name.startswith("b_")}


def build(entry):
    return BUILDERS[entry["kind"]](entry)
