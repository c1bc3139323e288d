# Shared build helpers: precompiled Qt headers, warnings, and one test executable per tests/ folder.

set(VESK_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QHash> <QMap>
  <QObject> <QByteArray> <QRegularExpression>)

function(vesk_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;RESOURCES" ${ARGN})
  set(sources)
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A folder with nothing to build yet: a header-only target keeps its dependents linking.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    return()
  endif()
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND headers ${found})
  endforeach()
  add_library(${target} STATIC ${sources} ${headers} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${VESK_PCH_HEADERS})
endfunction()

# Every folder named "tests" under the given top folder becomes one test executable,
# named after its path (platform/db/tests -> platform_db_tests), linked with the test kit.
function(vesk_add_tests_in top)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE markers CONFIGURE_DEPENDS LIST_DIRECTORIES true
    ${PROJECT_SOURCE_DIR}/${top}/*)
  set(dirs)
  foreach(m IN LISTS markers)
    if(IS_DIRECTORY ${m} AND m MATCHES "/tests$")
      list(APPEND dirs ${m})
    endif()
  endforeach()
  if(EXISTS ${PROJECT_SOURCE_DIR}/${top}/tests)
    list(APPEND dirs ${PROJECT_SOURCE_DIR}/${top}/tests)
  endif()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    if(NOT srcs)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" name ${rel})
    add_executable(${name} ${srcs})
    # <top>/<part>/tests also links the part's own library vesk_<top>_<part> when there is one
    get_filename_component(parent ${d} DIRECTORY)
    get_filename_component(part ${parent} NAME)
    if(TARGET vesk_${top}_${part})
      target_link_libraries(${name} PRIVATE vesk_${top}_${part})
    endif()
    target_link_libraries(${name} PRIVATE vesk_testmain ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${VESK_PCH_HEADERS})
    target_compile_definitions(${name} PRIVATE VESK_TEST_DATA="${d}/data")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
