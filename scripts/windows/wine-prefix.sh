# A Wine prefix of the Windows program's own, made once, and the fonts Wine offers it. Sourced
# by run-under-wine and the Wine test.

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

# Wine offers the program every font of this machine. Qt's GDI font engine crashes on a font
# without outlines (such as Noto Color Emoji, bitmaps only), whose outline metrics Wine cannot
# give, when it falls back to it for a character. Wine is shown the outline fonts only, as
# links in a folder of its own; Windows itself offers no such font.
offer_outline_fonts() { # folder
    local folder=$1 font
    rm -rf "$folder"
    mkdir -p "$folder/fonts"
    fc-list :outline=true file | sed 's/: *$//' | sort -u | while read -r font; do
        ln -s "$font" "$folder/fonts/$(printf '%s' "$font" | md5sum | cut -c1-12)-${font##*/}"
    done
    cat >"$folder/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$folder/fonts</dir>
  <cachedir>$folder/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
    export FONTCONFIG_FILE="$folder/fonts.conf"
}
