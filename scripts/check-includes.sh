#!/usr/bin/env bash
# Checks what the libraries' include roots cannot see (they already refuse an include of a folder
# a library does not link):
# - only src/app includes the main window's header (app/o_glowne.h); the pages know their host
#   (gui/page_host.h), not the frame;
# - src/gui, the support layer below every page, includes no window of the app, no page, no
#   dialog and no listing code;
# - no code casts a window to the main window, and no code names (findChild) a control of a page
#   outside that page's folder.
# Prints every offence and fails when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=0
offence() {
    echo "$1"
    failed=1
}

sources() { find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort; }

# The main window's header, outside src/app.
while IFS= read -r hit; do
    offence "includes the main window (only src/app may): $hit"
done < <(sources src | grep -v '^src/app/' | xargs grep -Hn '#include "app/o_glowne\.h"' || true)

# The support layer includes windows, pages, dialogs or listings.
gui_forbidden='#include "(app/(o_glowne|program_objects)|dialogs/|output/|[a-z]+/d_[a-zA-Z_]+\.h|[a-z]+/o_[a-zA-Z_]+\.h|[a-z]+/[a-z_]+_page\.h|[a-z]+/[a-z_]+_commands\.h)'
while IFS= read -r hit; do
    offence "src/gui includes a window, page, dialog or listing header: $hit"
done < <(sources src/gui | xargs grep -HnE "$gui_forbidden" | grep -v '#include "gui/' || true)

# A cast of some window to the main window.
while IFS= read -r hit; do
    offence "casts a window to the main window: $hit"
done < <(sources src | xargs grep -Hn 'qobject_cast<Tokno_glowne' || true)

# Another page's control named in code (findChild by name, or a name handed to a lookup): a page's
# controls are its own; other code asks the page for values.
for form in src/*/*_page.ui; do
    folder=$(dirname "$form")
    names=$(grep -oE '<widget class="[A-Za-z:]+" name="[A-Za-z_0-9]+"' "$form" | sed -E 's/.*name="([^"]+)"/\1/' |
        sort -u | paste -sd '|')
    [ -n "$names" ] || continue
    while IFS= read -r hit; do
        offence "names a control of $form: $hit"
    done < <(sources src | grep -v "^$folder/" | xargs grep -HnE "\"($names)\"" || true)
done

if [ "$failed" -ne 0 ]; then
    echo "check-includes: failed"
    exit 1
fi
echo "check-includes: ok"
