# Materials of our own, as Cycles node trees: every part of a model names one of these
# with its colour(s) and a pattern. Patterns are printed in the object's own coordinates,
# so they stay on the thing when it moves, turns or grows, and no UV maps are needed.
import bpy

# What each material is: (roughness, metallic, transmission, specular, sheen)
SURFACES = {
    "ceramic": (0.12, 0.0, 0.0, 0.5, 0.0),
    "glass": (0.02, 0.0, 1.0, 0.5, 0.0),
    "metal": (0.25, 1.0, 0.0, 0.5, 0.0),
    "wood": (0.55, 0.0, 0.0, 0.3, 0.0),
    "fabric": (0.95, 0.0, 0.0, 0.2, 1.0),
    "paper": (0.7, 0.0, 0.0, 0.2, 0.0),
    "plastic": (0.3, 0.0, 0.0, 0.5, 0.0),
    "organic": (0.45, 0.0, 0.0, 0.4, 0.0),
    "wax": (0.4, 0.0, 0.0, 0.3, 0.0),
    "rubber": (0.8, 0.0, 0.0, 0.2, 0.0),
    "flame": (0.5, 0.0, 0.0, 0.0, 0.0),
}
PATTERNS = ("plain", "stripes", "dots", "checks", "band")


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _rgba(color):
    return tuple(srgb_to_linear(c) for c in color) + (1.0,)


_cache = {}


def material(spec):
    """A material for a part's spec: {"mat", "color", "color2", "pattern", "scale"}."""
    key = repr(sorted(spec.items()))
    if key in _cache:
        return _cache[key]
    kind = spec.get("mat", "plastic")
    rough, metal, trans, spec_, sheen = SURFACES[kind]
    m = bpy.data.materials.new("m%d" % len(_cache))
    m.use_nodes = True
    nt = m.node_tree
    nodes, links = nt.nodes, nt.links
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    bsdf.inputs["Transmission"].default_value = trans
    bsdf.inputs["Specular"].default_value = spec_
    bsdf.inputs["Sheen"].default_value = sheen
    if kind == "glass":
        bsdf.inputs["IOR"].default_value = 1.45
    a = _rgba(spec.get("color", (0.8, 0.8, 0.8)))
    b = _rgba(spec.get("color2", (0.95, 0.95, 0.92)))
    scale = spec.get("scale", 1.0)
    coord = nodes.new("ShaderNodeTexCoord")
    mapping = nodes.new("ShaderNodeMapping")
    mapping.inputs["Scale"].default_value = (scale, scale, scale)
    links.new(coord.outputs["Object"], mapping.inputs["Vector"])
    vec = mapping.outputs["Vector"]

    def mix(fac):
        mx = nodes.new("ShaderNodeMixRGB")
        mx.inputs[1].default_value = a
        mx.inputs[2].default_value = b
        links.new(fac, mx.inputs[0])
        return mx.outputs[0]

    pattern = spec.get("pattern", "plain")
    color = None
    if pattern == "stripes":
        w = nodes.new("ShaderNodeTexWave")
        w.wave_profile = "SIN"
        w.bands_direction = "Z"
        w.inputs["Scale"].default_value = 4.0
        links.new(vec, w.inputs["Vector"])
        ramp = nodes.new("ShaderNodeMath")
        ramp.operation = "GREATER_THAN"
        ramp.inputs[1].default_value = 0.5
        links.new(w.outputs["Fac"], ramp.inputs[0])
        color = mix(ramp.outputs[0])
    elif pattern == "dots":
        v = nodes.new("ShaderNodeTexVoronoi")
        v.inputs["Scale"].default_value = 9.0
        v.inputs["Randomness"].default_value = 0.0
        links.new(vec, v.inputs["Vector"])
        lt = nodes.new("ShaderNodeMath")
        lt.operation = "LESS_THAN"
        lt.inputs[1].default_value = 0.22
        links.new(v.outputs["Distance"], lt.inputs[0])
        color = mix(lt.outputs[0])
    elif pattern == "checks":
        c = nodes.new("ShaderNodeTexChecker")
        c.inputs["Scale"].default_value = 6.0
        links.new(vec, c.inputs["Vector"])
        color = mix(c.outputs["Fac"])
    elif pattern == "band":  # a printed label round the middle
        sep = nodes.new("ShaderNodeSeparateXYZ")
        links.new(coord.outputs["Generated"], sep.inputs[0])
        lo = nodes.new("ShaderNodeMath")
        lo.operation = "COMPARE"
        lo.inputs[1].default_value = 0.5
        lo.inputs[2].default_value = 0.18
        links.new(sep.outputs["Z"], lo.inputs[0])
        color = mix(lo.outputs[0])
    if kind == "wood":  # grain: rings stretched along the board, two tones
        w = nodes.new("ShaderNodeTexWave")
        w.wave_type = "RINGS"
        w.inputs["Scale"].default_value = 2.0
        w.inputs["Distortion"].default_value = 6.0
        w.inputs["Detail"].default_value = 3.0
        st = nodes.new("ShaderNodeMapping")
        st.inputs["Scale"].default_value = (1.0 * scale, 12.0 * scale, 1.0 * scale)
        links.new(coord.outputs["Object"], st.inputs["Vector"])
        links.new(st.outputs["Vector"], w.inputs["Vector"])
        dark = nodes.new("ShaderNodeMixRGB")
        dark.inputs[1].default_value = a
        dark.inputs[2].default_value = tuple(x * 0.55 for x in a[:3]) + (1.0,)
        f = nodes.new("ShaderNodeMath")
        f.operation = "MULTIPLY"
        f.inputs[1].default_value = 0.6
        links.new(w.outputs["Fac"], f.inputs[0])
        links.new(f.outputs[0], dark.inputs[0])
        color = dark.outputs[0]
    if kind in ("fabric", "paper", "organic", "rubber"):  # weave or fibre as fine bump
        n = nodes.new("ShaderNodeTexNoise") if kind != "fabric" else nodes.new("ShaderNodeTexWave")
        if kind == "fabric":
            n.bands_direction = "X"
            n.inputs["Scale"].default_value = 60.0
        else:
            n.inputs["Scale"].default_value = {"paper": 80.0, "organic": 25.0, "rubber": 40.0}[kind]
        mp = nodes.new("ShaderNodeMapping")
        mp.inputs["Scale"].default_value = (10, 10, 10)
        links.new(coord.outputs["Object"], mp.inputs["Vector"])
        links.new(mp.outputs["Vector"], n.inputs["Vector"])
        bump = nodes.new("ShaderNodeBump")
        bump.inputs["Strength"].default_value = 0.15 if kind != "fabric" else 0.35
        links.new(n.outputs["Fac"], bump.inputs["Height"])
        links.new(bump.outputs["Normal"], bsdf.inputs["Normal"])
    if color is None:
        bsdf.inputs["Base Color"].default_value = a
    else:
        links.new(color, bsdf.inputs["Base Color"])
    if kind == "glass":
        bsdf.inputs["Base Color"].default_value = tuple(0.75 + 0.25 * x for x in a[:3]) + (1,)
    if kind == "flame":
        bsdf.inputs["Emission"].default_value = (1.0, 0.55, 0.15, 1)
        bsdf.inputs["Emission Strength"].default_value = 6.0
    _cache[key] = m
    return m
