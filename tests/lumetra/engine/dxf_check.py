"""Loads a DXF file with ezdxf, audits it and prints what a reader sees, as JSON.

Exit status 3 when ezdxf cannot be imported, 2 when the file cannot be read.
"""
import json
import sys

try:
    import ezdxf
    from ezdxf.math import OCS
except ImportError as error:
    print("ezdxf cannot be imported: %s" % error, file=sys.stderr)
    sys.exit(3)


def xyz(v):
    return [float(v[0]), float(v[1]), float(v[2])]


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print("cannot read %s: %s" % (path, error), file=sys.stderr)
        return 2
    auditor = doc.audit()
    out = {
        "errors": ["%s: %s" % (e.code, e.message) for e in auditor.errors],
        "fixes": ["%s: %s" % (e.code, e.message) for e in auditor.fixes],
        "layers": {l.dxf.name: {"color": l.dxf.color, "linetype": l.dxf.linetype} for l in doc.layers},
        "linetypes": {lt.dxf.name: [float(x) for x in lt.simplified_line_pattern()] for lt in doc.linetypes},
        "styles": [s.dxf.name for s in doc.styles],
        "entities": [],
    }
    for e in doc.modelspace():
        d = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.color, "linetype": e.dxf.linetype}
        kind = e.dxftype()
        if kind == "LINE":
            d["points"] = [xyz(e.dxf.start), xyz(e.dxf.end)]
        elif kind == "POINT":
            d["points"] = [xyz(e.dxf.location)]
        elif kind == "3DFACE":
            d["points"] = [xyz(e.dxf.get("vtx%d" % i)) for i in range(4)]
        elif kind == "POLYLINE":
            d["is3d"] = bool(e.is_3d_polyline)
            d["points"] = [xyz(v.dxf.location) for v in e.vertices]
        elif kind in ("CIRCLE", "ARC"):
            ocs = OCS(e.dxf.extrusion)
            d["center"] = xyz(ocs.to_wcs(e.dxf.center))
            d["radius"] = float(e.dxf.radius)
            if kind == "ARC":
                d["points"] = [xyz(e.start_point), xyz(e.end_point)]
        elif kind == "TEXT":
            d["text"] = e.dxf.text
            d["points"] = [xyz(e.dxf.insert)]
            d["height"] = float(e.dxf.height)
            d["rotation"] = float(e.dxf.rotation)
            d["style"] = e.dxf.style
        out["entities"].append(d)
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
