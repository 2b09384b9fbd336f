# Shared build rules: one static library per folder, one test executable per folder.

set(QX_WARNINGS -Wall -Wextra -Wno-unused-parameter)


# qx_library(<name> [DEPS <targets>...] [QT <components>...] [SOURCES_DIR <dir>])
# Builds a static library from every .cpp/.h of the current folder (not tests/).
function(qx_library name)
  cmake_parse_arguments(A "" "" "DEPS;QT;EXTRA_SOURCES;PCH" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${A_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QX_WARNINGS})
  set(qtlibs Qt6::Core)
  foreach(c IN LISTS A_QT)
    list(APPEND qtlibs Qt6::${c})
  endforeach()
  target_link_libraries(${name} PUBLIC ${qtlibs} ${A_DEPS})
  if(A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
endfunction()

# qx_test(<name> DEPS <targets>...) builds tests/*.cpp of the current folder into one
# QtTest executable and registers it with CTest. Tests run offscreen against the
# PostgreSQL cluster that scripts/test starts (see tests/support). DIR names another
# folder of sources; XVFB runs the binary on a display of its own (Xvfb at 1366 by 768
# with openbox, tests/support/with-xvfb) rather than offscreen.
function(qx_test name)
  cmake_parse_arguments(A "NO_DB;XVFB" "DIR" "DEPS;PCH" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR tests)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.h)
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${QX_WARNINGS})
  target_link_libraries(${name} PRIVATE qx_testsupport ${A_DEPS} Qt6::Test)
  if(A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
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
