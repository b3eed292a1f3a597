# The program's resources: icon 101 (IDI_MAIN), embedded into target.
function(fftgen_add_resources target)
  set(icon ${PROJECT_SOURCE_DIR}/resources/fftgen.ico)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/fftgen_icon_resource.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DKIND=kIcon -DID=101 -DINPUT=${icon} -DOUTPUT=${source}
            -P ${PROJECT_SOURCE_DIR}/resources/embed_resource.cmake
    DEPENDS ${icon} ${PROJECT_SOURCE_DIR}/resources/embed_resource.cmake
    COMMENT "Embedding icon 101")
  target_sources(${target} PRIVATE ${source})
endfunction()
