# Shared build rules: one static library per folder, one test executable per folder.

set(QX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Debug information: a Debug build writes it into a .dwo file beside each object (split
# DWARF), once: the libraries and the test programs that link them carry only addresses and
# the .dwo files' names, so it does not grow with the number of test programs, and a link
# does not copy it. gdb reads the .dwo files from the build tree. -DQX_SPLIT_DWARF=OFF puts
# it back into the objects and programs.
option(QX_SPLIT_DWARF "Debug information in .dwo files beside the objects" ON)
if(QX_SPLIT_DWARF)
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
endif()

# Linking: with lld where it is installed (scripts/setup installs it). It links test_warehouse
# in 0.5 CPU-s where GNU ld takes 2.4, and the tree links some thirty programs.
# -DQX_LLD=OFF links with the compiler's default linker.
option(QX_LLD "link with lld when it is installed" ON)
find_program(QX_LLD_PROGRAM ld.lld)
if(QX_LLD AND QX_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers: the Qt headers every folder uses and, above the data-access layer,
# its headers. Each set is compiled once, by a small object library of its own
# (qx_pch_<set>), and every target of that set reuses it (REUSE_FROM). QX_PCH=OFF builds
# without them.
option(QX_PCH "precompiled headers" ON)
set(QX_PCH_CORE <QString> <QStringList> <QVariant> <QList> <QHash> <QDateTime> <QObject> <functional> <memory>)
set(QX_PCH_WIDGETS <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox> <QBoxLayout>
    <QFormLayout> <QKeyEvent>)
set(QX_PCH_DB "${CMAKE_SOURCE_DIR}/platform/db/Query.h" "${CMAKE_SOURCE_DIR}/platform/db/StoredProc.h"
    "${CMAKE_SOURCE_DIR}/platform/db/Error.h")
# The libraries that reach the data-access layer.
set(QX_DB_USERS platform_db platform_grid platform_widgets platform_report platform_localserver core shell ledger branch admin
    qx_testsupport)
# A reused header is taken only when every macro its headers test is defined alike, so the
# tests all reach Qt Network (QtTest tests QT_NETWORK_LIB) and none defines the folder
# macros that Qt Test adds for QFINDTESTDATA, which no test uses.
set(QX_TEST_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# The precompiled headers of a target: widgets: it uses Qt Widgets; db: it reaches
# platform_db; test: it is a test program (the test set adds <QTest>).
function(qx_pch target widgets db)
  if(NOT QX_PCH)
    return()
  endif()
  set(test OFF)
  if(ARGC GREATER 3)
    set(test ${ARGV3})
  endif()
  set(key core)
  set(h ${QX_PCH_CORE})
  set(libs Qt6::Core)
  if(widgets)
    string(APPEND key _widgets)
    list(APPEND h ${QX_PCH_WIDGETS})
    list(APPEND libs Qt6::Widgets)
  endif()
  if(db)
    string(APPEND key _db)
    list(APPEND h ${QX_PCH_DB})
    list(APPEND libs platform_db)
  endif()
  if(test)
    string(APPEND key _test)
    list(APPEND h <QTest>)
    list(APPEND libs Qt6::Test Qt6::Network)
  endif()
  set(holder qx_pch_${key})
  if(NOT TARGET ${holder})
    set(src ${CMAKE_BINARY_DIR}/qx_pch/${key}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "// The precompiled headers of the ${key} set are made with this file.\n")
    add_library(${holder} OBJECT ${src})
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_compile_options(${holder} PRIVATE ${QX_WARNINGS})
    if(test)
      target_compile_options(${holder} PRIVATE ${QX_TEST_OPTIONS})
    endif()
    target_link_libraries(${holder} PRIVATE ${libs})
    target_precompile_headers(${holder} PRIVATE ${h})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()


# Unity builds: each library's and test program's sources are compiled QX_UNITY_BATCH files
# at a time, in one object per batch. A file that cannot share a batch (it defines a
# file-local name that another file of the target defines too, or that another file's
# `using namespace` brings in; or its macros break the files after it) is named in the
# folder's NO_UNITY and compiled on its own. -DQX_UNITY=OFF compiles every file on its own, for working on one.
# In a batch every file is an included one, for which GCC warns of a class of the file
# that holds a member of a file-local type (-Wsubobject-linkage); that holds only for
# headers, so the warning is off in unity targets.
option(QX_UNITY "unity builds" ON)
set(QX_UNITY_BATCH 8 CACHE STRING "source files per unity batch")

function(qx_unity target)
  cmake_parse_arguments(A "" "" "NO_UNITY" ${ARGN})
  if(NOT QX_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
    UNITY_BUILD_BATCH_SIZE ${QX_UNITY_BATCH})
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  if(A_NO_UNITY)
    list(TRANSFORM A_NO_UNITY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_source_files_properties(${A_NO_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# qx_library(<name> [DEPS <targets>...] [QT <components>...] [EXTRA_SOURCES <files>...]
#            [NO_UNITY <files>...])
# Builds a static library from every .cpp/.h of the current folder (not tests/). NO_UNITY
# names files (relative to the folder) that are compiled outside the unity batches.
function(qx_library name)
  cmake_parse_arguments(A "" "" "DEPS;QT;EXTRA_SOURCES;NO_UNITY" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${A_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QX_WARNINGS})
  set(qtlibs Qt6::Core)
  foreach(c IN LISTS A_QT)
    list(APPEND qtlibs Qt6::${c})
  endforeach()
  target_link_libraries(${name} PUBLIC ${qtlibs} ${A_DEPS})
  set(widgets OFF)
  if("Widgets" IN_LIST A_QT)
    set(widgets ON)
  endif()
  set(db OFF)
  foreach(d IN LISTS A_DEPS)
    if(d IN_LIST QX_DB_USERS)
      set(db ON)
    endif()
  endforeach()
  if(name STREQUAL "platform_db")
    set(db OFF)  # its own headers change with it
  endif()
  qx_pch(${name} ${widgets} ${db})
  qx_unity(${name} NO_UNITY ${A_NO_UNITY})
endfunction()

# qx_test(<name> DEPS <targets>...) builds tests/*.cpp of the current folder into one
# QtTest executable and registers it with CTest. Tests run offscreen against the
# PostgreSQL cluster that scripts/test starts (see tests/support). DIR names another
# folder of sources; XVFB runs the binary on a display of its own (Xvfb at 1366 by 768
# with openbox, tests/support/with-xvfb) rather than offscreen. NO_UNITY names files
# (relative to the folder) that are compiled outside the unity batches.
function(qx_test name)
  cmake_parse_arguments(A "NO_DB;XVFB" "DIR" "DEPS;NO_UNITY" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR tests)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.h)
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${QX_WARNINGS})
  target_compile_options(${name} PRIVATE ${QX_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE qx_testsupport ${A_DEPS} Qt6::Test Qt6::Network)
  qx_pch(${name} ON ON ON)
  qx_unity(${name} NO_UNITY ${A_NO_UNITY})
  if(A_XVFB)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-xvfb $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QX_TEST_NAME=${name}" TIMEOUT 900)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QX_TEST_NAME=${name}"
      TIMEOUT 900)
  endif()
  if(NOT A_NO_DB)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED qx_db_templates)
  endif()
endfunction()

# Copies a source folder into the build tree at every build, so that edits, new files
# and removed files are all picked up.
function(qx_copy_folder src dst)
  string(MAKE_C_IDENTIFIER "copy_${src}" tgt)
  add_custom_target(${tgt} ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${src} ${dst}
    VERBATIM)
endfunction()
