#!/usr/bin/python3
"""The fonts the browser build packs, at the paths the game opens on the desktop.

The Latin and Arabic faces are copied as they are. The CJK collection (about 19 MB) is cut down to
the characters the game's content can show, every face of it kept at its index, so the page
downloads a few hundred kilobytes instead of the whole collection.

    web_fonts.py CONTENT_DIR OUT_DIR    (OUT_DIR stands for /usr/share/fonts)
"""
import json
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONTS = pathlib.Path("/usr/share/fonts")
COPIED = ["truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSansArabic-Regular.ttf"]
CJK = "opentype/noto/NotoSansCJK-Regular.ttc"


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def content_characters(content: pathlib.Path) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for file in sorted(content.rglob("*.json")):
        try:
            data = json.loads(file.read_text(encoding="utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError):
            continue
        for s in strings(data):
            chars.update(s)
    return chars


def subset_collection(source: pathlib.Path, target: pathlib.Path, chars: set) -> None:
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    faces = []
    for index in range(len(TTCollection(str(source)).fonts)):
        font = TTFont(str(source), fontNumber=index, lazy=False)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in chars])
        sub.subset(font)
        faces.append(font)
    out = TTCollection()
    out.fonts = faces
    target.parent.mkdir(parents=True, exist_ok=True)
    tmp = target.with_suffix(".tmp")
    out.save(str(tmp))
    tmp.replace(target)


def main() -> int:
    content, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    for rel in COPIED:
        (out / rel).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(FONTS / rel, out / rel)
    chars = content_characters(content)
    if (FONTS / CJK).exists():
        subset_collection(FONTS / CJK, out / CJK, chars)
    else:
        print(f"web_fonts.py: {FONTS / CJK} missing (fonts-noto-cjk): no CJK face in the page", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
