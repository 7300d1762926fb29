# The allowed arrows between modules, kept in this one place: the include check
# (check_includes.cmake) refuses an include of a project header from any module not listed for the including one, and
# the README's layout table says the same in words. A module is a folder (or a single file); a
# source belongs to the deepest module that holds it. "Qt" stands for Qt's own headers.
set(KUBRIX_MODULES
    base resources platform platform/qt platform/scripted platform/web scramble records game
    render report app app/main.cpp app/web_main.cpp app/script tests)

set(KUBRIX_ARROWS_base "")
set(KUBRIX_ARROWS_resources "")
set(KUBRIX_ARROWS_platform resources)
set(KUBRIX_ARROWS_platform/qt platform resources Qt)
set(KUBRIX_ARROWS_platform/scripted platform resources)
set(KUBRIX_ARROWS_platform/web platform resources)
set(KUBRIX_ARROWS_scramble "")
set(KUBRIX_ARROWS_records base scramble platform resources)
set(KUBRIX_ARROWS_game base platform resources)
set(KUBRIX_ARROWS_render base platform)
# The class report: reads records and histories, as a core library; its program needs no display.
set(KUBRIX_ARROWS_report base records game)
set(KUBRIX_ARROWS_app base game render records scramble platform resources)
# The program's entry is the one file outside platform/ that meets Qt.
set(KUBRIX_ARROWS_app/main.cpp app platform platform/qt Qt)
# The page's entry: the game on the web platform.
set(KUBRIX_ARROWS_app/web_main.cpp app platform platform/web)
set(KUBRIX_ARROWS_app/script app base game render records scramble platform platform/scripted
                             resources)
set(KUBRIX_ARROWS_tests ${KUBRIX_MODULES} Qt)
