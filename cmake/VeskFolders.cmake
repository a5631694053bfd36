# Sources of a folder are picked up by glob, so adding a file needs no edit here.
function(vesk_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h
       ${PROJECT_SOURCE_DIR}/${dir}/*.qrc)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# vesk_<name> from src/<name>; an empty folder still gives a linkable library.
function(vesk_folder_library name)
  vesk_sources(_src src/${name})
  add_library(vesk_${name} STATIC ${_src} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(vesk_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vesk_${name} PUBLIC ${ARGN})
endfunction()
