#!/bin/sh
# Installs, when missing, what only the tests use: a window manager and a
# real input method for the rounds on a virtual display, and the X test
# library their tool xasks is built with (its RECORD extension). Kept apart from
# deps.sh, which a candidate's machine runs through run.sh: fcitx5 there
# would leave its D-Bus service file behind, so that any program asking
# for it would start it and take the keyboard from the desktop's own
# input method.
set -e
PKGS="openbox dbus-daemon fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 libxtst-dev"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
