# Renders one rendered level's pictures: run as
#   blender -b --factory-startup --python-exit-code 1 --python photoscene.py -- JOB.json
# JOB: {"theme", "seed", "tiny", "width", "height", "samples", "threads", "candidates",
#       "kinds" (optional: only these edits), "out"}
# Writes into "out": scene.json (the description), base.png (the whole scene) and, for
# each edit tried, cand-NN.png: the edited scene rendered only inside its region (RGBA,
# transparent outside), listed in candidates.json with its kind, what it changes, the
# object it touches, the region and how much of the object shows.
import json
import math
import os
import random
import sys

import bpy
import numpy as np
from bpy_extras.object_utils import world_to_camera_view
from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import materials  # noqa: E402
import models  # noqa: E402
import scenes  # noqa: E402
from kinds import KINDS, PALETTE  # noqa: E402

MOSTLY_VISIBLE = 0.7  # share of a thing that must show for a change to it to count


def colour_spec(spec):
    s = dict(spec)
    for key in ("color", "color2"):
        if key in s and isinstance(s[key], str):
            s[key] = PALETTE[s[key]]
    return s


def setup(job, scene_desc):
    sc = bpy.context.scene
    for o in list(bpy.data.objects):
        bpy.data.objects.remove(o)
    r = sc.render
    r.engine = "CYCLES"
    r.resolution_x, r.resolution_y, r.resolution_percentage = job["width"], job["height"], 100
    r.threads_mode, r.threads = "FIXED", job["threads"]
    r.dither_intensity = 0.0
    r.film_transparent = False
    r.use_persistent_data = True
    for attr in dir(r):
        if attr.startswith("use_stamp"):
            setattr(r, attr, False)
    r.image_settings.file_format = "PNG"
    r.image_settings.color_depth = "8"
    r.image_settings.compression = 15
    c = sc.cycles
    c.device = "CPU"
    c.samples = job["samples"]
    c.use_adaptive_sampling = False
    c.use_denoising = False
    c.seed = 1
    c.use_animated_seed = False
    c.max_bounces, c.diffuse_bounces, c.glossy_bounces = 6, 3, 3
    c.transmission_bounces, c.transparent_max_bounces = 8, 8
    c.caustics_reflective = c.caustics_refractive = False
    c.sample_clamp_indirect = 4.0
    c.blur_glossy = 1.0
    sc.view_settings.view_transform = "Filmic"
    sc.view_settings.look = "Medium Contrast"
    sc.view_layers[0].use_pass_object_index = True
    # The object index pass reaches Python as a float picture the compositor writes.
    sc.use_nodes = True
    nt = sc.node_tree
    for n in list(nt.nodes):
        nt.nodes.remove(n)
    rl = nt.nodes.new("CompositorNodeRLayers")
    comp = nt.nodes.new("CompositorNodeComposite")
    nt.links.new(rl.outputs["Image"], comp.inputs["Image"])
    fo = nt.nodes.new("CompositorNodeOutputFile")
    fo.base_path = os.path.join(job["out"], "index")
    fo.format.file_format = "OPEN_EXR"
    fo.format.color_depth = "32"
    fo.format.exr_codec = "ZIP"
    fo.file_slots[0].path = "index"
    nt.links.new(rl.outputs["IndexOB"], fo.inputs[0])
    fo.mute = True

    cam_d = scene_desc["camera"]
    cam = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    sc.collection.objects.link(cam)
    cam.location = cam_d["loc"]
    d = Vector(cam_d["target"]) - Vector(cam_d["loc"])
    cam.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
    cam.data.lens = cam_d["lens"]
    cam.data.sensor_width = 36
    cam.data.sensor_fit = "HORIZONTAL"
    cam.data.dof.use_dof = True
    cam.data.dof.focus_distance = d.length
    cam.data.dof.aperture_fstop = cam_d["fstop"]
    sc.camera = cam

    li = scene_desc["light"]
    world = bpy.data.worlds.new("world")
    sc.world = world
    world.use_nodes = True
    wn = world.node_tree
    env = wn.nodes.new("ShaderNodeTexEnvironment")
    env.image = bpy.data.images.load(os.path.join(bpy.utils.system_resource("DATAFILES"), "studiolights", "world", li["world"]))
    coord = wn.nodes.new("ShaderNodeTexCoord")
    mp = wn.nodes.new("ShaderNodeMapping")
    mp.inputs["Rotation"].default_value = (0, 0, li["turn"])
    wn.links.new(coord.outputs["Generated"], mp.inputs["Vector"])
    wn.links.new(mp.outputs["Vector"], env.inputs["Vector"])
    bg = wn.nodes["Background"]
    bg.inputs["Strength"].default_value = li["strength"]
    wn.links.new(env.outputs["Color"], bg.inputs["Color"])
    lamp = bpy.data.objects.new("lamp", bpy.data.lights.new("lamp", "AREA"))
    sc.collection.objects.link(lamp)
    lamp.data.size = li["size"]
    lamp.data.energy = li["power"]
    lamp.location = li["lamp"]
    lamp.rotation_euler = (Vector(cam_d["target"]) - Vector(li["lamp"])).to_track_quat("-Z", "Y").to_euler()

    for b in scene_desc["backdrop"]:
        if b["shape"] == "plane":
            o = models.box(b["size"][0], b["size"][1], 0.001, bevel=0)
        else:
            o = models.box(*b["size"], bevel=0.004)
        o.location, o.rotation_euler = b["at"], b["turn"]
        o.data.materials.append(materials.material(colour_spec(b["material"])))
    return sc, cam


def build_object(i, e):
    group = bpy.data.objects.new("obj%d" % i, None)
    bpy.context.scene.collection.objects.link(group)
    parts = []
    for name, o in models.build(e):
        o.parent = group
        o.pass_index = i + 1
        o.data.materials.clear()
        o.data.materials.append(materials.material(colour_spec(e["parts"][name])))
        parts.append(o)
    group.location = e["at"]
    group.rotation_euler = (0, 0, e.get("turn", 0))
    group.scale = (e.get("scale", 1),) * 3
    return [group] + parts


def remove(objs):
    for o in objs:
        bpy.data.objects.remove(o)


def render(path, border=None):
    sc = bpy.context.scene
    r = sc.render
    r.use_border = border is not None
    r.use_crop_to_border = False
    r.image_settings.color_mode = "RGBA" if border else "RGB"
    if border:
        W, H = r.resolution_x, r.resolution_y
        x0, y0, x1, y1 = border
        r.border_min_x, r.border_max_x = x0 / W, x1 / W
        r.border_min_y, r.border_max_y = 1 - y1 / H, 1 - y0 / H
    r.filepath = path
    bpy.ops.render.render(write_still=True)


def index_pass(out):
    folder = os.path.join(out, "index")
    img = bpy.data.images.load(os.path.join(folder, sorted(os.listdir(folder))[0]))
    img.colorspace_settings.name = "Non-Color"
    w, h = img.size
    a = np.empty(w * h * 4, dtype=np.float32)
    img.pixels.foreach_get(a)
    return np.flipud(np.rint(a.reshape(h, w, 4)[:, :, 0]).astype(np.int32))


def screen_box(sc, cam, objs):
    W, H = sc.render.resolution_x, sc.render.resolution_y
    xs, ys = [], []
    dg = bpy.context.evaluated_depsgraph_get()
    for o in objs:
        if o.type != "MESH":
            continue
        ev = o.evaluated_get(dg)
        for c in ev.bound_box:
            p = world_to_camera_view(sc, cam, ev.matrix_world @ Vector(c))
            xs.append(p.x * W)
            ys.append((1 - p.y) * H)
    return min(xs), min(ys), max(xs), max(ys)


def camera_ray(sc, cam, x, y):
    W, H = sc.render.resolution_x, sc.render.resolution_y
    tr, br, bl, tl = [cam.matrix_world @ v for v in cam.data.view_frame(scene=sc)]
    u, v = (x + 0.5) / W, 1 - (y + 0.5) / H
    p = bl + (br - bl) * u + (tl - bl) * v
    return cam.matrix_world.translation, (p - cam.matrix_world.translation).normalized()


def shares(sc, cam, objs, index, visible_pixels=None):
    """How much of a thing shows: its pixels in the index pass (or, for a thing not in
    the rendered picture, first hits of camera rays) over its whole silhouette."""
    dg = bpy.context.evaluated_depsgraph_get()
    W, H = sc.render.resolution_x, sc.render.resolution_y
    x0, y0, x1, y1 = screen_box(sc, cam, objs)
    if x0 < 0 or y0 < 0 or x1 > W or y1 > H:
        return 0.0, 0
    step = max(1, int(max(x1 - x0, y1 - y0) / 40))
    meshes = [o for o in objs if o.type == "MESH"]
    inv = [(o.evaluated_get(dg), o.matrix_world.inverted()) for o in meshes]
    total = first = 0
    for y in range(int(y0), int(y1) + 1, step):
        for x in range(int(x0), int(x1) + 1, step):
            org, d = camera_ray(sc, cam, x, y)
            hit_any = False
            for ev, mi in inv:
                lo = mi @ org
                ld = (mi.to_3x3() @ d).normalized()
                if ev.ray_cast(lo, ld)[0]:
                    hit_any = True
                    break
            if not hit_any:
                continue
            total += 1
            if visible_pixels is None:
                hit, _, _, _, ob, _ = sc.ray_cast(dg, org, d)
                if hit and ob.pass_index == index:
                    first += 1
    if total == 0:
        return 0.0, 0
    if visible_pixels is not None:
        return min(1.0, visible_pixels / (total * step * step)), total * step * step
    return first / total, total * step * step


def main():
    job = json.load(open(sys.argv[sys.argv.index("--") + 1]))
    out = job["out"]
    os.makedirs(out, exist_ok=True)
    desc = scenes.make_scene(job["theme"], job["seed"], job.get("tiny", False))
    json.dump(desc, open(os.path.join(out, "scene.json"), "w"), indent=1, sort_keys=True)
    sc, cam = setup(job, desc)
    groups = {}
    for i, e in enumerate(desc["objects"]):
        if not e.get("hidden"):
            groups[i] = build_object(i, e)
    bpy.context.scene.node_tree.nodes["File Output"].mute = False
    render(os.path.join(out, "base.png"))
    bpy.context.scene.node_tree.nodes["File Output"].mute = True
    ids = index_pass(out)
    counts = np.bincount(ids.ravel(), minlength=len(desc["objects"]) + 2)

    rng = random.Random(job["seed"] * 31 + 7)
    W, H = job["width"], job["height"]
    made = []
    for ed in scenes.possible_edits(desc, rng, job.get("kinds")):
        if len(made) >= job["candidates"]:
            break
        i, new = ed["index"], ed["entry"]
        if ed["kind"] == "move" and not scenes.moves_in_picture(desc["camera"], desc["objects"][i], new):
            continue
        before = groups.get(i, [])
        if before:
            share, _ = shares(sc, cam, before, i + 1, int(counts[i + 1]))
            if share < MOSTLY_VISIBLE:
                continue
        for o in before:
            o.hide_render = True
        after = [] if new.get("hidden") else build_object(i, new)
        if after:
            share, _ = shares(sc, cam, after, i + 1)
            if share < MOSTLY_VISIBLE:
                remove(after)
                for o in before:
                    o.hide_render = False
                continue
        boxes = [screen_box(sc, cam, g) for g in (before, after) if g]
        x0 = min(b[0] for b in boxes); y0 = min(b[1] for b in boxes)
        x1 = max(b[2] for b in boxes); y1 = max(b[3] for b in boxes)
        # Room for the shadow and reflections round it.
        m = 0.5 * max(x1 - x0, y1 - y0) + 0.03 * W
        region = [max(0, int(x0 - m)), max(0, int(y0 - m)), min(W, int(math.ceil(x1 + m))), min(H, int(math.ceil(y1 + m)))]
        name = "cand-%02d.png" % len(made)
        render(os.path.join(out, name), region)
        remove(after)
        for o in before:
            o.hide_render = False
        made.append({"kind": ed["kind"], "what": ed["what"], "object": i, "region": region, "file": name,
                     "visible": round(share, 3)})
        print("photoscene: %s (%s)" % (ed["what"], ed["kind"]), flush=True)
    json.dump(made, open(os.path.join(out, "candidates.json"), "w"), indent=1)


main()
