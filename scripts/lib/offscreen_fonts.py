#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The fonts of Qt's offscreen platform under Wine. On Windows that platform reads only the font
# files of one folder, with no aliases: the Liberation faces go in as themselves and, like
# fontconfig's metric aliases on Linux, under the names of the Windows faces they match.
#   offscreen_fonts.py LIBERATION-FOLDER OUTPUT-FOLDER
import os
import shutil
import sys

from fontTools.ttLib import TTFont

source, output = sys.argv[1], sys.argv[2]
os.makedirs(output, exist_ok=True)
ALIASES = {"LiberationSans": "Arial", "LiberationMono": "Courier New"}
for name in sorted(os.listdir(source)):
    family, _, style = name.removesuffix(".ttf").partition("-")
    if family not in ALIASES and family != "LiberationSerif":
        continue
    shutil.copy(os.path.join(source, name), output)
    if family not in ALIASES:
        continue
    alias = ALIASES[family]
    font = TTFont(os.path.join(source, name))
    old = font["name"].getDebugName(1)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            text = record.toUnicode().replace(old, alias)
            if record.nameID == 6:
                text = text.replace(" ", "")
            record.string = text
    font.save(os.path.join(output, f"{alias.replace(' ', '')}-{style}.ttf"))
