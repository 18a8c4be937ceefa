# The web page: the program compiled to WebAssembly with the web host, and the folder of static
# files it runs from (build/web/site): index.html, its style and script, cgadraw.js and
# cgadraw.wasm, and the program's fonts and logos.
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/src/web/page)

floor_executable(cgadraw_web web src/web/web_main.cpp)
target_link_libraries(cgadraw_web PRIVATE floor_web)
set_target_properties(cgadraw_web PROPERTIES OUTPUT_NAME cgadraw SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE})
# Asyncify lets the program's blocking key loop sleep in the browser between events.
target_link_options(cgadraw_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=8388608
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_cgadraw_screen_image_of_rgba
  -sENVIRONMENT=web -sEXIT_RUNTIME=0)

# The program's own files go next to the page; page.js fetches them into the home folder.
file(GLOB WEB_HOME_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/FONT.* ${CMAKE_SOURCE_DIR}/data/KOLTLOGO.*)
set(HOME_FILES "")
foreach(path ${WEB_HOME_FILES})
  get_filename_component(name ${path} NAME)
  string(APPEND HOME_FILES "'${name}', ")
endforeach()
string(REGEX REPLACE ", $" "" HOME_FILES "${HOME_FILES}")
configure_file(${WEB_PAGE_DIR}/page.js ${WEB_SITE}/page.js @ONLY)
foreach(name index.html page.css manifest.webmanifest)
  configure_file(${WEB_PAGE_DIR}/${name} ${WEB_SITE}/${name} COPYONLY)
endforeach()
# The icons are made from the logo by tools/web_icons.py.
set(WEB_ICONS icon-32.png icon-192.png icon-512.png)
foreach(name ${WEB_ICONS})
  configure_file(${WEB_PAGE_DIR}/icons/${name} ${WEB_SITE}/${name} COPYONLY)
endforeach()
# The service worker keeps every file of the site for a start without the network.
set(SITE_FILES "'index.html', 'page.css', 'page.js', 'cgadraw.js', 'cgadraw.wasm', 'manifest.webmanifest'")
foreach(name ${WEB_ICONS})
  string(APPEND SITE_FILES ", '${name}'")
endforeach()
if(HOME_FILES)
  string(APPEND SITE_FILES ", ${HOME_FILES}")
endif()
configure_file(${WEB_PAGE_DIR}/sw.js ${WEB_SITE}/sw.js @ONLY)
foreach(path ${WEB_HOME_FILES})
  get_filename_component(name ${path} NAME)
  configure_file(${path} ${WEB_SITE}/${name} COPYONLY)
endforeach()

# Opened straight from the disk, the page may fetch nothing: offline.js carries the same files.
set(WEB_OFFLINE_FILES cgadraw.wasm)
foreach(path ${WEB_HOME_FILES})
  get_filename_component(name ${path} NAME)
  list(APPEND WEB_OFFLINE_FILES ${name})
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET cgadraw_web POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/web_offline_bundle.py ${WEB_SITE}
          ${WEB_OFFLINE_FILES}
  COMMENT "Bundling the page's files for opening from the disk")
