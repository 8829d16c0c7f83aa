#!/usr/bin/env bash
# Installs the Debian package built by scripts/package.sh, starts each installed program under
# Xvfb with a fresh home folder, checks that it shows its window and creates its tables in the
# user's data folder, then removes the package again. Needs root (apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build/orvex-lotto_*.deb | head -n1)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get install -y -qq "./$deb" >/dev/null
trap '$SUDO apt-get remove -y -qq orvex-lotto >/dev/null' EXIT
desktop-file-validate /usr/share/applications/pl.orvex.*.desktop
for f in /usr/share/metainfo/pl.orvex.*.metainfo.xml; do appstreamcli validate --no-net "$f" >/dev/null; done
status=0
for program in kabrimet quendrafel pelisort; do
    home=$(mktemp -d)
    "/usr/bin/$program" --version
    HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
            /usr/bin/$program & pid=\$!
            for i in \$(seq 1 50); do
                sleep 0.2
                if xwininfo -root -tree 2>/dev/null | grep -q '\"${program^} 4.0\"'; then break; fi
            done
            shown=1
            xwininfo -root -tree | grep -q '\"${program^} 4.0\"' && shown=0
            kill \$pid; wait \$pid || true
            if [ \$shown -eq 0 ]; then echo \"$program: window shown\"; else echo \"$program: no window\" >&2; fi
            exit \$shown" || status=1
    if [ -f "$home/.local/share/$program/$program.sqlite" ]; then
        echo "$program: tables in $home/.local/share/$program"
    else
        echo "$program: no tables in the user's data folder" >&2
        status=1
    fi
    rm -rf "$home"
done
exit $status
