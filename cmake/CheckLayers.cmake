# Fails when a quoted include reaches a library its folder may not use.
#
#   cmake -DSOURCE_DIR=<repository> -DTABLE=<build>/layers.txt -P CheckLayers.cmake
#         [-DPLANT_FILE=src/base/Log.cpp -DPLANT_INCLUDE=ui/UIView.h]
#
# Each row of the table is "kind|folder|allowed,folders": the files of <folder> may include the
# headers of the allowed folders (a library's own folder and those of the libraries it names).
# Includes resolve as the compiler resolves them: next to the including file first, then under
# tests/ for test programs, then under src/ or the repository's root. A library's header (of src/
# or of server/) is allowed when the folder it sits in is allowed, a subfolder being a library of
# its own; a test helper header of another test folder is allowed to every test program. An
# allowed folder outside the libraries (app, tools) allows the headers under it. PLANT_FILE and
# PLANT_INCLUDE add one include to one file, so a test can show that the check fails.

if(NOT SOURCE_DIR OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=... -DTABLE=... -P CheckLayers.cmake")
endif()

file(STRINGS ${TABLE} rows)
set(library_folders "")
foreach(row ${rows})
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 kind)
  list(GET fields 1 folder)
  if(kind STREQUAL "lib")
    string(REGEX REPLACE "^src/" "" short ${folder})
    list(APPEND library_folders ${short})
  endif()
endforeach()

set(failures "")
foreach(row ${rows})
  string(REPLACE "|" ";" fields "${row}")
  list(LENGTH fields n)
  list(GET fields 0 kind)
  list(GET fields 1 folder)
  set(allowed "")
  if(n GREATER 2)
    list(GET fields 2 allowed_text)
    string(REPLACE "," ";" allowed "${allowed_text}")
  endif()
  set(allowed_short "")
  foreach(a ${allowed})
    string(REGEX REPLACE "^src/" "" s ${a})
    list(APPEND allowed_short ${s})
  endforeach()

  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(path ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    if(PLANT_FILE AND rel STREQUAL PLANT_FILE)
      list(APPEND lines "#include \"${PLANT_INCLUDE}\"")
    endif()
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
      get_filename_component(dir ${path} DIRECTORY)
      get_filename_component(inc_dir ${inc} DIRECTORY)
      # Next to the including file: its own folder.
      if(EXISTS ${dir}/${inc} AND NOT inc_dir)
        continue()
      endif()
      if(kind STREQUAL "test" AND EXISTS ${SOURCE_DIR}/tests/${inc})
        continue()
      endif()
      list(FIND library_folders "${inc_dir}" known)
      if(NOT known EQUAL -1)
        list(FIND allowed_short "${inc_dir}" ok)
        if(ok EQUAL -1)
          list(APPEND failures "${rel}: \"${inc}\" is in ${inc_dir}/, which ${folder}/ does not depend on")
        endif()
        continue()
      endif()
      # Folders that are no library (the app, tools) are reached by their own roots.
      set(outside FALSE)
      foreach(a ${allowed})
        list(FIND library_folders "${a}" a_is_library)
        if(NOT a MATCHES "^src/" AND a_is_library EQUAL -1)
          string(LENGTH "${a}/" alen)
          string(SUBSTRING "${inc}" 0 ${alen} head)
          if(EXISTS ${SOURCE_DIR}/${a}/${inc} OR (head STREQUAL "${a}/" AND EXISTS ${SOURCE_DIR}/${inc}))
            set(outside TRUE)
          endif()
        endif()
      endforeach()
      if(NOT outside)
        list(APPEND failures "${rel}: \"${inc}\" is not a header of any library")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(LENGTH failures count)
  string(REPLACE ";" "\n  " shown "${failures}")
  message(FATAL_ERROR "${count} include(s) against the layers:\n  ${shown}\n"
                      "A folder may include only its own headers and those of the libraries it names as DEPS "
                      "(see CMakeLists.txt); a lower layer tells the upper ones through signals and asks them "
                      "through installed interfaces.")
endif()
