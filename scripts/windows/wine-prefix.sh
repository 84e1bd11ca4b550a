# A Wine prefix of the Windows program's own, made once. Sourced by run-under-wine and the
# Wine test.

# Made without a display and without Wine's Mono and Gecko add-ons, so that making it never
# opens a dialog or offers a download.
prepare_wine_prefix() { # folder
    export WINEPREFIX=$1 WINEDEBUG=${WINEDEBUG:--all}
    [ -f "$WINEPREFIX/system.reg" ] && return
    echo "wine: making the Wine prefix $WINEPREFIX (once)"
    mkdir -p "$WINEPREFIX"
    DISPLAY="" WINEDLLOVERRIDES="mscoree=;mshtml=" wine wineboot.exe --init >/dev/null 2>&1
    wineserver --wait
}

# HKCU's "AppsUseLightTheme": 1 for light applications, 0 for dark.
set_apps_theme() { # 0|1
    wine reg.exe add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
