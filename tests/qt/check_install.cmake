# cmake -DBUILD=DIR -DICONS=DIR -DPREFIX=DIR -P check_install.cmake: builds the program's target
# alone, as scripts/run does, with the generated icons gone, then installs the build into PREFIX
# and checks that a Linux desktop finds the program, its menu entry, metainfo and icons there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX} ${ICONS})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target kubrix
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed)
  message(FATAL_ERROR "building the kubrix target failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE out)
if(failed)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
set(paths bin/kubrix share/applications/kubrix.desktop
          share/metainfo/io.github.kubrix.kubrix.metainfo.xml
          share/icons/hicolor/scalable/apps/kubrix.svg share/doc/kubrix/copyright
          share/doc/kubrix/changelog.gz share/man/man6/kubrix.6.gz share/man/ja/man6/kubrix.6.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND paths share/icons/hicolor/${size}x${size}/apps/kubrix.png)
endforeach()
foreach(path ${paths})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/kubrix.desktop entry)
foreach(line "Exec=kubrix --xdg-records" "Icon=kubrix" "Type=Application" "StartupWMClass=kubrix")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
