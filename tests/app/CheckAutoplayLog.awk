# Checks a --state-log of an autoplayed run: at least `levels` levels ended, each in Won or Lost
# within `bound` seconds of game time after its Ready, none left running longer than that at the
# end, and the run quit cleanly (Exit). Usage: awk -v levels=N -v bound=S -f CheckAutoplayLog.awk LOG
function field(name,    m) {
    if (match($0, "\"" name "\":\"?[^,\"}]*")) {
        m = substr($0, RSTART, RLENGTH)
        sub("^\"" name "\":\"?", "", m)
        return m
    }
    return ""
}
{
    state = field("state"); time = field("time") + 0; last = time
    if (state == "Ready") {
        if (open) { printf "line %d: Ready again before level %s ended\n", NR, field("level"); bad = 1 }
        open = 1; start = time
    } else if (state == "Won" || state == "Lost") {
        if (!open) { printf "line %d: %s without a level\n", NR, state; bad = 1 }
        if (time - start > bound) { printf "line %d: level %s took %.1f s\n", NR, field("level"), time - start; bad = 1 }
        open = 0; ended++; won += state == "Won"
    } else if (state == "Exit") {
        exited = 1
    }
}
END {
    if (open && last - start > bound) { printf "the last level is stuck: %.1f s without an end\n", last - start; bad = 1 }
    if (!exited) { print "no Exit: the run did not quit cleanly"; bad = 1 }
    if (ended < levels) { printf "only %d levels ended, expected %d\n", ended, levels; bad = 1 }
    printf "%d levels ended (%d won, %d lost)\n", ended, won, ended - won
    exit bad
}
