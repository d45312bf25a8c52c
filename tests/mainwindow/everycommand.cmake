# Every menu item, tool bar button and key of the program in several states, each state a
# ctest entry of its own so that two run side by side. In a build with QV_SANITIZE the same
# entries run under AddressSanitizer and UndefinedBehaviorSanitizer, halting at the first
# report (scripts/everycommand.sh makes that build and runs them).
set(everycommand_dir ${CMAKE_CURRENT_LIST_DIR}/everycommand)
add_executable(test_everycommand
  ${everycommand_dir}/test_everycommand.cpp
  ${everycommand_dir}/triggers.cpp ${everycommand_dir}/triggers.h
  ${everycommand_dir}/ruleanswerer.cpp ${everycommand_dir}/ruleanswerer.h
  ${everycommand_dir}/hangwatchdog.cpp ${everycommand_dir}/hangwatchdog.h)
target_link_libraries(test_everycommand PRIVATE qvtest_uimain qvtest_support qvcore qvui Qt6::Test)
add_dependencies(test_everycommand programdata)
set(everycommand_env
  "QT_QPA_PLATFORM=offscreen"
  "QTWEBENGINE_DISABLE_SANDBOX=1"
  "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")
if(QV_SANITIZE)
  list(APPEND everycommand_env
    "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
gtest_discover_tests(test_everycommand
  TEST_PREFIX "everycommand_"
  PROPERTIES ENVIRONMENT "${everycommand_env}" TIMEOUT 1800 LABELS everycommand
  DISCOVERY_TIMEOUT 60)
