#!/bin/sh
# After a make install or uninstall straight into PREFIX (no DESTDIR): the desktop's caches of
# file types, menu entries and icons are built again, so a file manager knows the drawings at
# once. A tool that is missing is skipped; a package gets the same from dpkg's triggers.
# usage: refresh_desktop_caches.sh PREFIX
share=$1/share
if command -v update-mime-database >/dev/null && [ -d "$share/mime" ]; then
    update-mime-database "$share/mime"
fi
if command -v update-desktop-database >/dev/null && [ -d "$share/applications" ]; then
    update-desktop-database -q "$share/applications"
fi
if command -v gtk-update-icon-cache >/dev/null && [ -f "$share/icons/hicolor/index.theme" ]; then
    gtk-update-icon-cache -q -t "$share/icons/hicolor"
fi
exit 0
