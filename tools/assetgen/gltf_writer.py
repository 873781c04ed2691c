"""A small glTF 2.0 binary (.glb) writer (and the reader of a file's JSON chunk): named nodes with translations and rotations, meshes
of triangle primitives with positions, normals and uvs, metallic-roughness materials with
base colour, normal and emissive textures (PNG files beside the model, named by uri, each
written once however many materials use it).

Geometry is given in the game's axes (+X right, +Y up, +Z forward); glTF has +X to the
model's left, so X is mirrored (and the winding turned) as the file is written.
"""

import json
import struct


class Primitive:
    def __init__(self, material):
        self.material = material
        self.positions = []
        self.normals = []
        self.uvs = []
        self.indices = []

    def vertex(self, p, n, uv=(0.0, 0.0)):
        self.positions.append(tuple(p))
        self.normals.append(tuple(n))
        self.uvs.append(tuple(uv))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.indices += [a, b, c]

    def empty(self):
        return not self.indices


class Node:
    def __init__(self, name, translation=(0, 0, 0), rotation=(0, 0, 0, 1)):
        self.name = name
        self.translation = tuple(translation)
        self.rotation = tuple(rotation)  # x, y, z, w in the game's axes
        self.primitives = []
        self.children = []
        self.extras = {}  # written as the node's glTF "extras" (e.g. castShadows)

    def child(self, name, translation=(0, 0, 0), rotation=(0, 0, 0, 1)):
        n = Node(name, translation, rotation)
        self.children.append(n)
        return n

    def find(self, name):
        for c in self.children:
            if c.name == name:
                return c
        return None


def _r(v):
    # Rounded so reruns write identical bytes.
    return float("%.5f" % v) + 0.0


def write_glb(path, roots, materials):
    """materials: list of dicts {name, color (r,g,b,a), metallic, roughness, emissive, blend,
    texture, normal_texture, emissive_texture, extras}; the textures are uris of images beside the
    file, extras the material's glTF "extras" (e.g. fogLimit)."""
    mat_index = {m["name"]: i for i, m in enumerate(materials)}
    blob = bytearray()
    views, accessors, meshes, nodes = [], [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data),
                      "target": target})
        blob.extend(data)
        return len(views) - 1

    def add_accessor(values, kind, comp):
        if kind == "SCALAR":
            data = struct.pack("<%dI" % len(values), *values)
            acc = {"componentType": 5125, "count": len(values), "type": "SCALAR"}
            acc["bufferView"] = add_view(data, 34963)
        else:
            flat = [_r(x) for v in values for x in v]
            data = struct.pack("<%df" % len(flat), *flat)
            acc = {"componentType": 5126, "count": len(values), "type": kind}
            acc["bufferView"] = add_view(data, 34962)
            if comp:
                n = len(values[0])
                acc["min"] = [min(_r(v[i]) for v in values) for i in range(n)]
                acc["max"] = [max(_r(v[i]) for v in values) for i in range(n)]
        accessors.append(acc)
        return len(accessors) - 1

    def add_node(node):
        entry = {"name": node.name}
        if node.extras:
            entry["extras"] = dict(node.extras)
        t = node.translation
        if any(abs(x) > 1e-9 for x in t):
            entry["translation"] = [_r(-t[0]), _r(t[1]), _r(t[2])]
        x, y, z, w = node.rotation
        if abs(w - 1.0) > 1e-9:
            entry["rotation"] = [_r(x), _r(-y), _r(-z), _r(w)]
        prims = [p for p in node.primitives if not p.empty()]
        if prims:
            gp = []
            for p in prims:
                pos = [(-v[0], v[1], v[2]) for v in p.positions]
                nor = [(-v[0], v[1], v[2]) for v in p.normals]
                idx = []
                for i in range(0, len(p.indices), 3):
                    a, b, c = p.indices[i:i + 3]
                    idx += [a, c, b]
                gp.append({"attributes": {"POSITION": add_accessor(pos, "VEC3", True),
                                          "NORMAL": add_accessor(nor, "VEC3", False),
                                          "TEXCOORD_0": add_accessor(p.uvs, "VEC2", False)},
                           "indices": add_accessor(idx, "SCALAR", False),
                           "material": mat_index[p.material]})
            meshes.append({"name": node.name, "primitives": gp})
            entry["mesh"] = len(meshes) - 1
        nodes.append(entry)
        me = len(nodes) - 1
        kids = [add_node(c) for c in node.children]
        if kids:
            entry["children"] = kids
        return me

    scene_nodes = [add_node(r) for r in roots]
    gl_materials, images = [], []

    def texture_ref(uri):
        if uri not in images:
            images.append(uri)
        return {"index": images.index(uri)}

    for m in materials:
        entry = {"name": m["name"],
                 "pbrMetallicRoughness": {"baseColorFactor": [_r(c) for c in m["color"]],
                                          "metallicFactor": m.get("metallic", 0.0),
                                          "roughnessFactor": m.get("roughness", 0.8)}}
        if m.get("emissive"):
            entry["emissiveFactor"] = list(m["emissive"])
        if m.get("texture"):
            entry["pbrMetallicRoughness"]["baseColorTexture"] = texture_ref(m["texture"])
        if m.get("normal_texture"):
            entry["normalTexture"] = texture_ref(m["normal_texture"])
        if m.get("emissive_texture"):
            entry["emissiveTexture"] = texture_ref(m["emissive_texture"])
        if m.get("blend"):
            entry["alphaMode"] = "BLEND"
        if m.get("extras"):
            entry["extras"] = dict(m["extras"])
        gl_materials.append(entry)
    while len(blob) % 4:
        blob.append(0)
    doc = {"asset": {"version": "2.0", "generator": "kerbside tools"},
           "scene": 0, "scenes": [{"nodes": scene_nodes}], "nodes": nodes, "meshes": meshes,
           "materials": gl_materials, "accessors": accessors, "bufferViews": views,
           "buffers": [{"byteLength": len(blob)}]}
    if images:
        # One repeating, mipmapped sampler serves every texture.
        doc["samplers"] = [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497,
                            "wrapT": 10497}]
        doc["images"] = [{"uri": uri} for uri in images]
        doc["textures"] = [{"sampler": 0, "source": i} for i in range(len(images))]
    text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
    while len(text) % 4:
        text += b" "
    out = bytearray(b"glTF")
    out += struct.pack("<II", 2, 12 + 8 + len(text) + 8 + len(blob))
    out += struct.pack("<I", len(text)) + b"JSON" + text
    out += struct.pack("<I", len(blob)) + b"BIN\x00" + bytes(blob)
    with open(path, "wb") as f:
        f.write(out)


def triangle_count(roots):
    n = 0
    stack = list(roots)
    while stack:
        node = stack.pop()
        n += sum(len(p.indices) // 3 for p in node.primitives)
        stack += node.children
    return n


def read_glb_json(path):
    """The JSON chunk of a binary glTF, or {} when it has none."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 20 or data[:4] != b"glTF":
        return {}
    length, kind = struct.unpack_from("<II", data, 12)
    if kind != 0x4E4F534A:  # "JSON"
        return {}
    return json.loads(data[20:20 + length].decode("utf-8"))
