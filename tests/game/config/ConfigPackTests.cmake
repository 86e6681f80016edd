# The configuration check and pack step run on the real content and on edited copies of it.
add_test(NAME configpack.real_content
  COMMAND configpack --src ${CMAKE_SOURCE_DIR}/content --out ${CMAKE_BINARY_DIR}/configpack-test/real)

# diff_configpack_refuses(<name> <file> <find> <replace> <expected text>...): the real content
# with one edit must be refused, and the complaint must contain every expected text.
function(diff_configpack_refuses name file find replace)
  add_test(NAME configpack.refuses.${name}
    COMMAND ${CMAKE_COMMAND}
      -DCONFIGPACK=$<TARGET_FILE:configpack> -DCONTENT=${CMAKE_SOURCE_DIR}/content
      -DWORK=${CMAKE_BINARY_DIR}/configpack-test/${name} -DFILE=${file}
      -DFIND=${find} -DREPLACE=${replace} -DEXPECT=${ARGN}
      -P ${CMAKE_CURRENT_LIST_DIR}/RefusesEditedContent.cmake)
endfunction()

diff_configpack_refuses(level_gap config/levels.json
  "{\"levelID\": \"Stage_7\", \"clickAreaID\": \"ClickArea_Stage_7\"}," ""
  "config/levels.json" "Stage_7: missing")
diff_configpack_refuses(level_member_typo config/levels.json
  "\"clickAreaID\": \"ClickArea_Stage_3\"" "\"clickAreaId\": \"ClickArea_Stage_3\""
  "config/levels.json" "levelItems[2].clickAreaID: missing")
diff_configpack_refuses(postcards_not_json config/postcards.json
  "\"cardItems\": [" "\"cardItems\": [[,"
  "config/postcards.json" "parse error")
diff_configpack_refuses(daily_day_missing config/daily/2027-02.json
  "{\"day\": 28," "{\"day\": 27,"
  "config/daily/2027-02.json" "2027-02 day 28: missing" "2027-02 day 27: listed more than once")
diff_configpack_refuses(activity_index_twice config/activities.json
  "{\"activityIndex\": 12," "{\"activityIndex\": 11,"
  "config/activities.json" "activity 11: activity indexes are positive and unique")
diff_configpack_refuses(tower_floor_missing config/tower_floors.json
  "{\"towerID\": \"T2F05\"," "{\"towerID\": \"T2F05x\","
  "config/activities.json" "floor T2F05 is not in tower_floors")
diff_configpack_refuses(postcard_colour_missing config/postcards.json
  "\"colorIDs\": [2, 3, 4, 1]" "\"colorIDs\": [2, 3, 4, 9]"
  "config/postcards.json" "postcard 1: colour scheme 9")
diff_configpack_refuses(sound_missing config/sounds.json
  ",\n    \"22\": \"Audio/find_12\"" ""
  "config/sounds.json" "sound 22: missing")
diff_configpack_refuses(format_without_placeholder localization/ru.json
  "\"Уровень {0}\"" "\"Уровень\""
  "localization/ru.json" "text 1002" "{0}")
diff_configpack_refuses(visible_error_text localization/en.json
  "\"50\": \"Well done!\"" "\"50\": \"Error\""
  "localization/en.json" "text 50" "Error")
diff_configpack_refuses(activities_overlap config/activities.json
  "\"activityStartTime\": 1768694400, \"activityContainPosCardId\": [13, 14]"
  "\"activityStartTime\": 1768608000, \"activityContainPosCardId\": [13, 14]"
  "config/activities.json" "activity 3: starts 2026-01-17T00:00:00Z" "never overlapping")
diff_configpack_refuses(postcard_activity_without_postcards config/activities.json
  "\"activityContainPosCardId\": [13, 14]" "\"activityContainPosCardId\": []"
  "config/activities.json" "activity 3: 0 postcards")
diff_configpack_refuses(postcard_activity_unknown_postcard config/activities.json
  "\"activityContainPosCardId\": [13, 14]" "\"activityContainPosCardId\": [13, 99]"
  "config/activities.json" "activity 3: postcard 99 is not in postcards")
