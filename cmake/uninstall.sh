#!/bin/sh
# Removes what a make install wrote: every file of its list (one path a line under the prefix,
# as cmake --install records them, DESTDIR left out), then the folders left empty. Without a DESTDIR only the program's own folders
# (those named cgadraw) go, since the others (bin, share/applications, ...) belong to the
# system; with one, every empty folder up to DESTDIR goes, so a staged install leaves nothing.
set -eu
list=$1
root=${2:-}

while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    file=$root$file
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "Removed: $file"
    fi
done <"$list"

while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    file=$root$file
    dir=$(dirname -- "$file")
    while [ "$dir" != "/" ] && [ "$dir" != "." ] && [ "$dir" != "$root" ]; do
        if [ -z "$root" ] && [ "$(basename -- "$dir")" != cgadraw ]; then break; fi
        if [ -n "$root" ]; then
            case $dir in "$root"/*) ;; *) break ;; esac
        fi
        rmdir -- "$dir" 2>/dev/null || break
        echo "Removed: $dir/"
        dir=$(dirname -- "$dir")
    done
done <"$list"
