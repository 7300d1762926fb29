# The allowed arrows between modules, kept in this one place: the include check
# (check_includes.cmake) refuses an include of a project header from any module not listed for
# the including one, and the README's layout table says the same in words. A module is a folder (or a single file); a
# source belongs to the deepest module that holds it. "Qt" stands for Qt's own headers.
set(KUBRIX_MODULES
    catalogue base resources platform platform/qt platform/scripted platform/web platform/pdf scramble
    records
    game render report app app/main.cpp app/web_main.cpp app/script tests)

# Every module may show a text, so every module may include the catalogue.
set(KUBRIX_ARROWS_catalogue "")
set(KUBRIX_ARROWS_base catalogue)
set(KUBRIX_ARROWS_resources catalogue)
set(KUBRIX_ARROWS_platform catalogue base resources)
# The window draws the pile through the pixel canvas of render/.
set(KUBRIX_ARROWS_platform/qt catalogue platform render resources Qt)
set(KUBRIX_ARROWS_platform/scripted catalogue platform resources)
set(KUBRIX_ARROWS_platform/web catalogue platform render resources)
set(KUBRIX_ARROWS_platform/pdf catalogue platform)
set(KUBRIX_ARROWS_scramble catalogue)
set(KUBRIX_ARROWS_records catalogue base scramble)
set(KUBRIX_ARROWS_game catalogue base resources)
set(KUBRIX_ARROWS_render catalogue base platform)
# The class report: reads records and histories, as a core library; its program needs no display.
set(KUBRIX_ARROWS_report catalogue base records game)
set(KUBRIX_ARROWS_app catalogue base game render records scramble platform resources)
# The program's entry is the one file outside platform/ that meets Qt.
set(KUBRIX_ARROWS_app/main.cpp catalogue app platform platform/qt platform/pdf Qt)
# The page's entry: the game on the web platform.
set(KUBRIX_ARROWS_app/web_main.cpp catalogue app platform platform/web render)
set(KUBRIX_ARROWS_app/script catalogue app base game render records scramble platform platform/scripted
                             resources)
set(KUBRIX_ARROWS_tests ${KUBRIX_MODULES} Qt)
