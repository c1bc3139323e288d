# Shared build helpers: unity batches, warnings, and one test executable per tests/ folder.
#
# Build speed: each target compiles its sources in batches (VESK_UNITY_BATCH .cpp files per
# translation unit, by default all of a target's in one), written as small files under the build
# folder that include the sources by their path from the source root. The batch files are alike
# in every clone, and ccache (run by the launcher in the top CMakeLists with base_dir at the
# source root) rewrites the absolute paths of the command line, so a clean clone in another
# folder still hits the cache.
# A source that includes its own .moc compiles on its own. No unit names a folder of the clone:
# the tests find theirs at run time (tests/support/main/Copia.h). The batches also include the moc
# output of the target's headers (AUTOMOC then leaves it out of mocs_compilation.cpp), so the
# headers a moc file needs are parsed once with the sources instead of once more on their own.

option(VESK_UNITY "Compile sources in unity batches" ON)
# A target's sources in one unit each: a unit then loads the precompiled header, and compiles the
# inline functions and templates its sources share, once for the whole library instead of once a
# batch (the larger part of a fresh clone's build). A source's file-local names must then differ
# from those of the other sources of its target.
set(VESK_UNITY_BATCH 0 CACHE STRING "Sources per unity batch (0: all of a target's in one)")
# Test code is compiled without optimisation, so most of a test batch's time goes to parsing
# the headers (gtest, Qt): a test executable compiles in one batch (0), or batches of this size.
set(VESK_UNITY_TEST_BATCH 0 CACHE STRING "Sources per unity batch of a test executable (0: one batch)")

# Sets <out_var> to the sources to compile for <target>: batch files for the .cpp sources,
# plus the headers and the sources that stay alone. The batched .cpp files are still listed,
# as header-only, so they show in IDEs and AUTOMOC sees them.
# BATCH <n> sets the batch size instead of VESK_UNITY_BATCH (0: all the sources in one batch).
function(vesk_unity_sources target out_var)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  set(batch ${VESK_UNITY_BATCH})
  if(DEFINED ARG_BATCH)
    set(batch ${ARG_BATCH})
  endif()
  set(cpps)
  set(rest)
  set(mocced)
  foreach(s IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(s MATCHES "\\.cpp$")
      list(APPEND cpps ${s})
    else()
      list(APPEND rest ${s})
      if(s MATCHES "\\.h$")
        file(STRINGS ${s} moc_macro REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([^A-Za-z0-9_]|$)")
        if(moc_macro)
          list(APPEND mocced ${s})
        endif()
      endif()
    endif()
  endforeach()
  if(NOT VESK_UNITY)
    set(${out_var} ${cpps} ${rest} PARENT_SCOPE)
    return()
  endif()
  list(SORT cpps)
  set(batched)
  set(alone)
  foreach(s IN LISTS cpps)
    file(STRINGS ${s} moc_include REGEX "^#include \"[^\"]*\\.moc\"")
    if(moc_include)
      list(APPEND alone ${s})
    else()
      list(APPEND batched ${s})
    endif()
  endforeach()
  list(LENGTH batched n)
  if(n EQUAL 0 OR (n EQUAL 1 AND NOT mocced))
    set(${out_var} ${cpps} ${rest} PARENT_SCOPE)
    return()
  endif()
  # A header's moc file goes into the batch of the source of the same name, or else into the
  # last batch; AUTOMOC finds the header from the include's path, "<dir>/moc_<name>.cpp".
  set(moc_of_last "")
  foreach(h IN LISTS mocced)
    string(REGEX REPLACE "\\.h$" ".cpp" twin ${h})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
    string(REGEX REPLACE "[^/]*\\.h$" "moc_" moc_prefix ${rel})
    get_filename_component(base ${h} NAME_WE)
    if(twin IN_LIST batched)
      string(APPEND moc_of_${twin} "#include \"${moc_prefix}${base}.cpp\"\n")
    else()
      string(APPEND moc_of_last "#include \"${moc_prefix}${base}.cpp\"\n")
    endif()
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(units)
  set(index 0)
  set(count 0)
  set(seen 0)
  set(content "")
  foreach(s IN LISTS batched)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
    string(APPEND content "#include \"${rel}\"\n${moc_of_${s}}")
    math(EXPR count "${count} + 1")
    math(EXPR seen "${seen} + 1")
    if(seen EQUAL n)
      string(APPEND content "${moc_of_last}")
    endif()
    if(count EQUAL batch)
      _vesk_write_unit(${dir}/${target}_${index}.cpp "${content}")
      list(APPEND units ${dir}/${target}_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
  if(count GREATER 0)
    _vesk_write_unit(${dir}/${target}_${index}.cpp "${content}")
    list(APPEND units ${dir}/${target}_${index}.cpp)
  endif()
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out_var} ${units} ${alone} ${batched} ${rest} PARENT_SCOPE)
endfunction()

# Writes a batch file only when its text changes, so unchanged batches keep their objects.
function(_vesk_write_unit path content)
  set(text "// Generated by the build: a unity batch of this target's sources.\n${content}")
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

# Precompiled headers: the Qt and standard headers nearly every source includes are parsed once
# per build instead of once per translation unit. A precompiled header serves only compilations
# of the same optimisation level and code-generation options, so there are two, each built by a
# small object library of its own: one for the libraries and benchmarks (the Release flags), one
# for the test executables (-O0, with GoogleTest). Their hosts link nothing that defines a path of
# the clone, so the header compiles alike, and hits the cache, in every clone; the headers are
# named in angle brackets only, for the same reason. Loading a precompiled header costs about a
# second, so it holds what most units include and no more.
option(VESK_PCH "Compile with the shared precompiled headers" ON)
set(VESK_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <vector>
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QSet> <QByteArray> <QDate> <QDateTime>
  <QLocale> <QRegularExpression> <QFile> <QFileInfo> <QDir> <QObject> <QPointer> <QTimer>
  <QCoreApplication> <QApplication> <QEvent> <QKeyEvent> <QCloseEvent> <QWidget> <QDialog>
  <QLabel> <QLineEdit> <QComboBox> <QPushButton> <QCheckBox> <QRadioButton> <QGroupBox>
  <QTabWidget> <QListWidget> <QPlainTextEdit> <QHeaderView> <QMdiArea> <QMdiSubWindow>
  <QGridLayout> <QHBoxLayout> <QVBoxLayout> <QSqlQuery> <QSqlRecord>)
set(VESK_PCH_TEST_HEADERS ${VESK_PCH_HEADERS} <QTemporaryDir> <gtest/gtest.h>)

# A host defines no more macros than the targets that use its header: GCC takes a precompiled
# header only where every macro it was built with is defined alike. So it links Qt Core alone
# (and GoogleTest, which every test links) and reads the other Qt modules' headers through their
# include folders.
function(_vesk_pch_host host)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(${host} PRIVATE Qt6::Core ${ARG_LIBS})
  foreach(module Gui Widgets Sql)
    target_include_directories(${host} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_options(${host} PRIVATE -Wall -Wextra -Wno-subobject-linkage ${ARG_OPTIONS})
  target_precompile_headers(${host} PRIVATE ${ARG_HEADERS})
endfunction()

if(VESK_PCH)
  _vesk_pch_host(vesk_pch HEADERS ${VESK_PCH_HEADERS})
  _vesk_pch_host(vesk_pch_tests HEADERS ${VESK_PCH_TEST_HEADERS}
    LIBS GTest::gtest OPTIONS $<$<CONFIG:Release>:-O0>)
endif()

# Compiles <target> with the precompiled header of the libraries, or of the tests with TESTS.
function(vesk_use_pch target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT VESK_PCH)
    return()
  endif()
  if(ARG_TESTS)
    target_precompile_headers(${target} REUSE_FROM vesk_pch_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM vesk_pch)
  endif()
  # AUTOMOC's own unit is all but always empty (the batches include the moc output): loading the
  # header would cost it more than the unit itself.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Turns AUTOMOC off for <target> when none of the given sources declares a meta-object (the
# headers' moc output is compiled by the targets that own them): its moc step would scan the
# sources, run the compiler for the predefined macros and compile an empty unit, on every
# build of a fresh clone, where ccache serves everything else.
function(vesk_automoc_se_preciso target)
  foreach(s IN LISTS ARGN)
    if(s MATCHES "\\.(cpp|h)$")
      file(STRINGS ${s} meta REGEX "(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
      if(meta)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(vesk_target_defaults target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # In a unity batch GCC takes the included sources for headers and warns of every test fixture
  # in an anonymous namespace (-Wsubobject-linkage); the file-by-file build has no such case.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-subobject-linkage)
endfunction()

# A static library of the given folders' sources (or, with nothing to build yet, a header-only
# target that keeps its dependents linking).
function(vesk_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;LIBS;RESOURCES" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND sources ${found})
  endforeach()
  set(cpps ${sources})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    return()
  endif()
  vesk_unity_sources(${target} compiled ${sources})
  add_library(${target} STATIC ${compiled} ${ARG_RESOURCES})
  vesk_automoc_se_preciso(${target} ${sources})
  vesk_target_defaults(${target})
  vesk_use_pch(${target})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# Every folder named "tests" under the given top folder becomes one test executable,
# named after its path (platform/db/tests -> platform_db_tests), linked with the test kit.
#
# CTest runs each executable in VESK_TEST_SHARDS shards (GoogleTest's own sharding), so a run
# pays one process start and one prepared schema per shard instead of per test; a failing
# test's name is printed in its shard's output.
set(VESK_TEST_SHARDS 3 CACHE STRING "Shards each test executable runs in")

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
    vesk_unity_sources(${name} compiled BATCH ${VESK_UNITY_TEST_BATCH} ${srcs})
    add_executable(${name} ${compiled})
    vesk_automoc_se_preciso(${name} ${srcs})
    vesk_target_defaults(${name})
    # Test code itself needs no optimisation (what it tests is built optimised), and gtest's
    # generated code compiles a third faster without it.
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O0>)
    vesk_use_pch(${name} TESTS)
    # <top>/<part>/tests also links the part's own library vesk_<top>_<part> when there is one
    get_filename_component(parent ${d} DIRECTORY)
    get_filename_component(part ${parent} NAME)
    if(TARGET vesk_${top}_${part})
      target_link_libraries(${name} PRIVATE vesk_${top}_${part})
    endif()
    target_link_libraries(${name} PRIVATE vesk_testmain ${ARG_LIBS})
    # The folder of the tests' data files, from the source root (testkit::noFonte).
    target_compile_definitions(${name} PRIVATE VESK_TEST_DATA="${rel}/data")
    # The tests that run a table's cases side by side, each in a process of its own
    # (tests/support/kit/CasosParalelos.h), are named <Suite>Juntos.CadaCasoNoSeuProcesso; those
    # of VESK_TESTES_NO_RELOGIO run alone ("Suite.Test" each).
    set(juntos)
    set(sozinhos)
    foreach(s IN LISTS srcs)
      if(s MATCHES "\\.cpp$")
        file(STRINGS ${s} linhas REGEX "^TEST(_P|_F)?\\([A-Za-z0-9_]+, *[A-Za-z0-9_]+\\)")
        foreach(l IN LISTS linhas)
          string(REGEX REPLACE "^TEST(_P|_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\).*" "\\2.\\3" teste "${l}")
          string(REGEX REPLACE "\\..*" "" suite "${teste}")
          if(l MATCHES "^TEST\\([A-Za-z0-9_]+Juntos, *CadaCasoNoSeuProcesso\\)")
            list(APPEND juntos ${suite})
          elseif(teste IN_LIST VESK_TESTES_NO_RELOGIO OR suite IN_LIST VESK_TESTES_NO_RELOGIO)
            list(APPEND sozinhos ${teste})
          endif()
        endforeach()
      endif()
    endforeach()
    vesk_add_test_shards(${name} JUNTOS ${juntos} SOZINHOS ${sozinhos})
  endforeach()
endfunction()

# Tests ("Suite" for all of a suite's, or "Suite.Test") that spend their time waiting on the
# real clock for a peer's paced replies, computing next to nothing: each runs as a ctest test of
# its own, <name>/<Suite>.<Test> (both engines of a database suite), started early, so that their
# waits overlap the other tests instead of queueing in a shard.
set(VESK_TESTES_NO_RELOGIO PendenciasAutorizacao
  ComandaInclusao.OFormularioDeControladoAbertoNaoPrendeOutroProgramaEOSeuRegistroVaiComAVenda
  ComandaInclusao.AnAuthorisersRefusalLeftOpenHoldsNoOtherProgram
  ComandaInclusao.TheCouponsBuyerQuestionLeftOpenHoldsNoOtherProgramAndItsCpfReachesTheCoupon
  ComandaInclusao.AReceiptThatFailsIsToldAndTheSaleStaysRecorded)

# The tests of JUNTOS (suites of the executable, each a test that runs a table's cases side by
# side on the real clock) run as ctest tests of their own, <name>/<suite>, and the shards leave
# them out: such a test spends its time waiting, not computing, and in a shard its waits would
# queue behind the shard's other tests and behind one another.
# Start order without a record of times (a fresh clone): the longest tables of
# VESK_JUNTOS_LONGOS, then the shards of VESK_TESTS_LONGOS, then the other tables and the tests
# of VESK_TESTES_NO_RELOGIO, then the rest. On a small machine the first tests to start then both wait (the long tables) and
# compute (the shards): when only tables start first, their waits leave the processors idle.
function(vesk_add_test_shards name)
  cmake_parse_arguments(ARG "" "" "JUNTOS;SOZINHOS" ${ARGN})
  set(shards ${VESK_TEST_SHARDS})
  if(name IN_LIST VESK_TESTS_MAIS_SHARDS)
    set(shards ${VESK_MAIS_SHARDS})
  endif()
  set(fora)
  foreach(suite IN LISTS ARG_JUNTOS)
    list(APPEND fora "${suite}.*")
  endforeach()
  foreach(teste IN LISTS ARG_SOZINHOS)
    list(APPEND fora "${teste}" "*/${teste}/*")
  endforeach()
  set(filtro)
  if(fora)
    list(JOIN fora ":" fora)
    set(filtro "--gtest_filter=-${fora}")
  endif()
  set(testes)
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}/${i} COMMAND ${name} --gtest_brief=1 ${filtro})
    set_tests_properties(${name}/${i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
      LABELS ${name})
    # The suites whose cases wait on the real clock (authoriser replies written in pauses,
    # station processes) start early, so their waits overlap the others instead of trailing
    # the run; ctest's own record of times takes over once a build folder has one.
    list(FIND VESK_TESTS_LONGOS ${name} pos)
    list(FIND VESK_TESTS_MEDIOS ${name} medio)
    if(pos GREATER_EQUAL 0)
      math(EXPR custo "25000 - 100 * ${pos}")
      set_tests_properties(${name}/${i} PROPERTIES COST ${custo})
    elseif(medio GREATER_EQUAL 0)
      math(EXPR custo "10000 - 100 * ${medio}")
      set_tests_properties(${name}/${i} PROPERTIES COST ${custo})
    endif()
    list(APPEND testes ${name}/${i})
  endforeach()
  # Those of the executables of VESK_TESTS_LONGOS first, in its order.
  list(FIND VESK_TESTS_LONGOS ${name} pos)
  if(pos LESS 0)
    list(LENGTH VESK_TESTS_LONGOS pos)
  endif()
  math(EXPR custo "20000 - 100 * ${pos}")
  foreach(suite IN LISTS ARG_JUNTOS)
    add_test(NAME ${name}/${suite} COMMAND ${name} --gtest_brief=1 --gtest_filter=${suite}.*)
    list(FIND VESK_JUNTOS_LONGOS ${suite} k)
    if(k GREATER_EQUAL 0)
      math(EXPR custo_suite "30000 - 100 * ${k}")
    else()
      set(custo_suite ${custo})
    endif()
    set_tests_properties(${name}/${suite} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" LABELS ${name} COST ${custo_suite})
    list(APPEND testes ${name}/${suite})
  endforeach()
  foreach(teste IN LISTS ARG_SOZINHOS)
    add_test(NAME ${name}/${teste} COMMAND ${name} --gtest_brief=1 "--gtest_filter=${teste}:*/${teste}/*")
    set_tests_properties(${name}/${teste} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" LABELS ${name} COST ${custo}
      # a test renamed away from the list must not pass by running nothing
      FAIL_REGULAR_EXPRESSION "PASSED  \\] 0 tests")
    list(APPEND testes ${name}/${teste})
  endforeach()
  set_property(GLOBAL PROPERTY VESK_TESTES_DE_${name} ${testes})
endfunction()

# The tables of cases that take a minute or two whatever the machine (the store's interrupted
# day, and those whose longest case waits out the program's whole wait on the real clock), the
# longest first: they start before every other test, or they trail the run.
set(VESK_JUNTOS_LONGOS DiaInterrompidoJuntos DiaVarridoJuntos TrnDesfechoNoRelogioJuntos TrnJanelasVendaComoOClienteEscreveJuntos
  TrnTrocaSemRespostaLegivelJuntos TrnJanelasCancelamentoComoOClienteEscreveJuntos)

# Test executables whose shards start early, the longest first (see vesk_add_test_shards).
set(VESK_TESTS_LONGOS sales_counter_tests authorisers_trncentre_tests sales_slip_tests reports_tests
  authorisers_farmaciapopular_tests authorisers_comunix_tests authorisers_funcional_tests sales_posting_tests
  reports_mala_tests masterdata_atualizacao_tests reports_products_tests reports_comissao_tests)

# Test executables whose shards, of twenty to thirty seconds on two cores, start after the tables
# and before the short ones, the longest first: started last, they trail the run on a fresh clone.
set(VESK_TESTS_MEDIOS db_tests masterdata_tests fiscal_tests sales_tests platform_report_tests common_tests
  sales_deliveries_tests customers_tests sales_orders_tests authorisers_troca_tests)

# Test executables run in VESK_MAIS_SHARDS shards: their shards were the longest of a run (the
# slip's tests wait on stations and authorisers' replies; the counter's two engines of its
# longest table fell in two shards of three). Every test sets up its own database and services:
# how the tests are grouped in processes changes none of them.
set(VESK_TESTS_MAIS_SHARDS sales_counter_tests sales_slip_tests)
set(VESK_MAIS_SHARDS 6)

# The offscreen screen of a test executable's shards (WIDTHxHEIGHT, read by the test main).
function(vesk_tela_dos_testes name tela)
  get_property(testes GLOBAL PROPERTY VESK_TESTES_DE_${name})
  foreach(t IN LISTS testes)
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "VESK_TESTE_TELA=${tela}")
  endforeach()
endfunction()

# The script engine built from a profile of the layouts it runs (GCC's profile-directed
# optimisation): a copy of the engine built to count what runs, a training program linked with it
# that runs the default layouts over a sample (cmake/perfil-motor.cmake runs it), and the engine
# itself then built with those counts. Its interpreter loops spend most of their time on a few
# paths; the counts let GCC lay them out and inline them for those paths.
#
# Both builds take one random seed, so that the counts of the same run are the same file and the
# engine's units hit the compiler cache in another clone. -fprofile-partial-training (what the
# training does not run stays optimised as without a profile) reaches the compiler through a specs
# file: ccache 4.7 leaves a unit uncached when it is on the command line. So do the counting
# build's options: given -fprofile-generate, ccache keys its units by the build folder, and they
# would be compiled again (the longest unit of the build, alone at its end) in every clone. Its
# units write their counts under a relative folder of the training's own, named by their paths
# from the build folder: the same objects in every clone.
option(VESK_PERFIL_MOTOR "Build the script engine from a profile of the default layouts" ON)
# The folder, relative to the training's own, where the counting build writes its counts.
set(VESK_CONTAGENS_DO_TREINO contagens)
# vesk_specs_do_perfil(<file> <options>): a specs file that gives cc1plus the options, dated one
# fixed time (written again only when its text changes).
function(vesk_specs_do_perfil arquivo opcoes)
  set(texto "*cc1plus:\n+ ${opcoes}\n")
  set(antes)
  if(EXISTS ${arquivo})
    file(READ ${arquivo} antes)
  endif()
  if(NOT antes STREQUAL texto)
    file(WRITE ${arquivo} "${texto}")
  endif()
  execute_process(COMMAND touch -m -d @946684800 ${arquivo} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
function(vesk_perfil_motor target)
  cmake_parse_arguments(ARG "" "TREINO;LAYOUTS" "LIBS" ${ARGN})
  if(NOT VESK_PERFIL_MOTOR OR NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(contado ${target}_perfil)
  get_target_property(fontes ${target} SOURCES)
  add_library(${contado} STATIC ${fontes})
  vesk_target_defaults(${contado})
  target_link_libraries(${contado} PUBLIC ${ARG_LIBS})
  set_target_properties(${contado} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON AUTOMOC OFF)
  set(pasta ${CMAKE_CURRENT_BINARY_DIR}/${target}_perfil)
  # ccache keys a unit by its specs file's size and time: each file takes one fixed time in every
  # clone, and the counting build's one size whatever the build folder's name.
  vesk_specs_do_perfil(${pasta}/parcial.specs "-fprofile-partial-training")
  # The build folder as the compiler finds itself in it (symbolic links resolved).
  file(REAL_PATH ${CMAKE_BINARY_DIR} compilacao)
  string(LENGTH "${compilacao}" comprimento)
  if(comprimento GREATER 3000)
    message(FATAL_ERROR "O caminho da pasta de compilação é longo demais para o perfil do motor: ${compilacao}")
  endif()
  math(EXPR resto "3000 - ${comprimento}")
  string(REPEAT " " ${resto} margem)
  vesk_specs_do_perfil(${pasta}/contagem.specs
    "-fprofile-generate=${VESK_CONTAGENS_DO_TREINO} -fprofile-prefix-path=${compilacao}${margem}")
  get_target_property(opcoes ${target} COMPILE_OPTIONS)
  target_compile_options(${contado} PRIVATE ${opcoes} -frandom-seed=${target} -specs=${pasta}/contagem.specs)
  # Each unit of the counting build takes the engine's own unit's name for its auxiliary files:
  # its counts are then written where the engine's unit reads them, and its local functions (the
  # targets of the interpreter's virtual calls among them) are known by the same names in both.
  file(RELATIVE_PATH pasta_build ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  foreach(f IN LISTS fontes)
    if(f MATCHES "\\.cpp$")
      string(FIND "${f}" "${CMAKE_CURRENT_BINARY_DIR}/" dentro)
      if(dentro EQUAL 0)
        file(RELATIVE_PATH rel ${CMAKE_CURRENT_BINARY_DIR} ${f})
      else()
        file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
      endif()
      set_property(SOURCE ${f} APPEND PROPERTY COMPILE_OPTIONS -dumpbase ${pasta_build}/CMakeFiles/${target}.dir/${rel})
    endif()
  endforeach()
  target_link_options(${contado} INTERFACE -fprofile-generate)

  file(RELATIVE_PATH arvore ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" arvore "${arvore}")
  if(arvore STREQUAL "")
    set(arvore .)
  endif()
  get_target_property(lancador ${target} CXX_COMPILER_LAUNCHER)
  if(NOT lancador)
    set(lancador ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  set_target_properties(${target} ${contado} PROPERTIES CXX_COMPILER_LAUNCHER
    "${PROJECT_SOURCE_DIR}/cmake/caminhos-relativos.sh;${PROJECT_SOURCE_DIR};${arvore};${lancador}")

  set(treino ${target}_treino)
  add_executable(${treino} ${ARG_TREINO})
  target_link_libraries(${treino} PRIVATE ${contado})

  file(GLOB layouts CONFIGURE_DEPENDS ${ARG_LAYOUTS}/*)
  set(marca ${pasta}/perfil.h)
  add_custom_command(OUTPUT ${marca}
    COMMAND ${CMAKE_COMMAND} -DTREINO=$<TARGET_FILE:${treino}> -DLAYOUTS=${ARG_LAYOUTS}
      -DCONTAGENS=${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir
      -DCOMPILACAO=${CMAKE_BINARY_DIR} -DDO_TREINO=${VESK_CONTAGENS_DO_TREINO}
      -DMARCA=${marca} -P ${PROJECT_SOURCE_DIR}/cmake/perfil-motor.cmake
    DEPENDS ${treino} ${layouts} ${PROJECT_SOURCE_DIR}/cmake/perfil-motor.cmake
    COMMENT "Perfil do motor de scripts pelos layouts padrão"
    VERBATIM)
  add_custom_target(${target}_perfil_pronto DEPENDS ${marca})
  add_dependencies(${target} ${target}_perfil_pronto)
  # The marker header changes with the counts: the engine's units are built again when they do.
  target_compile_options(${target} PRIVATE -frandom-seed=${target} -fprofile-use
    -specs=${pasta}/parcial.specs
    -include ${marca})
endfunction()
