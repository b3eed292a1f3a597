# fftgen_include_root(TARGET DIR): TARGET's headers are included as
# "DIR/name.h" through an include root of TARGET's own in the build tree,
# which holds DIR alone (a link to the source directory). A library thus sees
# the headers of what it links and no others: an include of a layer it does
# not link fails to build.
function(fftgen_include_root target dir)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(link ${root}/${dir})
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${link} SYMBOLIC RESULT failed)
    if(failed)
      message(FATAL_ERROR "Cannot make the include root ${link}: ${failed}")
    endif()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
