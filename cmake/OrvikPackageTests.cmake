# Tests of what users meet outside C++: the installed package and the demo page
# in a browser. Included from the tests section of the top CMakeLists.txt.

# cmake --install into a temporary prefix, then a C consumer through
# find_package(orvik) and through pkg-config. Not in sanitizer trees: they
# build no jar, and a plain program cannot load an instrumented library; not in
# cross trees: the consumers are host builds.
if(NOT ORVIK_SANITIZE AND NOT CMAKE_CROSSCOMPILING AND TARGET orvik_java)
  add_test(NAME package_install
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/capi/install_test.sh ${PROJECT_BINARY_DIR}
            ${PROJECT_SOURCE_DIR} ${CMAKE_INSTALL_LIBDIR} ${PROJECT_VERSION} ${CMAKE_C_COMPILER})
  set_tests_properties(package_install PROPERTIES
    ENVIRONMENT "TZ=UTC;LC_ALL=C" TIMEOUT 300)
endif()

# The demo page in headless Chromium: every entity of the sample marked with
# its type, read from the rendered DOM; a screenshot lands in the build tree
# (demo.png). Skipped when no browser is found (`make test` installs one).
# A cross tree's tool runs emulated, through a script the test can start.
find_package(Python3 COMPONENTS Interpreter)
set(ORVIK_TEST_TOOL $<TARGET_FILE:orvik_cli>)
set(ORVIK_TEST_EMULATED "")
if(CMAKE_CROSSCOMPILING)
  set(ORVIK_TEST_EMULATED 1)
  string(REPLACE ";" " " ORVIK_EMULATOR_WORDS "${CMAKE_CROSSCOMPILING_EMULATOR}")
  set(ORVIK_TEST_TOOL ${PROJECT_BINARY_DIR}/orvik-emulated)
  file(GENERATE OUTPUT ${ORVIK_TEST_TOOL}
    CONTENT "#!/bin/sh\nexec ${ORVIK_EMULATOR_WORDS} $<TARGET_FILE:orvik_cli> \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
endif()
if(Python3_Interpreter_FOUND)
  add_test(NAME browser_demo_page
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/tools/browser_test.py
            ${ORVIK_TEST_TOOL} ${PROJECT_SOURCE_DIR}/samples/demo.txt ${PROJECT_BINARY_DIR})
  set_tests_properties(browser_demo_page PROPERTIES
    ENVIRONMENT "TZ=UTC;LC_ALL=C" TIMEOUT 240 SKIP_RETURN_CODE 77)
endif()

# Tests in Python that need Debian's python3-pytest and python3-html5lib: an
# interpreter that has both (the Python found above, else Debian's own).
set(ORVIK_TEST_PYTHON "")
foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
  if(NOT ORVIK_TEST_PYTHON AND EXISTS "${candidate}")
    execute_process(COMMAND ${candidate} -c "import pytest, html5lib"
                    RESULT_VARIABLE _orvik_python_missing OUTPUT_QUIET ERROR_QUIET)
    if(_orvik_python_missing EQUAL 0)
      set(ORVIK_TEST_PYTHON ${candidate})
    endif()
  endif()
endforeach()
# orvik_pytest(NAME FILE_OR_DIRECTORY [VARIABLE=VALUE ...]): pytest over the
# given tests, with TZ=UTC, LC_ALL=C and the given environment.
function(orvik_pytest name tests)
  add_test(NAME ${name}
    COMMAND ${ORVIK_TEST_PYTHON} -m pytest -q -p no:cacheprovider ${tests})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC;LC_ALL=C;${ARGN}")
endfunction()

if(ORVIK_TEST_PYTHON)
  # The tool as a process: failed writes, endless input, the log, the page
  # through an HTML5 parser.
  orvik_pytest(tool_process ${PROJECT_SOURCE_DIR}/tests/tools/test_tool_process.py
    ORVIK_TOOL=${ORVIK_TEST_TOOL} ORVIK_SAMPLE=${PROJECT_SOURCE_DIR}/samples/demo.txt
    ORVIK_SANITIZE=${ORVIK_SANITIZE} ORVIK_EMULATED=${ORVIK_TEST_EMULATED})
else()
  message(STATUS "No Python with pytest and html5lib (python3-pytest, python3-html5lib): "
                 "the tests in Python are left out")
endif()

# scripts/deps.sh counts a package as installed for this machine's architecture only.
add_test(NAME deps_architecture
  COMMAND sh ${PROJECT_SOURCE_DIR}/tests/tools/deps_test.sh ${PROJECT_SOURCE_DIR})

# The Python package python/ over the shared library (a plain interpreter
# cannot load an instrumented one, nor another architecture's), and its
# offline `pip install`; the README's examples, run as shown against this
# tree (host builds of them: not in a cross tree).
if(ORVIK_TEST_PYTHON AND NOT ORVIK_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  orvik_pytest(python_binding ${PROJECT_SOURCE_DIR}/python/tests
    PYTHONPATH=${PROJECT_SOURCE_DIR}/python
    ORVIK_LIBRARY=$<TARGET_FILE_DIR:orvik>/liborvik.so.${PROJECT_VERSION_MAJOR}
    ORVIK_TOOL=$<TARGET_FILE:orvik_cli> ORVIK_SAMPLE=${PROJECT_SOURCE_DIR}/samples/demo.txt)
  if(TARGET orvik_java)
    orvik_pytest(readme_examples ${PROJECT_SOURCE_DIR}/tests/tools/test_readme.py
      ORVIK_SOURCE=${PROJECT_SOURCE_DIR} ORVIK_BUILD=${PROJECT_BINARY_DIR})
  endif()
endif()
