# Sourced by the scripts that run windows under Wine on a virtual display: a Wine prefix of their
# own (made on first use), so that Wine's desktop process, which lives on the display it started
# on, is never one that another test's Wine started without a display or on another display.
export WINEPREFIX="${TARN_DISPLAY_WINEPREFIX:-$PWD/wine-display}" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
    wineserver -w
fi
