#!/usr/bin/env bash
# The practice record and the class table as processes: a record kept whole through SIGINT,
# records of a class read into the table and its CSV (read back by python3's csv module),
# a text of links to records, zip files of them, bad files named and passed over with
# status 1.
# Usage: record_test.sh ICHIJI [SCREEN_DUMP]
set -euo pipefail

bin=$(realpath "$1")
command -v python3 >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*"
  exit 1
}

# A session ended by SIGINT after two equations leaves a whole record of the two.
python3 - "$bin" <<'PY' || fail "SIGINT after two equations"
import json, os, signal, subprocess, sys, time
proc = subprocess.Popen([sys.argv[1], "-p", "--seed", "4", "--record", "r.json", "--name",
                         "山田", "--number", "5"], stdin=subprocess.PIPE,
                        stdout=subprocess.DEVNULL)
def equations():
    try:
        with open("r.json", encoding="utf-8") as f:
            return len(json.load(f)["equations"])
    except (OSError, ValueError):
        return -1
proc.stdin.write("2x+3=7\n2x=4\nx=2\n\n3x=6\n?\nx=2\n\n4x=8\n".encode())
proc.stdin.flush()
deadline = time.time() + 20
while equations() != 2 and time.time() < deadline:
    time.sleep(0.05)
time.sleep(0.2)
proc.send_signal(signal.SIGINT)
status = proc.wait(timeout=20)
record = json.load(open("r.json", encoding="utf-8"))
assert status == 130, status
assert record["format"] == "ichiji-practice/1", record
assert [e["end"] for e in record["equations"]] == ["正解", "正解"], record["equations"]
assert record["name"] == "山田" and record["number"] == 5 and record["seed"] == 4, record
assert record["equations"][1]["work"][0] == {"hint": 1}, record["equations"][1]
assert not os.path.exists("r.json.tmp")
PY

# A record that cannot be written is reported before practice starts.
s=0
printf '2x=4\n' | "$bin" -p --record no/such/dir/r.json >/dev/null 2>err.txt || s=$?
[ "$s" = 1 ] || fail "an unwritable record gave status $s"
grep -q '^ichiji: no/such/dir/r.json: ' err.txt || fail "unwritable record: $(cat err.txt)"

# A class: three students, one of them handed in twice, one with a formula for a name.
mkdir class
printf '2x+3=7\n2x=10\n2x=4\nx=2\n' |
  "$bin" -p --record class/5.json --name 山田 --number 5 >/dev/null
cp class/5.json class/5-again.json
printf 'x+1=3\nx=2\n\n5x=10\n\n' |
  "$bin" -p --record class/1.json --name '=HYPERLINK("x")' --number 1 >/dev/null
printf '3x=9\n?\n?\nx=3\n' | "$bin" -p --record class/9.json --name 佐藤 --number 9 >/dev/null
echo '{"format": "ichiji-summary/1"}' >class/3.json
head -c 200 class/9.json >class/cut.json
python3 -c 'import sys; sys.stdout.write("{\"format\": \"ichiji-practice/1\", \"pad\": \"" + "x" * (1 << 20) + "\"}")' >class/big.json

s=0
"$bin" --class class/*.json >table.txt 2>err.txt || s=$?
[ "$s" = 1 ] || fail "--class with bad files gave status $s"
for expected in "ichiji: class/3.json: not a practice record" \
  "ichiji: class/3.json: 練習の記録ではありません" "ichiji: class/big.json: larger than 1 MB" \
  "ichiji: class/cut.json: a practice record cut short or damaged (not whole JSON)"; do
  grep -qxF "$expected" err.txt || fail "--class: no '$expected' in: $(cat err.txt)"
done
[ "$(grep -c '^ichiji: ' err.txt)" = 6 ] || fail "--class: $(cat err.txt)"
python3 - <<'PY' || fail "the class table as text: $(cat table.txt)"
import unicodedata
rows = open("table.txt", encoding="utf-8").read().splitlines()
width = lambda s: sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in s)
assert all(width(r) <= 80 for r in rows), rows
numbers = [r.split()[0] for r in rows[2:-1]]
assert numbers == ["1", "5", "9"], rows
assert rows[-1].split()[:3] == ["合計", "3", "1"], rows[-1]
PY

"$bin" --class --format csv class/1.json class/5.json class/5-again.json class/9.json >class.csv ||
  fail "--class --format csv gave status $?"
python3 - <<'PY' || fail "the CSV read back: $(cat class.csv)"
import csv
with open("class.csv", encoding="utf-8", newline="") as f:
    assert f.read(1) == "\ufeff"
    rows = list(csv.reader(f))
head = rows[0]
assert head[:7] == ["番号", "名前", "解いた式", "1回目で正解", "ヒント", "解き方を表示", "時間（分）"], head
assert head[-1] == "その他" and "移項の符号" in head, head
body = {r[0]: dict(zip(head, r)) for r in rows[1:]}
assert list(body) == ["1", "5", "9"], rows
assert body["1"]["名前"] == "'=HYPERLINK(\"x\")", body["1"]
assert (body["1"]["解いた式"], body["1"]["1回目で正解"], body["1"]["解き方を表示"]) == ("1", "1", "1")
assert (body["5"]["解いた式"], body["5"]["1回目で正解"], body["5"]["移項の符号"]) == ("1", "0", "1")
assert (body["9"]["1回目で正解"], body["9"]["ヒント"]) == ("0", "2"), body["9"]
PY
# A text of links pasted from a class tool: any text before "#r=", one broken link named by
# its line, the record handed in both as a file and as a link counted once.
python3 - <<'PY'
import base64, zlib
def link(path):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = c.compress(open(path, "rb").read()) + c.flush()
    return base64.urlsafe_b64encode(data).decode().rstrip("=")
with open("links.txt", "w", encoding="utf-8") as f:
    f.write("佐藤です https://example.org/ichiji/index.html#r=" + link("class/9.json") + " です\n")
    f.write("\n山田: index.html#r=" + link("class/5.json") + "\n")
    f.write("index.html#r=" + link("class/1.json")[:40] + "\n")
PY
s=0
"$bin" --class links.txt class/5.json >table.txt 2>err.txt || s=$?
[ "$s" = 1 ] || fail "--class with a broken link gave status $s"
[ "$(cat err.txt)" = "ichiji: links.txt:4: a link cut short or damaged
ichiji: links.txt:4: リンクがとちゅうで切れているか、こわれています" ] || fail "links: $(cat err.txt)"
[ "$(sed -n '3,$p' table.txt | awk '{print $1}' | tr '\n' ' ')" = "5 9 合計 " ] ||
  fail "the class table of links: $(cat table.txt)"
# Zip files: of the records and the links, with a name that is not UTF-8 and an entry that
# inflates past 1 MB; one of more than 200 files refused whole.
python3 - <<'PY'
import zipfile
with zipfile.ZipFile("class.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.mkdir("sub") if hasattr(z, "mkdir") else None
    for name in ["1.json", "9.json"]:
        z.write("class/" + name, "sub/" + name)
    z.write("class/5.json", "Xa.json")
    z.write("links.txt", "links.txt")
    z.writestr("bomb.json", " " * (2 << 20))
    z.writestr("Xb.json", "{}")
data = open("class.zip", "rb").read().replace(b"Xa.json", b"\xff\xfe.json")
data = data.replace(b"Xb.json", b"\xff\x1b.json")
open("class.zip", "wb").write(data)
with zipfile.ZipFile("many.zip", "w") as z:
    for i in range(201):
        z.writestr("%d.json" % i, "{}")
PY
s=0
"$bin" --class class.zip many.zip >table.txt 2>err.txt || s=$?
[ "$s" = 1 ] || fail "--class with zips gave status $s"
for expected in "ichiji: class.zip:bomb.json: larger than 1 MB" \
  "ichiji: class.zip:links.txt:4: a link cut short or damaged" \
  "ichiji: many.zip: a zip file of more than 200 files" \
  "ichiji: class.zip:"$'\xef\xbf\xbd'"^[.json: not a practice record"; do
  grep -qxF "$expected" err.txt || fail "zip: no '$expected' in: $(cat err.txt)"
done
[ "$(grep -c '^ichiji: ' err.txt)" = 8 ] || fail "zip: $(cat err.txt)"
[ "$(sed -n '3,$p' table.txt | awk '{print $1}' | tr '\n' ' ')" = "1 5 9 合計 " ] ||
  fail "the class table of a zip: $(cat table.txt)"
echo "record: ok"
