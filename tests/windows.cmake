# The suites that run under wine, one test program each (wine's start-up is
# paid per program, not per test). All share one wine prefix, made first.

add_test(NAME wine.prefix COMMAND bash ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${ZEMBRA_WINE_PREFIX})
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# SHARDS n runs the program as n tests side by side (GoogleTest's sharding);
# SKIP names the tests that show a fact of the Linux host only; ALONE names
# long tests that run as tests of their own, beside the shards, labelled
# slow.
function(zembra_wine_suite name)
  cmake_parse_arguments(ARG "CONSOLE" "SHARDS" "SOURCES;LIBS;SKIP;ALONE" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES})
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  set(filter)
  set(left_out ${ARG_SKIP} ${ARG_ALONE})
  if(left_out)
    list(JOIN left_out ":" skipped)
    set(filter --gtest_filter=-${skipped})
  endif()
  foreach(alone IN LISTS ARG_ALONE)
    add_test(NAME wine.${name}.${alone} COMMAND test_${name} --gtest_filter=${alone})
    set_tests_properties(wine.${name}.${alone} PROPERTIES FIXTURES_REQUIRED wine
                         LABELS "wine;slow" TIMEOUT 1500)
  endforeach()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test wine.${name})
    if(ARG_SHARDS GREATER 1)
      set(test wine.${name}.${shard})
    endif()
    if(ARG_CONSOLE)
      add_test(NAME ${test} COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-run.sh --console
                                    ${ZEMBRA_WINE_PREFIX} $<TARGET_FILE:test_${name}> ${filter})
    else()
      add_test(NAME ${test} COMMAND test_${name} ${filter})
    endif()
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine LABELS wine TIMEOUT 600
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# The tests that fork, use pseudo-terminals, POSIX permissions or another
# process holding the board stay on Linux: a file that includes a POSIX
# header or holds a board from a child process is left out here.
set(linux_only "#include <(unistd|fcntl|sys/|pty|signal\\.h|dirent|pwd|grp)|HeldBoard|sigaction|SIGHUP")
function(zembra_portable out)
  set(kept)
  foreach(file IN LISTS ARGN)
    file(STRINGS ${file} posix REGEX "${linux_only}" LIMIT_COUNT 1)
    if(NOT posix)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# What a case-blind file system answers for itself: a name is there in
# every spelling, and two spellings cannot both be there. Links need
# privileges that wine does not give.
set(skip_host
    ResolveHostPath.MatchesEachComponentWithoutCaseAndTrailingBlanks
    ResolveHostPath.ExactSpellingWinsThenTheFirstInByteOrder
    ResolveHostPath.NonAsciiBytesBecomeUtf8
    DirectoryIndex.LookupsFollowTheProgramsOwnChanges
    DirectoryIndex.AnswersAsTheFileSystemDoes
    DirectoryIndex.TheIndexHandedOnServesAndLearns
    DirectoryIndex.AFailedCallListsTheDirectoryAgain
    # The model puts a torn write's bytes back while the test still holds
    # the file for writing, which Windows' share modes refuse; a real cut
    # leaves no handle open.
    PowerLossModel.ATornWriteKeepsTheBytesBeforeTheCutAndNoMore
    PowerLossModel.ATornWritePastTheEndLeavesTheFileAsLongAsWhatReachedIt)
# Its directory holds three spellings of one name and symbolic links: a
# case-blind file system keeps one spelling, and wine gives no privilege to
# make links.
set(skip_board MessageFiles.OnePassFindsWhatEachLookupFinds
    # Renames made as a link and an unlink stand for a Linux file system
    # without a rename that refuses to replace; Windows always has one
    # (MoveFileExW). And a name unlinked while the change holds its file
    # stays on Windows until the hold ends, so the model cannot be run here.
    RenamesByLink/*)
set(skip_app SwapCommand.APlantedBackupLinkRefusesTheSwap
    SwapCommand.AMissingMessageFileRefusesTheSwapAndChangesNothing)
set(skip_cli NotRecorded.CheckReportsALogThatIsALink)
set(shards_board 10)
# The power-loss tests replay thousands of cuts, each through wine's file
# calls: minutes under wine, seconds on Linux.
set(alone_board PowerLoss.ACutDuringASortLeavesEveryConferenceWhole
                PowerLoss.EveryCutOfASwapRecoversToBeforeOrAfter)
foreach(shape swap sort move_down move_up delete delete_last insert)
  list(APPEND alone_board Shapes/RenumberingPowerLoss.EveryCutRecoversToBeforeOrAfter/${shape})
endforeach()
foreach(suite host board app cli)
  file(GLOB suite_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${suite}/*.cpp)
  zembra_portable(suite_sources ${suite_sources})
  list(TRANSFORM suite_sources REPLACE "^${CMAKE_CURRENT_SOURCE_DIR}/" "")
  zembra_wine_suite(${suite} LIBS ${suite_${suite}} SOURCES ${suite_sources}
                    SKIP ${skip_${suite}} SHARDS ${shards_${suite}} ALONE ${alone_${suite}})
endforeach()
zembra_wine_suite(toolkit LIBS zembra_toolkit SOURCES toolkit/*.cpp)
# What the Win32 host layer promises: the system-call table and the console's
# control events, and what a change does while a node holds a board file
# (through the command line's fixture).
zembra_wine_suite(windows_facts LIBS ${suite_cli} SOURCES windows_facts/*.cpp cli/fixture.cpp)
# The console backend on a console of its own, typed into and read back,
# and a journey of zembra.exe there.
zembra_wine_suite(console CONSOLE LIBS zembra_console SOURCES console/*.cpp)
# Its journey drives zembra.exe itself in that console.
set_property(TEST wine.console APPEND PROPERTY ENVIRONMENT "ZEMBRA_EXE=Z:$<TARGET_FILE:zembra>")
