# Compiles every file of a folder into the target as a byte array, looked up by file name
# through embedded_file() (src/platform/embedded_files.h).
function(embed_files target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
  set(out ${CMAKE_BINARY_DIR}/embedded_files.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/embed_run.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/embed_run.cmake
    COMMENT "Embedding data files")
  target_sources(${target} PRIVATE ${out})
  set_property(GLOBAL APPEND PROPERTY CGADRAW_GENERATED_FILES ${out})
endfunction()

# Makes a file a constant expression, for tables built from it at compile time: a generated
# header NAME.h holding `inline constexpr char NAME[]`, the file's bytes and a closing zero.
function(embed_constant target file name)
  set(folder ${CMAKE_BINARY_DIR}/generated)
  set(out ${folder}/${name}.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFILE=${file} -DNAME=${name} -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_constant_run.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/embed_constant_run.cmake
    COMMENT "Embedding ${name}")
  target_sources(${target} PRIVATE ${out})
  set_property(GLOBAL APPEND PROPERTY CGADRAW_GENERATED_FILES ${out})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()

# The generated files alone, for tools that read the sources without building them (make tidy).
function(generated_files_target name)
  get_property(files GLOBAL PROPERTY CGADRAW_GENERATED_FILES)
  add_custom_target(${name} DEPENDS ${files})
endfunction()
