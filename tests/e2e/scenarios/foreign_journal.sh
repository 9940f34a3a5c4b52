# A journal carried in from elsewhere (another computer, a synced or copied
# program folder, a damaged disk) names files outside the trading tool's
# folder: a document that putting back a file "that did not exist" would
# delete, and another over which a "snapshot" would be copied. The next start
# acts on none of them: it says that the records are not the program's own,
# keeps the journal aside under a new name, and every file is byte for byte
# as it was. The program then works as usual.
scenario_begin foreign_journal
tools_make NetStockHighSpeed
tool="$(tool_win NetStockHighSpeed)"
ksr_install
mkdir -p "$U/docs"
printf 'my thesis\r\n' >"$U/docs/thesis.doc"
printf 'my notes\r\n' >"$U/docs/notes.doc"
printf 'someone else'"'"'s file\r\n' >"$U/docs/KSR1.tmp"
cp -a "$U/docs" "$LOGS/docs.start"
cp -a "$(tool_unix NetStockHighSpeed)" "$LOGS/tool.start"
tool_start NetStockHighSpeed

# The journal as this version writes it (each line with its checksum), in
# this program folder, of a run whose process is long gone.
python3 - "$U/ksr/KSR.journal" "$W" "$tool" <<'PY'
import sys
path, w, tool = sys.argv[1], sys.argv[2], sys.argv[3]
def signed(fields):
    text = "\t".join(fields)
    h = 0x811c9dc5
    for b in text.encode("cp932"):
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return text + "\tsum=%08x" % h
docs = w + "\\docs\\"
lines = ["; Kestrune run journal: what an unfinished run has changed",
         signed(["journal", "version=2", "program=" + w + "\\ksr\\"]),
         # A block whose "tool folder" is the documents folder.
         signed(["run", "pid=4000001", "start=1", "computer=ELSEWHERE", "space=windows:x",
                 "tool=" + docs, "since=2026/12/31 23:00:00", "program=KSR.exe"]),
         signed(["file", "path=" + docs + "thesis.doc", "id=1", "copy=" + docs + "KSR1.tmp",
                 "copyhash=-", "temp=", "mode=2", "existed=0", "snapshot=empty",
                 "modified=1", "released=0", "written=-"]),
         # A block of the real tool folder naming a file outside it.
         signed(["run", "pid=4000002", "start=1", "computer=ELSEWHERE", "space=windows:x",
                 "tool=" + tool, "since=2026/12/31 23:30:00", "program=KSR.exe"]),
         signed(["file", "path=" + docs + "notes.doc", "id=1",
                 "copy=" + tool + "System\\KSR2.tmp", "copyhash=0000000000000001", "temp=",
                 "mode=2", "existed=1", "snapshot=filled", "modified=1", "released=0",
                 "written=-"])]
with open(path, "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY
cp "$U/ksr/KSR.journal" "$LOGS/KSR.journal.start"

ksr_start
drv msgbox -
shot foreign_journal
told="$(line 'MSGBOX ')"
check "the notice says the records are not the program's" "yes" \
  "$(grep -q '確かめられない記録' <<<"$told" && echo yes || echo no)"
check "the notice names the file outside the tool" "yes" \
  "$(grep -qF 'notes.doc' <<<"$told" && echo yes || echo no)"
drv msgbox 1 wait-main wait-status "*"
check "the documents byte for byte" "same" \
  "$(diff -r "$LOGS/docs.start" "$U/docs" >/dev/null && echo same || echo changed)"
aside="$(cd "$U/ksr" && ls | grep -E '^KSR\.journal\.[0-9]{8}_[0-9]{6}_[0-9]{3}' | head -n 1)"
check "the journal is kept aside as it was" "same" \
  "$(cmp -s "$LOGS/KSR.journal.start" "$U/ksr/$aside" && echo same || echo "differs ($aside)")"
drv post-click Exit exit-dialog recover
ksr_ended
check "the tool's folder byte for byte" "same" \
  "$(diff -r "$LOGS/tool.start" "$(tool_unix NetStockHighSpeed)" >/dev/null && echo same || echo changed)"
check "no journal is left" "no" "$([ -f "$U/ksr/KSR.journal" ] && echo yes || echo no)"

# The next start has nothing to say.
ksr_start
drv wait-main wait-status "*"
drv post-click Exit exit-dialog recover
ksr_ended
check "the documents are still there" "same" \
  "$(diff -r "$LOGS/docs.start" "$U/docs" >/dev/null && echo same || echo changed)"
