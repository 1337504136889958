# Reads app-info.properties (key=value lines, # comments) into SECONDLOOK_APP_NAME,
# SECONDLOOK_PACKAGE_NAME, SECONDLOOK_VERSION_NAME and SECONDLOOK_VERSION_CODE. Gradle
# reads the same file, so the desktop and phone builds cannot disagree.
set(APP_INFO_FILE "${CMAKE_CURRENT_LIST_DIR}/../app-info.properties")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${APP_INFO_FILE}")
file(STRINGS "${APP_INFO_FILE}" app_info_lines REGEX "^[A-Za-z]+=")
foreach(line IN LISTS app_info_lines)
  string(REGEX MATCH "^([A-Za-z]+)=(.*)$" _ "${line}")
  set(APP_INFO_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
foreach(key IN ITEMS appName packageName versionName versionCode)
  if(NOT DEFINED APP_INFO_${key})
    message(FATAL_ERROR "app-info.properties has no ${key}")
  endif()
endforeach()
set(SECONDLOOK_APP_NAME "${APP_INFO_appName}")
set(SECONDLOOK_PACKAGE_NAME "${APP_INFO_packageName}")
set(SECONDLOOK_VERSION_NAME "${APP_INFO_versionName}")
set(SECONDLOOK_VERSION_CODE "${APP_INFO_versionCode}")
