# cmake -DBUILD=DIR -DPREFIX=DIR -P check_install.cmake: installs the build into PREFIX and checks
# that a Linux desktop finds the program, its menu entry and its icons there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE failed
                OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/kubrix share/applications/kubrix.desktop
             share/icons/hicolor/32x32/apps/kubrix.png share/icons/hicolor/16x16/apps/kubrix.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/kubrix.desktop entry)
foreach(line "Exec=kubrix" "Icon=kubrix" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
