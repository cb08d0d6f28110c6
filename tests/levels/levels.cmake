# Level validation: the driving bot finishes every level of the play scene
# (traffic on, --seed 1), one test per level, read from the play scene's
# `myLevels` so a new level is covered as soon as it is in the scene.
#
# A drive is five minutes of game time; under the sanitizers that takes
# about three minutes of CPU a level, on the release build a few seconds, so
# the drives run on the release game, which the fixture test
# levels.release_game builds (configuring build/release first if needed).
set(TRUCK_PLAY_SCENE ${CMAKE_SOURCE_DIR}/data/scenes/1_PlayArea.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRUCK_PLAY_SCENE})
file(READ ${TRUCK_PLAY_SCENE} play_scene)
string(REGEX MATCH "\"myLevels\"[ \t\r\n]*:[ \t\r\n]*\\[[^]]*\\]" my_levels "${play_scene}")
string(REGEX MATCHALL "\"[^\"]+\"" level_refs "${my_levels}")
list(LENGTH level_refs level_refs_count)
math(EXPR level_count "${level_refs_count} - 1")  # the key itself is quoted too
if(level_count LESS 1)
  message(FATAL_ERROR "tests/levels: no levels found in the myLevels list of ${TRUCK_PLAY_SCENE}")
endif()

set(TRUCK_LEVEL_GAME ${CMAKE_SOURCE_DIR}/build/release/truckgame CACHE FILEPATH
    "The game the level drives run on (the release build)")
add_test(NAME levels.release_game
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/levels/build-release-game ${CMAKE_SOURCE_DIR})
set_tests_properties(levels.release_game PROPERTIES FIXTURES_SETUP release_game TIMEOUT 1500)

foreach(n RANGE 1 ${level_count})
  add_test(NAME levels.autodrive.${n}
    COMMAND ${TRUCK_LEVEL_GAME} --headless --seed 1 --set level=${n}
            --script ${CMAKE_CURRENT_SOURCE_DIR}/levels/level_autodrive.script
            --data-dir ${CMAKE_CURRENT_BINARY_DIR}/level-data/${n} --fresh-data)
  set_tests_properties(levels.autodrive.${n} PROPERTIES FIXTURES_REQUIRED release_game TIMEOUT 300
                       ENVIRONMENT "${TRUCK_TEST_ENV}")
endforeach()

# Every level finished in turn through the game's level-complete path, and
# level 16 refused. On the release game: the loads of the play scene cost
# 18 s of CPU under the sanitizers (thirteen levels) and 3 s here (fifteen),
# and every level's load is already checked under the sanitizers
# (PlaySceneLevels).
add_test(NAME levels.all_finished
  COMMAND ${TRUCK_LEVEL_GAME} --headless --seed 1 --script ${CMAKE_CURRENT_SOURCE_DIR}/levels/levels_all_finished.script
          --data-dir ${CMAKE_CURRENT_BINARY_DIR}/level-data/all_finished --fresh-data)
set_tests_properties(levels.all_finished PROPERTIES FIXTURES_REQUIRED release_game TIMEOUT 300
                     ENVIRONMENT "${TRUCK_TEST_ENV}")

# The level generator's refusals and each level's own depot (the
# descriptions in scripts/worldgen, nothing written). The generator is
# Python; without an interpreter the check cannot run, which configure says.
find_program(TRUCK_PYTHON3 python3)
if(TRUCK_PYTHON3)
  add_test(NAME levels.worldgen COMMAND ${TRUCK_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/levels/worldgen_check.py)
  # Level 1's layout for a newcomer: the lay-by's exit, the verges, the pump lane.
  add_test(NAME levels.level1_layout COMMAND ${TRUCK_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/levels/level1_layout_check.py)
else()
  message(WARNING "tests/levels: no python3, so the level generator's checks (levels.worldgen) are not run")
endif()

# A newcomer's keyboard drive of level 1 from the main menu, at the default
# 60 and at 30 frames a second.
add_test(NAME levels.level1_keyboard
  COMMAND ${TRUCK_LEVEL_GAME} --headless --seed 1 --script ${CMAKE_CURRENT_SOURCE_DIR}/levels/level1_keyboard.script
          --data-dir ${CMAKE_CURRENT_BINARY_DIR}/level-data/keyboard --fresh-data)
add_test(NAME levels.level1_keyboard_30fps
  COMMAND ${TRUCK_LEVEL_GAME} --headless --seed 1 --frame-time 0.0333
          --script ${CMAKE_CURRENT_SOURCE_DIR}/levels/level1_keyboard_30fps.script
          --data-dir ${CMAKE_CURRENT_BINARY_DIR}/level-data/keyboard_30fps --fresh-data)
set_tests_properties(levels.level1_keyboard levels.level1_keyboard_30fps PROPERTIES
                     FIXTURES_REQUIRED release_game TIMEOUT 300 ENVIRONMENT "${TRUCK_TEST_ENV}")
