# The project's targets and the rule that keeps its layers apart.
#
# Every folder under src/ is one static library. A library names the libraries below it that it
# uses (DEPS) and links them PRIVATE; the layering check (CheckLayers.cmake) runs before anything
# is compiled and fails the build on a quoted include that reaches a library the including folder
# does not name, so an include that points up, or sideways past the declared dependencies, is a
# build error. Declared dependencies must form no cycle. Test programs name the libraries they
# test (LIBS) and are held to the same rule. The local server's folders (server/) are libraries of
# the same kind, declared in server/CMakeLists.txt; of the game's own libraries they use base and
# wire only.

set_property(GLOBAL PROPERTY GLORVIN_LAYER_TABLE "")

# glorvin_library(<name> <folder> [DEPS glorvin libraries...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                 [EXCLUDE files...]):
# one static library from the .cpp files of one folder (not its subfolders), less the EXCLUDE files
# (a program's main.cpp). Headers under src/ are included as "base/Clock.h",
# "scene/widgets/Button.h", ...; those of a folder outside src/ from the repository's root, as
# "server/store/Database.h". PUBLIC_LIBS are outside libraries that its headers expose;
# PRIVATE_LIBS those only its sources use.
function(glorvin_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${folder}/${file})
  endforeach()
  set(roots ${PROJECT_SOURCE_DIR}/src)
  if(NOT folder MATCHES "^src/")
    list(APPEND roots ${PROJECT_SOURCE_DIR})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${roots})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_PRIVATE_LIBS} PUBLIC ${ARG_PUBLIC_LIBS})
    add_dependencies(${name} glorvin_layers)
  else()
    # A folder that only holds headers still yields a target to link against.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${roots})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
  endif()
  set_property(GLOBAL PROPERTY GLORVIN_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY GLORVIN_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY GLORVIN_LIBRARIES ${name})
endfunction()

# glorvin_embed_text(<target> <header> <namespace> <function> <file> [<function> <file>...]):
# compiles text files of the repository into <target>, each as the std::string_view that a
# function of <namespace> returns; <header>, in the target's own folder, declares the functions.
# The files are read at configure time (a change to one re-runs the configuration) into one
# generated source of the build tree, which is rewritten only when its text changes, so a
# configuration that changes nothing recompiles nothing.
function(glorvin_embed_text target header namespace)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "glorvin_embed_text(${target}): give the texts as function-file pairs")
  endif()
  set(delimiter "glorvin-asset")
  set(code "#include \"${header}\"\n\nnamespace ${namespace} {\n")
  while(pairs)
    list(POP_FRONT pairs function file)
    set(path ${PROJECT_SOURCE_DIR}/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the text that ends the literal it is embedded in: )${delimiter}\"")
    endif()
    string(APPEND code "\n// ${file}\nstd::string_view ${function}() {\n"
                       "  return R\"${delimiter}(${text})${delimiter}\";\n}\n")
  endwhile()
  string(APPEND code "\n}  // namespace ${namespace}\n")
  set(generated ${PROJECT_BINARY_DIR}/embedded/${target}.cpp)
  file(WRITE ${generated}.new "${code}")
  configure_file(${generated}.new ${generated} COPYONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()

# The folders (relative to the repository) of a list of glorvin libraries, for the layer table.
function(glorvin_folders_of out)
  set(folders "")
  foreach(lib ${ARGN})
    get_property(folder GLOBAL PROPERTY GLORVIN_FOLDER_${lib})
    if(folder)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Fails the configuration when the declared dependencies of the libraries form a cycle.
function(glorvin_check_no_cycles)
  get_property(libs GLOBAL PROPERTY GLORVIN_LIBRARIES)
  foreach(lib ${libs})
    set(state_${lib} 0)
  endforeach()
  # Depth-first walk with an explicit stack; state 1 = on the path, 2 = done.
  foreach(root ${libs})
    if(NOT state_${root} EQUAL 0)
      continue()
    endif()
    set(path ${root})
    set(state_${root} 1)
    get_property(todo_${root} GLOBAL PROPERTY GLORVIN_DEPS_${root})
    while(path)
      list(GET path -1 top)
      if(todo_${top})
        list(POP_FRONT todo_${top} next)
        if(NOT DEFINED state_${next})
          message(FATAL_ERROR "${top} depends on ${next}, which is not a glorvin library")
        endif()
        if(state_${next} EQUAL 1)
          string(REPLACE ";" " -> " shown "${path};${next}")
          message(FATAL_ERROR "The libraries depend on each other in a cycle: ${shown}")
        endif()
        if(state_${next} EQUAL 0)
          set(state_${next} 1)
          get_property(todo_${next} GLOBAL PROPERTY GLORVIN_DEPS_${next})
          list(APPEND path ${next})
        endif()
      else()
        set(state_${top} 2)
        list(POP_BACK path)
      endif()
    endwhile()
  endforeach()
endfunction()

# Adds one row to the layer table: the files of <folder> may include headers of <allowed folders>.
function(glorvin_layer_row kind folder)
  string(REPLACE ";" "," allowed "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY GLORVIN_LAYER_TABLE "${kind}|${folder}|${allowed}")
endfunction()

# Writes the layer table of every library, test program and the server, and the check that reads
# it. Called once every target is declared.
function(glorvin_write_layer_table)
  glorvin_check_no_cycles()
  get_property(libs GLOBAL PROPERTY GLORVIN_LIBRARIES)
  foreach(lib ${libs})
    get_property(folder GLOBAL PROPERTY GLORVIN_FOLDER_${lib})
    get_property(deps GLOBAL PROPERTY GLORVIN_DEPS_${lib})
    glorvin_folders_of(allowed ${deps})
    glorvin_layer_row(lib ${folder} ${folder} ${allowed})
  endforeach()
  get_property(rows GLOBAL PROPERTY GLORVIN_LAYER_TABLE)
  string(REPLACE ";" "\n" text "${rows}")
  file(WRITE ${PROJECT_BINARY_DIR}/layers.txt.new "${text}\n")
  configure_file(${PROJECT_BINARY_DIR}/layers.txt.new ${PROJECT_BINARY_DIR}/layers.txt COPYONLY)
endfunction()

# The check itself runs at every build, before the libraries compile.
function(glorvin_layer_check_target)
  add_custom_target(glorvin_layers
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DTABLE=${PROJECT_BINARY_DIR}/layers.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
endfunction()

# glorvin_test_dir(<folder> LIBS ... [SUPPORT ...] [LABEL <label>]): the .cpp files of tests/<folder>
# become one GoogleTest program named after its path (tests/scene/widgets -> test_scene_widgets),
# linked to the glorvin libraries it tests (LIBS) and the test helpers it uses (SUPPORT). Its tests
# carry the ctest LABEL, and the target tests_<label> builds every program that has it.
function(glorvin_test_dir folder)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS;SUPPORT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "tests/${folder} holds no tests")
  endif()
  string(REPLACE "/" "_" suffix ${folder})
  set(target test_${suffix})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_SUPPORT} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    GLORVIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GLORVIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(${target} glorvin_layers)
  set(label "")
  if(ARG_LABEL)
    set(label LABELS ${ARG_LABEL})
    if(NOT TARGET tests_${ARG_LABEL})
      add_custom_target(tests_${ARG_LABEL})
    endif()
    add_dependencies(tests_${ARG_LABEL} ${target})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${label})
  glorvin_folders_of(allowed ${ARG_LIBS})
  set(helpers "")
  foreach(s ${ARG_SUPPORT})
    get_property(f GLOBAL PROPERTY GLORVIN_TEST_HELPER_${s})
    list(APPEND helpers ${f})
  endforeach()
  glorvin_layer_row(test tests/${folder} ${allowed} ${helpers})
endfunction()

# glorvin_test_helper(<name> <folder> LIBS ...): a static library of test helpers.
function(glorvin_test_helper name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE GLORVIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             GLORVIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(${name} glorvin_layers)
  set_property(GLOBAL PROPERTY GLORVIN_TEST_HELPER_${name} tests/${folder})
  glorvin_folders_of(allowed ${ARG_LIBS})
  glorvin_layer_row(test tests/${folder} ${allowed})
endfunction()

# glorvin_bench(<file> [DEPS ...]): one Google Benchmark program per file of bench/.
function(glorvin_bench file)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(stem ${file} NAME_WE)
  add_executable(bench_${stem} ${PROJECT_SOURCE_DIR}/bench/${file})
  target_link_libraries(bench_${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${stem} PRIVATE GLORVIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
