#!/usr/bin/env python3
"""Writes the kept seed corpus of every fuzz target (corpus/<target>/seed-*) from real data: the
content folder and the stored texts the profile tests use. Run again after the content changes;
the inputs the fuzzers found themselves are kept beside these files."""
import glob
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UP, DOWN = "\u2191", "\u2193"


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def content(path):
    with open(os.path.join(ROOT, "content", path), "rb") as f:
        return f.read()


# CSV: the opponent names, and the shapes a table can take (delimiter byte 0 is a comma).
write("csv", "AINames", b"\x00" + content("AINames.csv"))
write("csv", "quoted", b'\x00name,comment\r\n"Coco, Bean","said ""hi""\r\nthen left"\r\n,\r\n')
write("csv", "semicolon", b"\x01a;b;c\n1;2;3\n")
write("csv", "bom-unclosed", b"\x00\xef\xbb\xbfa,b\n\"open")

# Leaderboard caches: the stored texts of the profile tests (mode bit 0: weekly).
weekly = "{[Key%sK,PlayerName%sMe,PlayerScore%s120,Costumes%s3%s1%s0%s2,]|}" % (UP, UP, UP, UP, DOWN, DOWN, DOWN)
alltime = "{[Key%sK,PlayerName%sMe,PlayerScore%s120,,]|}" % (UP, UP, UP)
three = ("{[Key%sK,PlayerName%sMe,PlayerScore%slots,Costumes%s3%s1%s0%s2,]|"
         "[Key%sL,PlayerName%sYou,PlayerScore%s99999999999999999999999,,]|"
         "[Key%sM,PlayerName%sThem,PlayerScore%s77,,]|}") % ((UP,) * 4 + (DOWN,) * 3 + (UP,) * 6)
escaped = "{[Key%sa%%2Cb,PlayerName%spipe%%7Cname up%%E2%%86%%91 100%%25,PlayerScore%s-5,,]|}" % (UP, UP, UP)
write("leaderboard_cache", "weekly", b"\x01" + weekly.encode())
write("leaderboard_cache", "alltime", b"\x00" + alltime.encode())
write("leaderboard_cache", "three-rows", b"\x01" + three.encode())
write("leaderboard_cache", "escaped", b"\x00" + escaped.encode())
rows = b"\xff".join(x.encode() for x in ["K", "Me", "120", "3", "1", "0", "2", "L", "Zo\u00e9 %s|,%%" % UP, "7",
                                         "1", "2", "3", "4", "M", "Them", "0", "0", "0", "0", "0"])
write("leaderboard_cache", "rows-weekly", b"\x03" + rows + b"\xffPlayerScore" + UP.encode() + b"x")
write("leaderboard_cache", "rows-alltime", b"\x02K\xffMe\xff120\xffL\xffYou\xff7\xff[Key" + UP.encode() + b"K,]")

# Typed values: Base64 texts of the tests, an array text, long halves and booleans.
for i, text in enumerate(["AQMAAAABAAAAAAAAAAIAAAA=", "AQ==", "Af////8=", "AQABAAARAAAA"]):
    write("typed_prefs", "base64-%d" % i, b"\x00" + text.encode())
    write("typed_prefs", "array-%d" % i, b"\x01" + text.encode())
write("typed_prefs", "long", b"\x02\x03" + struct.pack("<ii", 120, 2) + struct.pack("<ii", -1, 7))
write("typed_prefs", "bool", b"\x03\x00" + struct.pack("<i", 1))

# Profile texts (mode bit 0: outfit; else cooldown, bits 1-2 the tab).
write("profile_texts", "cooldown", b"\x00" + b"2024-03-09 07:05:00")
write("profile_texts", "cooldown-leap", b"\x02" + b"2024-02-29 23:59:59")
write("profile_texts", "outfit", b"\x01" + b"7-3-12")
write("profile_texts", "outfit-fresh", b"\x01" + b"0-0-0")
write("profile_texts", "outfit-damaged", b"\x01" + b"4-x")

# Browser storage entries (names starting 0x01 go under the store's prefix), then edits.
entries = [(b"\x01PlayerName", b"sMe"), (b"\x01Currency", b"i250"), (b"\x01Unlocked_head", b"s0_4_11"),
           (b"\x01Zo%C3%A9", b"s100%25"), (b"\x01costumeIDs", b"sAQMAAAABAAAAAAAAAAIAAAA="),
           (b"other.app/key", b"i1")]
body = b"".join(n + b"\xff" + t + b"\xff" for n, t in entries) + b"\xfe\xff"
write("prefs_storage", "profile", body + b"\x00\x01\x05\x02\x00\x00\x01\x81\x41")

# Synth recipes: every sound and music loop of the game.
for path in sorted(glob.glob(os.path.join(ROOT, "content", "sounds", "*.json"))):
    write("synth_recipe", "sound-" + os.path.basename(path)[:-5], b"\x00" + open(path, "rb").read())
for path in sorted(glob.glob(os.path.join(ROOT, "content", "music", "*.json"))):
    write("synth_recipe", "music-" + os.path.basename(path)[:-5], b"\x01" + open(path, "rb").read())

# Input field: limit 8, a filter seed, then typing, a set text, caret moves and focus.
write("input_field", "name", b"\x08\x11\x04\x00Biscuit\xff\x03\x02\x00h\xc3\xa9y\xff\x02Coco Bean\xff\x05")
write("input_field", "emoji", b"\x00\x07\x04\x00\xf0\x9f\x8e\x89ok\xff\x03\xff\x01\xed\xa0\x80\xff")

# The backend's answers as the online clients read them: operations first (one byte each), then
# "<status byte><body>" answers cut at 0x1E, in the order the requests go out. Status bytes pick
# from the target's table: 1 = 200, 2 = 201, 5 = 401, 6 = 404.
RS = b"\x1e"
account = b'{"playerId":"p-1","deviceKey":"k-1","playerToken":"t-1","displayName":"Coco"}'
token = b'{"idToken":"id-1","userId":"u-1","refreshToken":"r-1","expiresIn":3600}'
board = b'{"scores":[{"playerId":"p-1","rank":1,"value":120},{"playerId":"p-2","rank":2,"value":80}]}'
players = b'{"players":[{"playerId":"p-1","displayName":"Coco"},{"playerId":"p-2","displayName":"Bean"}]}'
doc = b'{"id":"abc","fields":{"playerName":"Coco","weeklyScore":120,"allTimeScore":300,"weeklyTier":10}}'
docs = b'{"documents":[' + doc + b',{"id":"def","fields":{"weeklyScore":80}}]}'
write("online_answers", "sign-in-and-board", b"\x00\x01\x02" + RS + b"\x02" + account + RS + b"\x01" + board + RS + b"\x01" + players)
write("online_answers", "token-then-documents", b"\x03\x04\x05\x06" + RS + b"\x01" + token + RS + b"\x01" + doc + RS + b"\x01" + docs + RS + b"\x01{}")
write("online_answers", "expired-session", b"\x00\x07" + RS + b"\x06{}" + RS + b"\x02" + account + RS + b"\x05" + RS + b"\x01" + account + RS + b"\x01{}")
write("online_answers", "push", b"\x08" + RS + b'\x02{"deviceId":"d-1","deviceToken":"dt-1"}' + RS +
      b'\x01{"messages":[{"messageId":"m-1","from":"weekly","title":"Week closed","body":"You placed 3rd"}]}')

# The player's document (flag bit 0: the week was closed locally; bit 1: a costume is kept).
write("leaderboard_document", "synced", b"\x00" + b'{"playerName":"Coco","weeklyScore":120,"allTimeScore":300,"weeklyTier":10,"costumeIDs":[3,1,4,2]}')
write("leaderboard_document", "week-closed", b"\x01" + b'{"isWeeklyReset":true,"lastWeekScore":900,"lastWeekTier":3,"lastWeekTierPosition":4,"lastWeekPosition":12}')
write("leaderboard_document", "costume-kept", b"\x02" + b'{"costumeIDs":["7","x",99999999999],"allTimeScore":1}')
write("leaderboard_document", "other-keys", b"\x00" + b'{"Currency":999999,"XP":"lots","PlayerName":"Mallory","weeklyScore":-5}')

# Unlocked lists of a tab, as the shop writes them (and damaged ones).
write("unlocked_list", "fresh", b"0")
write("unlocked_list", "three", b"0_4_11")
write("unlocked_list", "full", b"_".join(str(i).encode() for i in range(18)))
write("unlocked_list", "damaged", b"0__x_-0_+3_17_18")
