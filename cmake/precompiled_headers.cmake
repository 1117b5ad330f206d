# Precompiled headers for every library, program and test of the tree, given after all of them are defined.
#
# Most of a source's compile is the standard library's, Qt's and GoogleTest's headers, parsed anew for each
# of some 700 sources. Here they are parsed once for each of four kinds of target, by a host target of that
# kind, and every target of the kind reuses the host's header (REUSE_FROM): a target that links Qt (whose
# sources are compiled as position-independent code, as Qt wants), a test that links GoogleTest, both, or
# neither. A target is told its kind by what it links, through our own libraries, so a folder that adds a
# library or a test needs nothing of its own here. A target that links no Qt is also left without Qt's
# meta-object compiler, which would only make it an empty source to compile.
#
# Only with GCC: it takes a precompiled header whatever macros a target defines that the header does not use
# (the tests' folder names, a program's version), and where one does not match (-Winvalid-pch says so) it
# reads the headers themselves, so a target never fails to build for it; clang refuses such a header.
#
# The headers are named in angle brackets only, so the header CMake writes for a host is the same in every
# clone and the compiler cache shares the precompiled header, and all that is compiled with it, between
# clones. The cache takes a precompiled header only with the sloppiness below: it cannot see a __TIME__ or a
# #define through it, which no source of ours depends on.

option(VALKARO_PCH "Compile with precompiled headers (GCC)" ON)

set(VALKARO_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional> <map>
  <memory> <optional> <set> <span> <string> <string_view> <system_error> <utility> <vector>)
set(VALKARO_PCH_QT
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent>
  <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QMessageBox> <QPointer> <QPushButton> <QRadioButton>
  <QString> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)
set(VALKARO_PCH_GTEST <gtest/gtest.h>)

# The targets defined in `dir` and the folders below it.
function(valkaro_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    valkaro_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What `target` takes its compile flags from: its own libraries and, through each of ours, what that one
# hands on to whoever links it (not what it links only for itself, $<LINK_ONLY:...>). Sets <out>_QT and
# <out>_GTEST (Qt's widgets, whose headers ask for QT_WIDGETS_LIB and QT_GUI_LIB; <out>_QT_CORE for Qt without
# them).
function(valkaro_linked_kinds target out)
  set(seen)
  set(qt FALSE)
  set(qt_core FALSE)
  set(gtest FALSE)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue)
  endif()
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL "Qt6::Widgets")
      set(qt TRUE)
    elseif(item MATCHES "^Qt6::")
      set(qt_core TRUE)
    elseif(item MATCHES "^GTest::")
      set(gtest TRUE)
    elseif(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        get_target_property(handed_on ${item} INTERFACE_LINK_LIBRARIES)
        if(handed_on)
          list(APPEND queue ${handed_on})
        endif()
      endif()
    endif()
  endwhile()
  set(${out}_QT ${qt} PARENT_SCOPE)
  set(${out}_QT_CORE ${qt_core} PARENT_SCOPE)
  set(${out}_GTEST ${gtest} PARENT_SCOPE)
endfunction()

function(valkaro_precompiled_headers)
  if(NOT VALKARO_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  valkaro_targets_below(${CMAKE_SOURCE_DIR} targets)

  # The hosts: one small source each, compiled with the flags of its kind.
  set(stub ${CMAKE_BINARY_DIR}/generated/precompiled_host.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// Made by the build: the source of a precompiled header's host.\n")
  set(kinds std)
  add_library(valkaro_pch_std OBJECT ${stub})
  target_precompile_headers(valkaro_pch_std PRIVATE ${VALKARO_PCH_STD})
  if(TARGET Qt6::Widgets)
    list(APPEND kinds qt)
    add_library(valkaro_pch_qt OBJECT ${stub})
    target_link_libraries(valkaro_pch_qt PRIVATE Qt6::Widgets)
    target_precompile_headers(valkaro_pch_qt PRIVATE ${VALKARO_PCH_STD} ${VALKARO_PCH_QT})
  endif()
  if(TARGET GTest::gtest)
    list(APPEND kinds gtest)
    add_library(valkaro_pch_gtest OBJECT ${stub})
    target_link_libraries(valkaro_pch_gtest PRIVATE GTest::gtest)
    target_precompile_headers(valkaro_pch_gtest PRIVATE ${VALKARO_PCH_STD} ${VALKARO_PCH_GTEST})
    if(TARGET Qt6::Widgets)
      list(APPEND kinds qt_gtest)
      add_library(valkaro_pch_qt_gtest OBJECT ${stub})
      target_link_libraries(valkaro_pch_qt_gtest PRIVATE Qt6::Widgets GTest::gtest)
      target_precompile_headers(valkaro_pch_qt_gtest PRIVATE
        ${VALKARO_PCH_STD} ${VALKARO_PCH_QT} ${VALKARO_PCH_GTEST})
    endif()
  endif()

  set(sloppiness pch_defines,time_macros,include_file_mtime,include_file_ctime)
  foreach(kind IN LISTS kinds)
    set(users_${kind} valkaro_pch_${kind})
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    valkaro_linked_kinds(${target} linked)
    if(NOT linked_QT AND NOT linked_QT_CORE)
      # Nothing for Qt's meta-object compiler to do: no step that makes an empty source to compile.
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
    if(linked_QT AND linked_GTEST)
      set(kind qt_gtest)
    elseif(linked_QT)
      set(kind qt)
    elseif(linked_QT_CORE)
      # Qt's core alone (its sources position-independent as the widgets' are, but without their macros):
      # too few sources for a header of their own.
      continue()
    elseif(linked_GTEST)
      set(kind gtest)
    else()
      set(kind std)
    endif()
    if(kind IN_LIST kinds)
      target_precompile_headers(${target} REUSE_FROM valkaro_pch_${kind})
      list(APPEND users_${kind} ${target})
    endif()
  endforeach()

  # The compiler cache, where it is the launcher, takes the precompiled header only with the sloppiness above.
  foreach(kind IN LISTS kinds)
    foreach(target IN LISTS users_${kind})
      get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
      if(launcher)
        list(GET launcher 0 program)
        get_filename_component(program_name ${program} NAME)
        if(program_name STREQUAL "ccache")
          set_target_properties(${target} PROPERTIES
            CXX_COMPILER_LAUNCHER "env;CCACHE_SLOPPINESS=${sloppiness};${launcher}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
