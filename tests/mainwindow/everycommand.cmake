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
if(QV_SANITIZE)
  target_compile_definitions(test_everycommand PRIVATE QV_SANITIZE
    "QV_UBSAN_SUPPRESSIONS=\"${everycommand_dir}/ubsan.supp\"")
endif()
add_dependencies(test_everycommand programdata)
# The test sets up the rest of its environment itself (the offscreen platform, the engine's
# sandbox for root, the sanitizers' settings); one variable keeps the list unsplit.
gtest_discover_tests(test_everycommand
  TEST_PREFIX "everycommand_"
  NO_PRETTY_VALUES
  PROPERTIES ENVIRONMENT "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu" TIMEOUT 1800 LABELS everycommand
  DISCOVERY_TIMEOUT 60)
